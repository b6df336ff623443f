// Why an image could not be re-encoded, thrown as a value.
#pragma once

namespace quorla::files {

enum class AttachmentImageCompressionError {
    // The bytes do not decode as the image they claim to be, or lack a usable pixel size.
    unreadable,
    // The image could not be converted or the JPEG encoder did not finish.
    encodingFailed,
};

}  // namespace quorla::files
