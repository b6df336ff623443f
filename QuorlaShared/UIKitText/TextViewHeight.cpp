/*
 * Derives the view's height and scroller from measurements alone.
 */
#include "UIKitText/TextViewHeight.h"

#include <algorithm>
#include <cmath>

namespace quorla::uikit_text {

TextViewHeight TextViewHeight::fit(double used, double insets, double line, double minimumHeight,
                                   std::optional<int> maximumNumberOfLines) {
    const double content = std::max(minimumHeight, std::ceil(used + insets));
    const double cap =
        maximumNumberOfLines
            ? std::max(minimumHeight, std::ceil(insets + line * std::max(*maximumNumberOfLines, 1)))
            : content;
    return {
        .contentHeight = content, .height = std::min(cap, content), .showsScroller = content > cap};
}

}  // namespace quorla::uikit_text
