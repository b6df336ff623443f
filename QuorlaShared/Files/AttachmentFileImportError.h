// Why a picked file could not become an attachment, thrown as a value.
#pragma once

namespace quorla::files {

enum class AttachmentFileImportError {
    // Not a local file, not a regular file, or its bytes could not be read.
    readFailed,
    // The bytes read do not number the expected size.
    sizeMismatch,
    // Not one of the attachment MIME types (or HEIC/HEIF bytes that match neither signature).
    unsupportedMime,
};

}  // namespace quorla::files
