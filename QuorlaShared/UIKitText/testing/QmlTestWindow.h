// One QML type created alone in an offscreen window, with the input a user gives it.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <utility>

#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QString>
#include <QVariantMap>

namespace quorla::uikit_text::testing {

// Loads `import <module>\n<type> {}` with `initialProperties` (required ones included) into a
// shown, active window of `width` x the item's implicit height, the engine importing the static
// plugins from "qrc:/qt/qml". Tests fail (and `root()` is null) when the type does not load. Input
// goes to the window's focused item; input method events, as from the platform's input method,
// only to one that accepts them.
class QmlTestWindow {
public:
    QmlTestWindow(const QString& module, const QString& type,
                  const QVariantMap& initialProperties = {}, int width = 320);
    // Loads a whole QML document (its imports included) the same way.
    struct Document {
        QString text;
    };
    explicit QmlTestWindow(const Document& document, const QVariantMap& initialProperties = {},
                           int width = 320);
    ~QmlTestWindow();

    [[nodiscard]] QQuickItem* root() const { return root_; }
    [[nodiscard]] QQuickWindow& window() const { return *window_; }
    [[nodiscard]] QQmlEngine& engine() const { return *engine_; }

    // The one item below the window's content item (which also holds the overlay popups are shown
    // in) whose objectName is `identifier`; fails the test and answers null on none or two.
    [[nodiscard]] QQuickItem* findByIdentifier(const QString& identifier) const;

    // Each grapheme as a committed input method event.
    void typeText(const QString& text);
    void pressKey(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
    // An input method preedit (marked text) with the cursor at its end.
    void compose(const QString& preedit);
    // Ends the composition with `text` committed.
    void commitComposition(const QString& text);
    // `text` on the clipboard, then the paste shortcut.
    void paste(const QString& text);

    // What views make ahead of need is made in the window's idle time from now on, as in a
    // program's window; otherwise it is made at once.
    void incubateInIdleTime();

    // Renders a frame of the window as it is now (polish, layout, popups placed) and waits for it;
    // the test fails when none comes.
    void renderFrame();

    // Grabs the window after a rendered frame, writes it as "<Suite>.<Test>-<name>.png" into
    // $QUORLA_UI_SNAPSHOTS and answers its path; none (and nothing written) when the variable is
    // unset. A picture of one colour only (nothing drawn) fails the test, written or not.
    std::optional<QString> snapshot(const QString& name);
    // What each snapshot state of the window must also hold, checked after its frame is grabbed.
    void checkEachSnapshot(std::function<void(QQuickWindow&)> check) {
        snapshotCheck_ = std::move(check);
    }

private:
    void sendInputMethodEvent(const QString& preedit, const QString& commit);

    std::unique_ptr<QQmlEngine> engine_;
    std::unique_ptr<QQuickWindow> window_;
    QQuickItem* root_ = nullptr;
    std::function<void(QQuickWindow&)> snapshotCheck_;
};

}  // namespace quorla::uikit_text::testing
