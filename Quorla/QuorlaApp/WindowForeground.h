// The application's scene phase on the desktop: its window shown and exposed is the foreground.
#pragma once

#include <QObject>
#include <QPointer>
#include <QWindow>

#include "AppLogic/AccountData/AppLifecycleSource.h"
#include "Runtime/Broadcaster.h"

namespace quorla::app {

// Main thread only. `phase` is `Qt::ApplicationActive` while the window is visible, exposed and
// not minimised, else `Qt::ApplicationInactive` (also before it follows a window). Keyboard focus
// plays no part: a window started under focus-stealing prevention, from autostart or from another
// program's link is shown but not focused, and is in the foreground all the same (Qt's
// application state follows focus). `phaseChanged` fires, and the lifecycle's stream passes the
// phase on, only on a change. Exposure counts as the window system tells it after each showing, so
// a window hidden and shown again at once leaves the foreground once, not twice.
class WindowForeground final : public QObject, public app_logic::AppLifecycleSource {
    Q_OBJECT
    Q_PROPERTY(int phase READ phaseValue NOTIFY phaseChanged)

public:
    explicit WindowForeground(QWindow* window = nullptr, QObject* parent = nullptr);

    // Follows `window` from now on (once; a window made after what needs the phase).
    void follow(QWindow* window);

    [[nodiscard]] Qt::ApplicationState phase() const { return phase_; }
    [[nodiscard]] bool isActive() const { return phase_ == Qt::ApplicationActive; }

    [[nodiscard]] app_logic::AppLifecyclePhase currentPhase() const override;
    [[nodiscard]] runtime::AsyncStream<app_logic::AppLifecyclePhase> phases() override {
        return changes_.subscribe();
    }

Q_SIGNALS:
    void phaseChanged(Qt::ApplicationState phase);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    [[nodiscard]] int phaseValue() const { return phase_; }
    void update();

    QPointer<QWindow> window_;
    // What the last expose event since the window was last shown said; a window not exposed
    // again since then is not exposed, whatever Qt still reads.
    bool exposed_ = false;
    Qt::ApplicationState phase_ = Qt::ApplicationInactive;
    runtime::Broadcaster<app_logic::AppLifecyclePhase> changes_;
};

}  // namespace quorla::app
