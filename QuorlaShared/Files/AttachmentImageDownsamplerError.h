// Why no display image could be made of a file, thrown as a value.
#pragma once

namespace quorla::files {

enum class AttachmentImageDownsamplerError {
    // Not a local file, or no image decodes from it.
    unreadable,
};

}  // namespace quorla::files
