#include "Quorla/QuorlaApp/WindowForeground.h"

#include <QEvent>

namespace quorla::app {

WindowForeground::WindowForeground(QWindow* window, QObject* parent) : QObject(parent) {
    follow(window);
}

void WindowForeground::follow(QWindow* window) {
    if (window == nullptr || window_ != nullptr) {
        return;
    }
    window_ = window;
    // Qt marks the window exposed (or not) before it delivers the expose event.
    window_->installEventFilter(this);
    connect(window_, &QWindow::visibilityChanged, this, &WindowForeground::update);
    connect(window_, &QWindow::visibleChanged, this, &WindowForeground::update);
    update();
}

app_logic::AppLifecyclePhase WindowForeground::currentPhase() const {
    return isActive() ? app_logic::AppLifecyclePhase::active
                      : app_logic::AppLifecyclePhase::inactive;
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
    changes_.send(currentPhase());
}

}  // namespace quorla::app
