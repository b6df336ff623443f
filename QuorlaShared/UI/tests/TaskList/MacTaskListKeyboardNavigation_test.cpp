/*
 * Drives the keyboard navigation of the Mac task list with real key presses in a window and looks
 * at who gets them. The scene's QML root holds the shared state: the move function pushes its
 * direction to a list there, and a focused target raises a counter for arrow keys that still reach
 * it. Tests set the properties and focus first, press a key, then read both records. A press
 * therefore shows as moved, passed on, or both.
 */
#include <gtest/gtest.h>

#include <QQuickItem>

#include "Runtime/testing/EventLoopDriving.h"
#include "UI/testing/Editors/ViewProbe.h"
#include "UI/testing/Environment/DisplayScopeWindow.h"

namespace quorla::ui {
namespace {

// The navigation over a focusable target that counts the arrow keys reaching it, a text input and a
// modal dialog; `answer` is what the move function answers.
class NavigationScene {
public:
    // The handler calls movesChanged itself because push alters the list in place instead of
    // assigning the property. Qt numbers the arrow keys in a row as left, up, right, down, so the
    // range check in the target covers all four.
    NavigationScene() {
        scope.show(QStringLiteral(
                       "Item { anchors.fill: parent\n"
                       "  MacTaskListKeyboardNavigation { objectName: \"navigation\";"
                       " anchors.fill: parent\n"
                       "    visible: root.shown\n"
                       "    move: direction => { root.moves.push(direction); root.movesChanged();"
                       " return root.answer } }\n"
                       "  Item { objectName: \"target\"; focus: true; width: 40; height: 40\n"
                       "    Keys.onPressed: event => { if (event.key >= Qt.Key_Left\n"
                       "      && event.key <= Qt.Key_Down) root.reached += 1 } }\n"
                       "  TextInput { objectName: \"input\"; y: 50; width: 200; height: 30;"
                       " text: \"abc\" }\n"
                       "  Popup { objectName: \"dialog\"; modal: true; focus: true; width: 100;"
                       " height: 100\n"
                       "    Item { objectName: \"dialog-content\"; focus: true } } }"),
                   {{QStringLiteral("moves"), QVariantList()},
                    {QStringLiteral("answer"), true},
                    {QStringLiteral("shown"), true},
                    {QStringLiteral("reached"), 0}},
                   320, 200);
        focusTarget();
    }

    // A fatal gtest assertion needs a function that returns void, so it cannot stand directly in
    // the constructor. A failure ends this function but not the test that called it.
    void focusTarget() {
        scope.item(QStringLiteral("target"))->forceActiveFocus();
        ASSERT_TRUE(scope.item(QStringLiteral("target"))->hasActiveFocus());
    }
    void set(const char* name, const QVariant& value) {
        scope.window().root()->setProperty(name, value);
    }
    [[nodiscard]] QVariantList moves() const {
        return scope.window().root()->property("moves").toList();
    }
    [[nodiscard]] int reached() const { return scope.window().root()->property("reached").toInt(); }

