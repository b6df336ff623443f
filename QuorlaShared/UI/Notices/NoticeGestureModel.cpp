#include "UI/Notices/NoticeGestureModel.h"

namespace quorla::ui {

void NoticeGestureModel::setThreshold(double threshold) {
    if (threshold != threshold_) {
        threshold_ = threshold;
        Q_EMIT thresholdChanged();
    }
}

void NoticeGestureModel::change(double w, double h) {
    if (!state_.isDismissing) {
        setState(NoticeGesture::changed(state_, w, h, threshold_));
    }
}

bool NoticeGestureModel::end(double w, double h) {
    if (state_.isDismissing) {
        return false;
    }
    const NoticeGestureEnding ending = NoticeGesture::ending(state_, w, h);
    setState(NoticeGesture::ended(state_, ending));
    return ending == NoticeGestureEnding::dismiss;
}

void NoticeGestureModel::cancel() {
    if (!state_.isDismissing) {
        setState(NoticeGesture::ended(state_, NoticeGestureEnding::snapBack));
    }
}

void NoticeGestureModel::setState(const NoticeGestureState& state) {
    if (state != state_) {
        state_ = state;
        Q_EMIT stateChanged();
    }
}

}  // namespace quorla::ui
