/*
 * Supplies the what() text of both exception types: the case's own name for a processing error,
 * and the text of app_logic::toString for a byte inspection error.
 */
#include "AppComposition/WorkspaceSharing/ProfileImage/WorkspaceSharingProfileImageError.h"

namespace quorla::app_composition {

const char* WorkspaceSharingProfileImageError::what() const noexcept {
    switch (case_) {
        case Case::decodingFailed:
            return "decodingFailed";
        case Case::invalidDimensions:
            return "invalidDimensions";
        case Case::byteSizeExceeded:
            return "byteSizeExceeded";
        case Case::metadataPresent:
            return "metadataPresent";
    }
    // Reached only by a value outside the enumeration, since the switch returns for each named
    // case.
    return "decodingFailed";
}

const char* ProfileImageByteInspectionFailure::what() const noexcept {
    return app_logic::toString(error_);
}

}  // namespace quorla::app_composition
