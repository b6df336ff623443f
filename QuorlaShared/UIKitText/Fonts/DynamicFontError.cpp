/*
 * Builds the font error so that a status code accompanies an HTTP refusal and no other case, and
 * names the case for logs or messages. The public constructor and the factory both end in the
 * private two-argument constructor.
 */
#include "UIKitText/Fonts/DynamicFontError.h"

namespace quorla::uikit_text {

DynamicFontError::DynamicFontError(Case errorCase) : DynamicFontError(errorCase, std::nullopt) {}

DynamicFontError::DynamicFontError(Case errorCase, std::optional<int> statusCode)
    : errorCase_(errorCase), statusCode_(statusCode) {}

DynamicFontError DynamicFontError::httpStatus(int statusCode) {
    // The braces call the private constructor, which works because it is not explicit.
    return {Case::httpStatus, statusCode};
}

// Returns string literals, so nothing is allocated and the pointer outlives the error.
const char* DynamicFontError::what() const noexcept {
    switch (errorCase_) {
        case Case::httpStatus:
            return "httpStatus";
        case Case::appGroupUnavailable:
            return "appGroupUnavailable";
        case Case::unknownFont:
            return "unknownFont";
        case Case::invalidResponse:
            return "invalidResponse";
        case Case::offline:
            return "offline";
        case Case::cancelled:
            return "cancelled";
        case Case::network:
            return "network";
        case Case::storage:
            return "storage";
        case Case::invalidFont:
            return "invalidFont";
        // Leaves the switch for the final return, which gives this case its name.
        case Case::registrationFailed:
            break;
    }
    return "registrationFailed";
}

}  // namespace quorla::uikit_text
