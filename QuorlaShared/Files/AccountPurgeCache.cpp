#include "Files/AccountPurgeCache.h"

#include <string_view>
#include <system_error>

#include "Files/AppGroupCachesDirectory.h"
#include "Files/AttachmentFileStoreError.h"

namespace quorla::files::AccountPurgeCache {

namespace {

bool isPlainSegment(std::string_view segment) {
    return !segment.empty() && segment != "." && segment != ".." &&
           segment.find_first_of(std::string_view("/\0", 2)) == std::string_view::npos;
}

}  // namespace

void deleteWorkspaceScope(const std::vector<std::string>& segments,
                          std::optional<std::filesystem::path> cachesDirectory) {
    // No segment at all would name the whole caches folder.
    if (segments.empty()) {
        throw AttachmentFileStoreError::invalidScope;
    }
    auto path = cachesDirectory ? std::move(*cachesDirectory) : appGroupCachesDirectory();
    for (const auto& segment : segments) {
        // The segments come from elsewhere; a path built from them stays below the base.
        if (!isPlainSegment(segment)) {
            throw AttachmentFileStoreError::invalidScope;
        }
        path /= segment;
    }
    std::error_code error;
    const auto status = std::filesystem::symlink_status(path, error);
    if (status.type() == std::filesystem::file_type::not_found) {
        return;
    }
    if (error) {
        throw std::filesystem::filesystem_error("cannot read the item's attributes", path, error);
    }
    std::filesystem::remove_all(path);
}

}  // namespace quorla::files::AccountPurgeCache
