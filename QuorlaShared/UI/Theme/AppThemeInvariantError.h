// Thrown when a theme's accent work meets a colour outside 0...1, which valid palettes and
// accent preferences never give.
#pragma once

#include "Domain/Core/InvariantError.h"

namespace quorla::ui {

// `what()` is the case's name, "colourOutOfRange".
class AppThemeInvariantError : public domain::InvariantError {
public:
    enum class Case {
        colourOutOfRange,
    };

    explicit AppThemeInvariantError(Case errorCase);

    [[nodiscard]] Case errorCase() const { return errorCase_; }

private:
    Case errorCase_;
};

}  // namespace quorla::ui
