// Why a downloadable font cannot be chosen.
#pragma once

#include <exception>

namespace quorla::ui {

class FontSelectionError : public std::exception {
public:
    enum class Case {
        // The interface language does not offer the font, or no font runtime is connected.
        unavailable,
    };

    explicit FontSelectionError(Case errorCase) : errorCase_(errorCase) {}
    [[nodiscard]] static FontSelectionError unavailable() {
        return FontSelectionError(Case::unavailable);
    }

    [[nodiscard]] Case errorCase() const { return errorCase_; }
    [[nodiscard]] const char* what() const noexcept override { return "unavailable"; }

    bool operator==(const FontSelectionError&) const = default;

private:
    Case errorCase_;
};

}  // namespace quorla::ui
