// Thrown when a font face selection would be built without any face.
#pragma once

#include "Domain/Core/InvariantError.h"

namespace quorla::uikit_text {

// `what()` is the case's name, "emptyNamesByWeight".
class FontFaceSelectionInvariantError : public domain::InvariantError {
public:
    enum class Case {
        emptyNamesByWeight,
    };

    explicit FontFaceSelectionInvariantError(Case errorCase);

    [[nodiscard]] Case errorCase() const { return errorCase_; }

private:
    Case errorCase_;
};

}  // namespace quorla::uikit_text
