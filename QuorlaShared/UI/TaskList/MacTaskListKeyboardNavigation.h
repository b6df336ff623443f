// The task list's Left and Right arrow keys, which move between tabs wherever the keyboard is not
// busy with text or a dialog.
#pragma once

#include <QtQml/qqmlregistration.h>
#include <QJSValue>
#include <QPointer>
#include <QQuickItem>
#include <QQuickWindow>

namespace quorla::ui {

// Placed invisibly behind the screen's content; it takes no pointer input. While it is in a
// window it watches the application's key presses and calls `move` (a function of -1 for Left,
// +1 for Right, answering whether it moved) for a press in its own window only when it is shown
// through all its parents, no modal window is up, the keyboard is in no popup of the window's
// overlay (sheets and dialogs take it as they open), no Shift, Control, Alt or Meta is held (the
// keypad flag does not count) and no text input or edit has the focus. The direction is the
// physical key; the caller mirrors. A press `move` answers true for goes no further.
class MacTaskListKeyboardNavigation : public QQuickItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QJSValue move READ move WRITE setMove NOTIFY moveChanged)

public:
    explicit MacTaskListKeyboardNavigation(QQuickItem* parent = nullptr);
    ~MacTaskListKeyboardNavigation() override;

    [[nodiscard]] QJSValue move() const { return move_; }
    void setMove(const QJSValue& move);

    bool eventFilter(QObject* watched, QEvent* event) override;

Q_SIGNALS:
    void moveChanged();

protected:
    void itemChange(ItemChange change, const ItemChangeData& value) override;

private:
    [[nodiscard]] bool keyboardIsFree() const;
    void watch(QQuickWindow* window);

    QJSValue move_;
    QPointer<QQuickWindow> watched_;
};

}  // namespace quorla::ui
