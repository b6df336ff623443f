// The copies of attachment files that are handed to other programs instead of the cache's own
// files, which another program could change and the cache would then refuse as corrupt.
#pragma once

#include <filesystem>

#include <QString>

namespace quorla::files {

// Copies the regular file at `source` as `fileName` (one safe segment, see
// attachmentShareFileName) into a new folder of its own, mode 0700, below
// `<runtimeFolder>/quorla-share/` (also 0700, refused when it is a link or not the user's), and
// answers the copy's path. The first copy of a process into a share folder first removes what
// earlier processes left there; the process's own copies go when it exits. Blocking, any thread.
// Throws std::filesystem::filesystem_error, and AttachmentShareSheetError::invalidFileReference
// when `source` is no longer a regular file.
[[nodiscard]] std::filesystem::path makeAttachmentShareCopy(
    const std::filesystem::path& runtimeFolder, const std::filesystem::path& source,
    const QString& fileName);

}  // namespace quorla::files