    testing::DisplayScopeWindow scope;
};

// Moves of -1 and 1 stand for left and right. With an answer of true the press is used up and the
// target counts 0; with false the move is still asked for, but the press goes on and the target
// counts 1. Shift, control, alt and meta leave the move function uncalled, while the keypad
// modifier makes no difference.
TEST(MacTaskListKeyboardNavigationTest, LeftAndRightMoveAndAnAnsweredMoveUsesThePressUp) {
    struct Case {
        const char* name;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        bool answer;
        QVariantList moves;
        int reached;
    };
    const Case cases[] = {
        {"left", Qt::Key_Left, Qt::NoModifier, true, {-1}, 0},
        {"right", Qt::Key_Right, Qt::NoModifier, true, {1}, 0},
        {"right on the keypad", Qt::Key_Right, Qt::KeypadModifier, true, {1}, 0},
        {"right at the last tab", Qt::Key_Right, Qt::NoModifier, false, {1}, 1},
        {"shift right", Qt::Key_Right, Qt::ShiftModifier, true, {}, 1},
        {"control left", Qt::Key_Left, Qt::ControlModifier, true, {}, 1},
        {"alt right", Qt::Key_Right, Qt::AltModifier, true, {}, 1},
        {"meta left", Qt::Key_Left, Qt::MetaModifier, true, {}, 1},
        {"up", Qt::Key_Up, Qt::NoModifier, true, {}, 1},
        {"down", Qt::Key_Down, Qt::NoModifier, true, {}, 1},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.name);
        // A new scene for each case starts the move list empty and the counter at 0.
        NavigationScene scene;
        scene.set("answer", each.answer);

        scene.scope.window().pressKey(each.key, each.modifiers);

        EXPECT_EQ(scene.moves(), each.moves);
        EXPECT_EQ(scene.reached(), each.reached);
    }
}

TEST(MacTaskListKeyboardNavigationTest, TextInputsDialogsAndAHiddenNavigationKeepTheirKeys) {
    NavigationScene scene;
    QQuickItem* input = scene.scope.item(QStringLiteral("input"));
    input->forceActiveFocus();
    // The caret starts at the end of "abc", so a left press handled by the input takes it from 3
    // to 2.
    input->setProperty("cursorPosition", 3);
    scene.scope.window().pressKey(Qt::Key_Left);
    EXPECT_TRUE(scene.moves().isEmpty());
    EXPECT_EQ(input->property("cursorPosition").toInt(), 2) << "the caret moves";

    // Focus goes back to the target first, so the open dialog, not the text input, is what holds
    // the next press back.
    scene.focusTarget();
    QObject* dialog = scene.scope.window().root()->findChild<QObject*>(QStringLiteral("dialog"));
    ASSERT_NE(dialog, nullptr);
    QMetaObject::invokeMethod(dialog, "open");
    // A popup may take several turns of the event loop to open, so the press waits until it
    // reports itself opened.
    ASSERT_TRUE(runtime::runUntil([&] { return dialog->property("opened").toBool(); }));
    scene.scope.window().pressKey(Qt::Key_Right);
    EXPECT_TRUE(scene.moves().isEmpty()) << "under a dialog";
    QMetaObject::invokeMethod(dialog, "close");
    // Closing can take time too. Going on while the dialog was still visible would let it, rather
    // than the hidden navigation, explain the missing move.
    ASSERT_TRUE(runtime::runUntil([&] { return !dialog->property("visible").toBool(); }));

    scene.focusTarget();
    scene.set("shown", false);
    scene.scope.window().pressKey(Qt::Key_Right);
    EXPECT_TRUE(scene.moves().isEmpty()) << "hidden";
    // The same key moves again once the navigation is shown, so hiding was what stopped it. The
    // list holding exactly one entry also confirms that the earlier presses added none.
    scene.set("shown", true);
    scene.scope.window().pressKey(Qt::Key_Right);
    EXPECT_EQ(scene.moves(), QVariantList{1});
}

// Both windows are alive at once, and the second root has a reached counter of its own. The press
// must leave the navigation's move list empty and still arrive at the focused item of its own
// window.
TEST(MacTaskListKeyboardNavigationTest, APressInAnotherWindowIsPassedOn) {
    NavigationScene scene;
    testing::DisplayScopeWindow other;
    other.show(QStringLiteral("Item { objectName: \"other\"; focus: true; width: 40; height: 40\n"
                              "  Keys.onPressed: event => root.reached += 1 }"),
               {{QStringLiteral("reached"), 0}}, 200, 100);
    other.item(QStringLiteral("other"))->forceActiveFocus();

    other.window().pressKey(Qt::Key_Right);

    EXPECT_TRUE(scene.moves().isEmpty());
    EXPECT_EQ(other.window().root()->property("reached").toInt(), 1);
}

}  // namespace
}  // namespace quorla::ui
