// Enter and Return activate the focused button, as on the desktop: Qt Quick's buttons take Space
// only.
#pragma once

#include <QObject>
#include <QPointer>

class QQuickItem;
class QQuickWindow;

namespace quorla::ui {

// Watches a window's keys (a modal popup's content included, whose keys never reach the rest of
// the window). A Return or Enter (the keypad's too, no other modifier, not a repeat) while a
// button, or a closed combo box, has the focus is given to that control as a press and release
// of Space, so it acts exactly as Space would: no button of ours gives Return another meaning.
// Any other focused item (a text field, a row's own handler) gets Return and Enter as they are.
// Main thread.
class EnterKeyActivation final : public QObject {
    Q_OBJECT

public:
    // Watches `window`'s content item once, however often it is asked.
    static void install(QQuickWindow* window);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    explicit EnterKeyActivation(QQuickWindow* window);

    QPointer<QQuickWindow> window_;
    // The control a press went to, which its release goes to.
    QPointer<QQuickItem> pressed_;
};

}  // namespace quorla::ui
