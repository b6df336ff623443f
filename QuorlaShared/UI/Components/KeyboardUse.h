// Whether a window's user is on the keyboard, for what the focus does when nothing tells it where
// to go: a pointer user who clicked gets no focus moved for them, a keyboard user does.
#pragma once

#include <QObject>

class QQuickWindow;

namespace quorla::ui {

// Watches a window's presses. Main thread.
class KeyboardUse final : public QObject {
    Q_OBJECT

public:
    // Watches `window` once, however often it is asked.
    static void install(QQuickWindow* window);
    // Whether the last press `window` had was a key's (not a mouse button's, a touch's or a
    // pen's); true before any press and for a window nobody watches.
    [[nodiscard]] static bool lastPressWasKey(const QQuickWindow* window);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    using QObject::QObject;

    bool lastPressWasKey_ = true;
};

}  // namespace quorla::ui
