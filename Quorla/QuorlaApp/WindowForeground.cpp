#include "Quorla/QuorlaApp/WindowForeground.h"

#include <QEvent>

namespace quorla::app {

WindowForeground::WindowForeground(QWindow* window, QObject* parent)
    : QObject(parent), window_(window) {
    if (window_ == nullptr) {
        return;
    }
    // Qt marks the window exposed (or not) before it delivers the expose event.
    window_->installEventFilter(this);
    connect(window_, &QWindow::visibilityChanged, this, &WindowForeground::update);
    connect(window_, &QWindow::visibleChanged, this, &WindowForeground::update);
    update();
}

bool WindowForeground::eventFilter(QObject* watched, QEvent* event) {
    if (watched == window_ && event->type() == QEvent::Expose) {
        update();
    }
    return false;
}

void WindowForeground::update() {
    const bool shown = window_ != nullptr && window_->isVisible() && window_->isExposed() &&
                       window_->visibility() != QWindow::Minimized;
    const Qt::ApplicationState phase = shown ? Qt::ApplicationActive : Qt::ApplicationInactive;
    if (phase == phase_) {
        return;
    }
    phase_ = phase;
    Q_EMIT phaseChanged(phase_);
}

}  // namespace quorla::app
