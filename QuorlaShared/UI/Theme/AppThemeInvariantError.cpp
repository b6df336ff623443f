/*
 * Turns an error case into the message handed to the base class, and keeps the case itself in the
 * object for callers to read.
 */
#include "UI/Theme/AppThemeInvariantError.h"

namespace quorla::ui {
namespace {

const char* appThemeCaseName(AppThemeInvariantError::Case errorCase) {
    switch (errorCase) {
        case AppThemeInvariantError::Case::colourOutOfRange:
            break;
    }
    return "colourOutOfRange";
}

}  // namespace

AppThemeInvariantError::AppThemeInvariantError(Case errorCase)
    : InvariantError(appThemeCaseName(errorCase)), errorCase_(errorCase) {}

}  // namespace quorla::ui
