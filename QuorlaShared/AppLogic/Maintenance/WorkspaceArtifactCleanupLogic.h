// Where a workspace's artifacts outside the account database live: its attachment grant in the
// secure store and its attachment-cache directory below the caches directory.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quorla::app_logic {

struct WorkspaceArtifactLocation {
    std::string attachmentGrantKey;
    std::vector<std::string> cacheDirectorySegments;

    bool operator==(const WorkspaceArtifactLocation&) const = default;
};

namespace WorkspaceArtifactCleanupLogic {

// The location for two namespaces (the SHA-256 digests of the user and workspace identifiers),
// each exactly 64 ASCII hexadecimal bytes in either case and used lower-cased; none for any
// other namespace.
[[nodiscard]] std::optional<WorkspaceArtifactLocation> location(
    std::string_view accountNamespace, std::string_view workspaceNamespace);

}  // namespace WorkspaceArtifactCleanupLogic

}  // namespace quorla::app_logic
