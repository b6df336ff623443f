/*
 * Maps each error case to its name as a string literal, so the returned pointer stays valid for
 * the whole run and needs no freeing.
 */
#include "AppLogic/WorkspaceSharing/ProfileImageByteInspectionError.h"

namespace quorla::app_logic {

const char* toString(ProfileImageByteInspectionError error) noexcept {
    switch (error) {
        case ProfileImageByteInspectionError::invalidMimeType:
            return "invalidMimeType";
        case ProfileImageByteInspectionError::malformedJPEG:
            return "malformedJPEG";
        case ProfileImageByteInspectionError::truncatedJPEG:
            return "truncatedJPEG";
        case ProfileImageByteInspectionError::missingEndMarker:
            return "missingEndMarker";
    }
    // Reached only by a value outside the named cases.
    return "malformedJPEG";
}

}  // namespace quorla::app_logic
