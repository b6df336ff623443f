/*
 * Turns the broken rule's case into the text handed to the base error, and keeps the case itself
 * for callers that branch on it.
 */
#include "UIKitText/FontFaceSelectionInvariantError.h"

namespace quorla::uikit_text {
namespace {

const char* fontFaceSelectionCaseName(FontFaceSelectionInvariantError::Case errorCase) {
    switch (errorCase) {
        case FontFaceSelectionInvariantError::Case::emptyNamesByWeight:
            break;
    }
    // Placed after the switch so that each path returns a string.
    return "emptyNamesByWeight";
}

}  // namespace

FontFaceSelectionInvariantError::FontFaceSelectionInvariantError(Case errorCase)
    : InvariantError(fontFaceSelectionCaseName(errorCase)), errorCase_(errorCase) {}

}  // namespace quorla::uikit_text
