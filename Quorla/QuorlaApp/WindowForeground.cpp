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
    exposed_ = window_->isExposed();
    window_->installEventFilter(this);
    connect(window_, &QWindow::visibilityChanged, this, &WindowForeground::update);
    connect(window_, &QWindow::visibleChanged, this, [this](bool visible) {
        // What was exposed before belongs to the window as it was shown then: the window system
        // tells of a hiding only later, even after the window is shown again.
        if (!visible) {
            exposed_ = false;
        }
        update();
    });
    update();
}

app_logic::AppLifecyclePhase WindowForeground::currentPhase() const {
    return isActive() ? app_logic::AppLifecyclePhase::active
                      : app_logic::AppLifecyclePhase::inactive;
}

bool WindowForeground::eventFilter(QObject* watched, QEvent* event) {
    // Qt marks the window exposed (or not) before it delivers the expose event.
    if (watched == window_ && event->type() == QEvent::Expose) {
        exposed_ = window_->isExposed();
        update();
    }
    return false;
}

void WindowForeground::update() {
    const bool shown = window_ != nullptr && window_->isVisible() && exposed_ &&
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
