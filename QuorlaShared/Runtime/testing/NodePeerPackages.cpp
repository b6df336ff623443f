/*
 * Looks beside the peer's script for package.json and for npm's install record, and throws only
 * when the first is there without the second.
 */
#include "Runtime/testing/NodePeerPackages.h"

#include <stdexcept>
#include <string>
#include <system_error>

namespace quorla::runtime {

void requireNodePeerPackages(std::string_view peer, const std::filesystem::path& script) {
    const std::filesystem::path folder = script.parent_path();
    std::error_code error;
    // With the error_code overload a lookup that fails does not throw; it counts as not found.
    if (!std::filesystem::exists(folder / "package.json", error)) {
        return;
    }
    // npm writes its record of what it installed once the install is done.
    if (std::filesystem::exists(folder / "node_modules" / ".package-lock.json", error)) {
        return;
    }
    throw std::runtime_error(std::string(peer) + " cannot start: its Node packages are not " +
                             "installed in " + (folder / "node_modules").string() +
                             " (scripts/install-deps installs them)");
}

}  // namespace quorla::runtime
