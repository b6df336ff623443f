// How tall the multi-line text view is for its laid-out text: at least its minimum, growing with
// the text up to a number of lines and scrolling past them.
#pragma once

#include <optional>

namespace quorla::uikit_text {

struct TextViewHeight {
    // The text's own height with its insets, never below the minimum.
    double contentHeight = 0;
    // What the view takes: the content height up to the cap.
    double height = 0;
    // Only while the content is taller than the cap.
    bool showsScroller = false;

    // `used` is the laid-out text's height, `insets` the top and bottom insets together, `line`
    // the font's line spacing; no `maximumNumberOfLines` grows without a cap, and fewer than one
    // line counts as one.
    [[nodiscard]] static TextViewHeight fit(double used, double insets, double line,
                                            double minimumHeight,
                                            std::optional<int> maximumNumberOfLines);

    bool operator==(const TextViewHeight&) const = default;
};

}  // namespace quorla::uikit_text
