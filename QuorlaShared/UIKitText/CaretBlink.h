// The blink of a text input's caret, which a desktop stops after a while without input: a caret
// that blinks for ever makes a focused input at rest draw its window twice a second.
#pragma once

#include <memory>
#include <optional>

#include <QtQml/qqmlregistration.h>
#include <QObject>
#include <QPointer>
#include <QQuickItem>

#include "Runtime/TaskHandle.h"

namespace quorla::runtime {
class Clock;
}

namespace quorla::uikit_text {

// `UIKitCaret.qml` gives it its `input` (a QtQuick TextInput or TextEdit) and shows the caret while
// `shown`. While the input shows a caret (`cursorVisible`) the caret is on for half the desktop's
// flash time and off for the other half, from the last input on: a key press, a mouse press, an
// input method event or a move of the cursor. From `kRestingAfterMilliseconds` after that input it
// stays on without waking until the next input. A flash time under 2 ms (0: the desktop does not
// blink) keeps it on. The inputs blink on a timer of their own while their `cursorVisible` is set
// (a text edit draws a frame on it even with a cursor delegate), so at rest `cursorVisible` is held
// off until the next input or the focus leaves. Main thread only.
class CaretBlink : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QQuickItem* input READ input WRITE setInput NOTIFY inputChanged)
    Q_PROPERTY(bool shown READ shown NOTIFY shownChanged)

public:
    // GTK's default blink timeout.
    static constexpr double kRestingAfterMilliseconds = 10000;

    explicit CaretBlink(QObject* parent = nullptr);
    ~CaretBlink() override;

    [[nodiscard]] QQuickItem* input() const { return input_; }
    void setInput(QQuickItem* input);
    [[nodiscard]] bool shown() const { return shown_; }

    // The clock the blink sleeps on, a monotonic one until set; the blink starts again on it.
    void setClock(std::shared_ptr<runtime::Clock> clock);

Q_SIGNALS:
    void inputChanged();
    void shownChanged();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private Q_SLOTS:
    void restart();

private:
    void setShown(bool shown);
    void stopBlinking();
    void rest();
    void writeCursorVisible(bool visible);

    QPointer<QQuickItem> input_;
    std::shared_ptr<runtime::Clock> clock_;
    std::optional<runtime::TaskHandle<>> blinking_;
    bool shown_ = false;
    // At rest: the input's `cursorVisible` held off by us, the caret still shown.
    bool holding_ = false;
    // Set while the blink itself writes `cursorVisible`, whose change is then no news.
    bool writing_ = false;
};

}  // namespace quorla::uikit_text
