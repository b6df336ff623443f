/*
 * Gives each failure case a fixed text without its status code; the literals have static storage,
 * so the pointer outlives the exception.
 */
#include "AppComposition/Attachments/TaskAttachmentUploadHTTPError.h"

namespace quorla::app_composition {

const char* TaskAttachmentUploadHTTPError::what() const noexcept {
    switch (case_) {
        case Case::http:
            return "http";
        case Case::network:
            return "network";
        case Case::unexpected:
            return "unexpected";
    }
    return "unexpected";
}

}  // namespace quorla::app_composition
