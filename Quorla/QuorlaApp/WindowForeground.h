// The application's scene phase on the desktop: its window shown and exposed is the foreground.
#pragma once

#include <QObject>
#include <QPointer>
#include <QWindow>

namespace quorla::app {

// Main thread only. `phase` is `Qt::ApplicationActive` while the window is visible, exposed and
// not minimised, else `Qt::ApplicationInactive`. Keyboard focus plays no part: a window started
// under focus-stealing prevention, from autostart or from another program's link is shown but
// not focused, and is in the foreground all the same (Qt's application state follows focus).
// `phaseChanged` fires only on a change.
class WindowForeground final : public QObject {
    Q_OBJECT
    Q_PROPERTY(int phase READ phaseValue NOTIFY phaseChanged)

public:
    explicit WindowForeground(QWindow* window, QObject* parent = nullptr);

    [[nodiscard]] Qt::ApplicationState phase() const { return phase_; }
    [[nodiscard]] bool isActive() const { return phase_ == Qt::ApplicationActive; }

Q_SIGNALS:
    void phaseChanged(Qt::ApplicationState phase);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    [[nodiscard]] int phaseValue() const { return phase_; }
    void update();

    QPointer<QWindow> window_;
    Qt::ApplicationState phase_ = Qt::ApplicationInactive;
};

}  // namespace quorla::app
