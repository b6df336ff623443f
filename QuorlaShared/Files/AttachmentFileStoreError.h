// What the attachment cache file store refuses, thrown as a value; the system's own file errors
// pass through unchanged.
#pragma once

namespace quorla::files {

enum class AttachmentFileStoreError {
    // A key outside the file-key grammar, or one whose path meets a symbolic link on disk.
    invalidFileKey,
    // A scope removal given something that is not a scope key (or a purge segment that is not one
    // plain path segment).
    invalidScope,
    // The item is not what the operation needs: a size of a non-file, a download target that
    // exists, a download source that is not an absolute path, a walk that cannot start or meets a
    // file outside the root.
    invalidFile,
};

}  // namespace quorla::files
