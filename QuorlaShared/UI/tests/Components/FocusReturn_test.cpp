#include <gtest/gtest.h>

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QQuickItem>
#include <QQuickWindow>

#include <functional>
#include <vector>

#include "Runtime/testing/EventLoopDriving.h"
#include "UI/testing/ComponentChecks.h"
#include "UI/testing/Environment/DisplayScopeWindow.h"

namespace quorla::ui {
namespace {

struct PopupCase {
    const char* kind;
    // A popup with the id `popup` that takes the focus when it opens.
    QString popup;
};

// A keyboard user opens a menu, a dialog or a sheet from a button and closes it with Escape: the
// focus is back on the button, so the next Tab goes on from there.
TEST(FocusReturnTest, EscapeOnAPopupGivesTheFocusBackToItsOpener) {
    const std::vector<PopupCase> cases = {
        {"menu", QStringLiteral("Menu { id: popup; UIMenuItem { text: \"Rename\" } "
                                "UIMenuItem { text: \"Delete\" } }")},
        {"dialog", QStringLiteral("Dialog { id: popup; title: \"Delete?\"; modal: true; "
                                  "standardButtons: Dialog.Ok | Dialog.Cancel }")},
        {"sheet", QStringLiteral("Popup { id: popup; modal: true; focus: true; width: 200; "
                                 "height: 80; UITextButton { text: \"Close\" } }")},
    };
    for (const PopupCase& popupCase : cases) {
        SCOPED_TRACE(popupCase.kind);
        testing::DisplayScopeWindow scope;
        scope.show(QStringLiteral("Column { UITextButton { objectName: \"first\"; text: \"A\" } "
                                  "UITextButton { objectName: \"opener\"; text: \"More\"; "
                                  "onClicked: popup.open() } ") +
                       popupCase.popup + QStringLiteral(" }"),
                   {}, 320, 300);
        QQuickItem* first = scope.item(QStringLiteral("first"));
        QQuickItem* opener = scope.item(QStringLiteral("opener"));
        ASSERT_NE(first, nullptr);
        ASSERT_NE(opener, nullptr);
        QQuickWindow& window = scope.window().window();
        first->forceActiveFocus(Qt::TabFocusReason);
        scope.window().pressKey(Qt::Key_Tab);
        ASSERT_TRUE(opener->hasActiveFocus());

        scope.window().pressKey(Qt::Key_Space);
        ASSERT_TRUE(runtime::runUntil([&] {
            return window.activeFocusItem() != nullptr && window.activeFocusItem() != opener &&
                   window.activeFocusItem() != window.contentItem();
        })) << "the popup takes the focus";
        scope.window().pressKey(Qt::Key_Escape);

        EXPECT_TRUE(runtime::runUntil([&] { return opener->hasActiveFocus(); }));
        EXPECT_TRUE(opener->property("visualFocus").toBool()) << "with its ring, as Tab left it";
        scope.window().pressKey(Qt::Key_Backtab, Qt::ShiftModifier);
        EXPECT_TRUE(first->hasActiveFocus()) << "Tab goes on from the opener";
    }
}

// Only a closing popup gives the focus back: a control that lets its own focus go (a field that
// ends editing) is left without it.
TEST(FocusReturnTest, FocusLetGoOutsideAPopupStaysGone) {
    testing::DisplayScopeWindow scope;
    scope.show(QStringLiteral("UITextButton { objectName: \"button\"; text: \"A\" }"));
    QQuickItem* button = scope.item(QStringLiteral("button"));
    ASSERT_NE(button, nullptr);
    button->forceActiveFocus(Qt::TabFocusReason);
    ASSERT_TRUE(button->hasActiveFocus());

    button->setFocus(false);
    runtime::runUntilIdle();

    EXPECT_FALSE(button->hasActiveFocus());
}

// A screen that gives way to another (the onboarding's last page to the task list) takes its
// focused control with it: a keyboard user's focus then goes to the window's first control, with
// its ring, not to nothing, also where a screen without controls (the loading view) shows in
// between; a pointer user is left where the click left them.
TEST(FocusReturnTest, AFocusedControlThatGoesWithItsScreenLeavesTheFocusOnTheFirstControl) {
    struct Case {
        const char* name;
        Qt::Key key;
        bool throughLoading;
        bool firstFocused;
    };
    const std::vector<Case> cases = {
        {"by keys", Qt::Key_Space, false, true},
        {"by keys, through a loading view", Qt::Key_Space, true, true},
        {"by a click", Qt::Key_unknown, false, false},
        {"by a click, through a loading view", Qt::Key_unknown, true, false},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.name);
        testing::DisplayScopeWindow scope;
        scope.show(
            QStringLiteral(
                "Loader { sourceComponent: [onboarding, loading, list][root.stage]; "
                "Component { id: onboarding; UITextButton { objectName: \"start\"; "
                "text: \"Get started\"; onClicked: root.stage = root.throughLoading ? 1 : 2 } } "
                "Component { id: loading; Text { objectName: \"loading\"; text: \"Loading\" } } "
                "Component { id: list; Column { UITextButton { objectName: \"first\"; "
                "text: \"Personal\" } UITextButton { text: \"Search\" } } } }"),
            {{QStringLiteral("stage"), 0}, {QStringLiteral("throughLoading"), row.throughLoading}},
            320, 200);
        QQuickWindow& window = scope.window().window();
        QQuickItem* start = scope.item(QStringLiteral("start"));
        ASSERT_NE(start, nullptr);

        if (row.key != Qt::Key_unknown) {
            start->forceActiveFocus(Qt::TabFocusReason);
            scope.window().pressKey(row.key);
        } else {
            testing::clickCentre(scope, start);
        }
        ASSERT_TRUE(runtime::runUntil(
            [&] { return scope.window().root()->property("stage").toInt() != 0; }));
        if (row.throughLoading) {
            ASSERT_TRUE(runtime::runUntil(
                [&] { return scope.item(QStringLiteral("loading")) != nullptr; }));
            // The loading view shows for some frames before the next screen comes.
            for (int frame = 0; frame < 3; ++frame) {
                scope.window().renderFrame();
            }
            // It has nothing to focus: the focus lies on a scope, or on nothing.
            EXPECT_TRUE(window.activeFocusItem() == nullptr ||
                        !window.activeFocusItem()->activeFocusOnTab());
            scope.window().root()->setProperty("stage", 2);
        }
        QQuickItem* first = nullptr;
        ASSERT_TRUE(runtime::runUntil([&] {
            first = scope.item(QStringLiteral("first"));
            return first != nullptr;
        }));
        scope.window().renderFrame();
        runtime::runUntilIdle();

        EXPECT_EQ(first->hasActiveFocus(), row.firstFocused)
            << (window.activeFocusItem() ? window.activeFocusItem()->metaObject()->className()
                                         : "nothing");
        if (row.firstFocused) {
            EXPECT_TRUE(first->property("visualFocus").toBool()) << "with its ring";
        }
    }
}

// A dialog that comes up by itself (the analytics consent, over a window where nothing was
// focused yet), or one whose opener went while it was open: closed from the keyboard, it leaves
// the focus on the window's first control, with its ring, not on nothing.
TEST(FocusReturnTest, APopupWithNoOpenerLeftGivesTheFocusToTheFirstControlAsItCloses) {
    struct Case {
        const char* name;
        // Gets the alert `alert` open with the opener `opener` shown.
        std::function<void(testing::DisplayScopeWindow&)> open;
        // Closes the alert by keys.
        std::vector<Qt::Key> close;
    };
    const std::vector<Case> cases = {
        {"nothing focused, Escape",
         [](testing::DisplayScopeWindow& scope) {
             scope.window().root()->setProperty("asked", true);
         },
         {Qt::Key_Escape}},
        {"nothing focused, Tab to a button and Space",
         [](testing::DisplayScopeWindow& scope) {
             scope.window().root()->setProperty("asked", true);
         },
         {Qt::Key_Tab, Qt::Key_Space}},
        {"the opener went",
         [](testing::DisplayScopeWindow& scope) {
             scope.item(QStringLiteral("opener"))->forceActiveFocus(Qt::TabFocusReason);
             scope.window().pressKey(Qt::Key_Space);
             scope.window().root()->setProperty("openerShown", false);
         },
         {Qt::Key_Tab, Qt::Key_Space}},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.name);
        testing::DisplayScopeWindow scope;
        scope.show(QStringLiteral(
                       "Column { UITextButton { objectName: \"first\"; text: \"Add\" } "
                       "Loader { active: root.openerShown; sourceComponent: UITextButton { "
                       "objectName: \"opener\"; text: \"Delete\"; onClicked: root.asked = true } } "
                       "UIAlert { objectName: \"alert\"; title: \"Share usage data?\"; "
                       "cancelText: \"Not now\"; confirmText: \"Share\"; visible: root.asked; "
                       "onClosed: root.asked = false } }"),
                   {{QStringLiteral("asked"), false}, {QStringLiteral("openerShown"), true}}, 420,
                   400);
        QQuickWindow& window = scope.window().window();
        QQuickItem* first = scope.item(QStringLiteral("first"));
        ASSERT_NE(first, nullptr);
        row.open(scope);
        ASSERT_TRUE(runtime::runUntil([&] {
            const QQuickItem* focused = window.activeFocusItem();
            return focused != nullptr && focused != window.contentItem() && focused != first &&
                   focused->objectName() != QStringLiteral("opener");
        })) << "the alert takes the focus";

        for (const Qt::Key key : row.close) {
            scope.window().pressKey(key);
        }

        ASSERT_TRUE(
            runtime::runUntil([&] { return !scope.window().root()->property("asked").toBool(); }));
        EXPECT_TRUE(runtime::runUntil([&] { return first->hasActiveFocus(); }))
            << (window.activeFocusItem() ? window.activeFocusItem()->metaObject()->className()
                                         : "nothing");
        if (row.close.size() > 1) {
            EXPECT_TRUE(first->property("visualFocus").toBool()) << "with its ring";
        }
    }
}

