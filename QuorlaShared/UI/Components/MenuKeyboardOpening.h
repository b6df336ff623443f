// A menu opened from the keyboard starts on its first item, so that Return chooses it and a screen
// reader reads it: Qt Quick opens every menu with no current item until an arrow key moves.
#pragma once

#include <QObject>
#include <QPointer>

class QQuickWindow;

namespace quorla::ui {

// Watches a window's focus. When a menu takes the focus with no current item and the last press
// the window had was a key's (KeyboardUse), its first shown, enabled item becomes current and
// takes the focus; a menu opened by a click stays as Qt opens it. Main thread.
class MenuKeyboardOpening final : public QObject {
    Q_OBJECT

public:
    // Watches `window` once, however often it is asked.
    static void install(QQuickWindow* window);

private:
    explicit MenuKeyboardOpening(QQuickWindow* window);
    void focusChanged();

    QPointer<QQuickWindow> window_;
};

}  // namespace quorla::ui
