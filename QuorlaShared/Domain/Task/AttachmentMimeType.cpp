/*
 * Maps each attachment media type to its bare file extension, without a leading dot.
 */
#include "Domain/Task/AttachmentMimeType.h"

namespace quorla::domain {

std::string_view fileExtension(AttachmentMimeType type) {
    switch (type) {
        case AttachmentMimeType::jpeg:
            return "jpg";
        case AttachmentMimeType::png:
            return "png";
        case AttachmentMimeType::gif:
            return "gif";
        case AttachmentMimeType::heic:
            return "heic";
        case AttachmentMimeType::heif:
            return "heif";
        case AttachmentMimeType::webp:
            return "webp";
        case AttachmentMimeType::pdf:
            return "pdf";
    }
    // Reached only by a value outside the enumerators, such as one made by a cast; the result is
    // then empty.
    return {};
}

}  // namespace quorla::domain
