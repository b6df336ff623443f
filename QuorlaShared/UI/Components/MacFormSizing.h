// The size of a presented sheet: no wider than 680 nor than the window's content, no taller than
// 800 nor than the window's content, and exactly its content's height when that fits.
#pragma once

#include <optional>

#include <QSizeF>

namespace quorla::ui {

struct MacFormSizing {
    static constexpr double kMaximumWidth = 680;
    static constexpr double kMaximumHeight = 800;

    // The presenting window's content size, none without a window presentation context above.
    std::optional<QSizeF> bounds;
    // The height the sheet's content asks for.
    std::optional<double> contentHeight;

    // `formWidth` and `pageHeight` are the platform's own form and page sizings' proposals; this
    // platform has none, so callers pass none.
    [[nodiscard]] QSizeF proposedSize(std::optional<double> formWidth = std::nullopt,
                                      std::optional<double> pageHeight = std::nullopt) const;

    // A measured height as a content height: only one above 0 counts (not 0, negative or NaN).
    [[nodiscard]] static std::optional<double> contentHeightOf(double height);

    bool operator==(const MacFormSizing&) const = default;
};

}  // namespace quorla::ui
