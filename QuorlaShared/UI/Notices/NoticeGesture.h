// How a notice card follows and ends a drag: the rules, without a view.
#pragma once

namespace quorla::ui {

// A card's gesture state; each notice's card starts at these values.
struct NoticeGestureState {
    // Never positive: the card follows upward movement only.
    double dragOffset = 0;
    // The current gesture moved at least the threshold.
    bool hasDragged = false;
    // The card dismissed itself; never cleared.
    bool isDismissing = false;

    bool operator==(const NoticeGestureState&) const = default;
};

enum class NoticeGestureEnding { dismiss, snapBack };

namespace NoticeGesture {

// A change of the translation (w, h), h negative upward.
[[nodiscard]] NoticeGestureState changed(NoticeGestureState state, double w, double h,
                                         double threshold);
// A press that never reached the threshold, or an end above the start and more upward than
// sideways, dismisses; anything else snaps back.
[[nodiscard]] NoticeGestureEnding ending(const NoticeGestureState& state, double w, double h);
// The state after the end: dismissing keeps the offset, a snap back returns it to 0; either way
// the drag is over.
[[nodiscard]] NoticeGestureState ended(NoticeGestureState state, NoticeGestureEnding ending);

}  // namespace NoticeGesture

}  // namespace quorla::ui
