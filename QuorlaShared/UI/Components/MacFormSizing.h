// The size a form sheet proposes for itself inside a window.
#pragma once

#include <optional>

namespace quorla::ui {

struct FormSize {
    double width = 0;
    double height = 0;

    bool operator==(const FormSize&) const = default;
};

// `bounds`: the window's content size when known. `contentHeight` counts only above 0.
struct MacFormSizing {
    std::optional<FormSize> bounds;
    std::optional<double> contentHeight;

    // The form's width and page height (680 and 800 on Linux, which has no platform sizing of
    // its own), limited by the bounds, the height also by the content.
    [[nodiscard]] FormSize proposedSize(double formWidth = 680, double pageHeight = 800) const;
};

}  // namespace quorla::ui