// The controls (and a screen reader's SetFocus) cannot take the focus from a modal dialog while it
// is open: it goes back into the dialog, to its last focused control; a modal popup that does
// not ask for the focus takes it as it opens, so keys never reach what lies behind it. Closed,
// the dialog gives the focus to its opener, not to what was focused behind it meanwhile.
TEST(FocusReturnTest, AModalPopupKeepsTheFocusWhileOpenAndTakesItWhenItOpens) {
    struct Case {
        const char* kind;
        QString popup;
    };
    const std::vector<Case> cases = {
        {"dialog", QStringLiteral("Dialog { id: popup; modal: true; "
                                  "contentItem: Column { UITextButton { objectName: \"inside\"; "
                                  "text: \"Cancel\"; onClicked: popup.close() } } }")},
        {"popup without focus", QStringLiteral("Popup { id: popup; modal: true; width: 200; "
                                               "height: 80; Column { UITextButton { "
                                               "objectName: \"inside\"; text: \"Cancel\"; "
                                               "onClicked: popup.close() } } }")},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.kind);
        testing::DisplayScopeWindow scope;
        scope.show(QStringLiteral("Column { UITextButton { objectName: \"opener\"; text: \"More\"; "
                                  "onClicked: popup.open() } "
                                  "UITextButton { objectName: \"behind\"; text: \"Settings\"; "
                                  "onClicked: root.behindPresses += 1 } ") +
                       row.popup + QStringLiteral(" }"),
                   {{QStringLiteral("behindPresses"), 0}}, 320, 300);
        QQuickWindow& window = scope.window().window();
        QQuickItem* opener = scope.item(QStringLiteral("opener"));
        QQuickItem* behind = scope.item(QStringLiteral("behind"));
        // Not shown before the popup opens.
        auto* inside = scope.window().root()->findChild<QQuickItem*>(QStringLiteral("inside"));
        ASSERT_NE(opener, nullptr);
        ASSERT_NE(behind, nullptr);
        ASSERT_NE(inside, nullptr);
        opener->forceActiveFocus(Qt::TabFocusReason);
        scope.window().pressKey(Qt::Key_Space);
        ASSERT_TRUE(runtime::runUntil([&] { return inside->isVisible(); }));

        EXPECT_TRUE(runtime::runUntil([&] {
            return window.activeFocusItem() != nullptr && !opener->hasActiveFocus() &&
                   window.activeFocusItem() != window.contentItem();
        })) << "it takes the focus as it opens";
        scope.window().pressKey(Qt::Key_Space);
        EXPECT_EQ(scope.window().root()->property("behindPresses").toInt(), 0);
        EXPECT_TRUE(inside->isVisible()) << "Space went to no control behind the popup";

        scope.window().pressKey(Qt::Key_Tab);
        ASSERT_TRUE(inside->hasActiveFocus());
        QAccessible::setActive(true);
        QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(behind);
        ASSERT_NE(accessible, nullptr);
        ASSERT_NE(accessible->actionInterface(), nullptr);
        accessible->actionInterface()->doAction(QAccessibleActionInterface::setFocusAction());
        runtime::runUntilIdle();
        EXPECT_TRUE(inside->hasActiveFocus()) << "SetFocus behind it leaves the focus in it";
        behind->forceActiveFocus(Qt::OtherFocusReason);
        runtime::runUntilIdle();
        EXPECT_TRUE(inside->hasActiveFocus()) << "as does code giving it";
        QAccessible::setActive(false);

        scope.window().pressKey(Qt::Key_Space);
        ASSERT_TRUE(runtime::runUntil([&] { return !inside->isVisible(); }));
        EXPECT_TRUE(runtime::runUntil([&] { return opener->hasActiveFocus(); }));
    }
}

}  // namespace
}  // namespace quorla::ui
