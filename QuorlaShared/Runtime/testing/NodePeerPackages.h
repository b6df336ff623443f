// The check a test peer run on Node makes before it starts.
#pragma once

#include <filesystem>
#include <string_view>

namespace quorla::runtime {

// Throws std::runtime_error when the peer whose script is `script` has a package.json beside it
// but its packages are not installed there (scripts/install-deps installs them). Without them
// Node ends the peer at once on an import error, which its test would only see as a peer that
// never answered. `peer` names the peer in the message.
void requireNodePeerPackages(std::string_view peer, const std::filesystem::path& script);

}  // namespace quorla::runtime
