// The version text of Semantic Versioning 2.0.0, as the server names client versions.
#pragma once

#include <string_view>

namespace quorla::rpc_contract {

// True when `text` is a version of Semantic Versioning 2.0.0, in ASCII: three dot-separated
// numbers without leading zeros, then optionally "-" and dot-separated pre-release identifiers
// (numeric ones without leading zeros) and "+" and dot-separated build identifiers, identifiers
// being non-empty runs of [0-9A-Za-z-]. Numbers are digit strings of any length, never parsed.
[[nodiscard]] bool isSemanticVersion(std::string_view text);

}  // namespace quorla::rpc_contract
