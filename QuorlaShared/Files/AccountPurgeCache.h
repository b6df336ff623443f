// Deletes one workspace's attachment cache folder without a store, when the workspace's local
// artifacts are purged.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace quorla::files::AccountPurgeCache {

// Removes `cachesDirectory` (by default appGroupCachesDirectory(), never created) / the segments
// in order, with everything in it; succeeds when nothing is there. No segments, or one that is not
// one plain path segment (empty, ".", "..", or holding "/" or NUL), throws
// AttachmentFileStoreError::invalidScope and removes nothing. Blocking; works on the disk
// directly, beside any store of the same process.
void deleteWorkspaceScope(const std::vector<std::string>& segments,
                          std::optional<std::filesystem::path> cachesDirectory);

}  // namespace quorla::files::AccountPurgeCache
