#include "UI/Notices/NoticeGesture.h"

#include <algorithm>
#include <cmath>

namespace quorla::ui::NoticeGesture {

NoticeGestureState changed(NoticeGestureState state, double w, double h, double threshold) {
    if (std::max(std::abs(w), std::abs(h)) >= threshold) {
        state.hasDragged = true;
    }
    state.dragOffset = std::min(h, 0.0);
    return state;
}

NoticeGestureEnding ending(const NoticeGestureState& state, double w, double h) {
    const bool upward = h < 0 && -h > std::abs(w);
    return !state.hasDragged || upward ? NoticeGestureEnding::dismiss
                                       : NoticeGestureEnding::snapBack;
}

NoticeGestureState ended(NoticeGestureState state, NoticeGestureEnding ending) {
    if (ending == NoticeGestureEnding::dismiss) {
        state.isDismissing = true;
    } else {
        state.dragOffset = 0;
    }
    state.hasDragged = false;
    return state;
}

}  // namespace quorla::ui::NoticeGesture
