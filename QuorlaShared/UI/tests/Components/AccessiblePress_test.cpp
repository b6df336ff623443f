#include <gtest/gtest.h>

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QQuickItem>

#include <vector>

#include "Runtime/testing/EventLoopDriving.h"
#include "UI/testing/ComponentChecks.h"
#include "UI/testing/Environment/DisplayScopeWindow.h"
#include "UIKitText/TextInputSubmission.h"

namespace quorla::ui {
namespace {

struct PressCase {
    const char* family;
    // A component named "control" whose activation adds one to `root.presses`.
    QString content;
    QString action = QAccessibleActionInterface::pressAction();
};

// A control of each button family, the submit button aside (it needs a submission given).
std::vector<PressCase> buttonFamilies() {
    return {
        {"icon button",
         QStringLiteral("UIIconButton { objectName: \"control\"; symbol: \"gearshape\"; "
                        "text: \"Settings\"; onClicked: root.presses += 1 }")},
        {"prominent button",
         QStringLiteral("UIProminentButton { objectName: \"control\"; text: \"Next\"; "
                        "onClicked: root.presses += 1 }")},
        {"text button", QStringLiteral("UITextButton { objectName: \"control\"; text: \"Not now\"; "
                                       "onClicked: root.presses += 1 }")},
        {"completion ring",
         QStringLiteral("TaskListCompletionRing { completed: false; busy: false; "
                        "label: \"Complete\"; accessibilityIdentifier: \"control\"; "
                        "style: \"fill\"; onToggle: root.presses += 1 }"),
         QAccessibleActionInterface::toggleAction()},
        {"switch",
         QStringLiteral("UIToggle { objectName: \"control\"; text: \"Pin\"; checked: false; "
                        "onToggled: root.presses += 1 }"),
         QAccessibleActionInterface::toggleAction()},
        {"menu item", QStringLiteral("Menu { visible: true; UIMenuItem { objectName: \"control\"; "
                                     "text: \"Rename\"; onTriggered: root.presses += 1 } }")},
        {"page tab",
         QStringLiteral("UISegmentedPicker { title: \"Mode\"; selection: \"photo\"; "
                        "options: [{value: \"photo\", text: \"Photos\", identifier: \"first\"}, "
                        "{value: \"text\", text: \"Text\", identifier: \"control\"}]; "
                        "onSelectionWritten: root.presses += 1 }")},
        {"settings row",
         QStringLiteral("SettingsNavigationRow { objectName: \"control\"; width: 300; "
                        "text: \"Theme\"; onClicked: root.presses += 1 }")},
    };
}

// Assistive technology, switch and voice access activate a control through its Press action;
// the effect must be a click's.
TEST(AccessiblePressTest, ThePressActionOfEveryButtonFamilyDoesWhatAClickDoes) {
    std::vector<PressCase> cases = buttonFamilies();
    cases.push_back(
        {"submit button",
         QStringLiteral("UIInputSubmitButton { objectName: \"control\"; disabled: false; "
                        "label: \"Add task\"; submission: root.submission; "
                        "onSubmitted: root.presses += 1 }")});
    for (const PressCase& pressCase : cases) {
        SCOPED_TRACE(pressCase.family);
        uikit_text::TextInputSubmission submission;
        submission.setPrepare([] { return true; });
        testing::DisplayScopeWindow scope;
        scope.show(pressCase.content,
                   {{QStringLiteral("presses"), 0},
                    {QStringLiteral("submission"), QVariant::fromValue(&submission)}});
        QQuickItem* control = scope.item(QStringLiteral("control"));
        ASSERT_NE(control, nullptr);
        // As a screen reader's connection does: the controls set up their accessible state.
        QAccessible::setActive(true);
        QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(control);
        ASSERT_NE(accessible, nullptr);
        QAccessibleActionInterface* actions = accessible->actionInterface();
        ASSERT_NE(actions, nullptr);
        EXPECT_EQ(actions->actionNames().count(pressCase.action), 1)
            << actions->actionNames().join(u',').toStdString();

        actions->doAction(pressCase.action);
        runtime::runUntilIdle();

        EXPECT_EQ(scope.window().root()->property("presses").toInt(), 1);
        QAccessible::setActive(false);
    }
}

// A disabled control's Press action does nothing, as a click on it does not; enabled again it
// acts. (Qt 6.4's Quick items never set the accessible disabled state, and keep a disabled one
// focusable, so a reader still reads it as enabled: those states are Qt's own, out of a view's
// reach.)
TEST(AccessiblePressTest, ADisabledControlOfEachFamilyIgnoresItsPressAction) {
    const std::vector<PressCase> cases = {
        {"icon button",
         QStringLiteral("UIIconButton { objectName: \"control\"; symbol: \"gearshape\"; "
                        "text: \"Settings\"; enabled: root.enabledNow; "
                        "onClicked: root.presses += 1 }")},
        {"prominent button",
         QStringLiteral("UIProminentButton { objectName: \"control\"; text: \"Next\"; "
                        "enabled: root.enabledNow; onClicked: root.presses += 1 }")},
        {"text button", QStringLiteral("UITextButton { objectName: \"control\"; text: \"Not now\"; "
                                       "enabled: root.enabledNow; onClicked: root.presses += 1 }")},
        {"menu item", QStringLiteral("Menu { visible: true; UIMenuItem { objectName: \"control\"; "
                                     "text: \"Delete\"; enabled: root.enabledNow; "
                                     "onTriggered: root.presses += 1 } }")},
        {"switch",
         QStringLiteral("UIToggle { objectName: \"control\"; text: \"Pin\"; "
                        "enabled: root.enabledNow; onToggled: root.presses += 1 }"),
         QAccessibleActionInterface::toggleAction()},
    };
    for (const PressCase& disabledCase : cases) {
        SCOPED_TRACE(disabledCase.family);
        testing::DisplayScopeWindow scope;
        scope.show(disabledCase.content,
                   {{QStringLiteral("enabledNow"), false}, {QStringLiteral("presses"), 0}});
        QQuickItem* control = scope.item(QStringLiteral("control"));
        ASSERT_NE(control, nullptr);
        QAccessible::setActive(true);
        QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(control);
        ASSERT_NE(accessible, nullptr);
        ASSERT_NE(accessible->actionInterface(), nullptr);

        accessible->actionInterface()->doAction(disabledCase.action);
        runtime::runUntilIdle();
        EXPECT_EQ(scope.window().root()->property("presses").toInt(), 0);

        scope.window().root()->setProperty("enabledNow", true);
        runtime::runUntilIdle();
        accessible->actionInterface()->doAction(disabledCase.action);
        runtime::runUntilIdle();
        EXPECT_EQ(scope.window().root()->property("presses").toInt(), 1) << "enabled again";
        QAccessible::setActive(false);
    }
}

// While a modal dialog is open, a click on a control behind it is held off; so is its Press (or
// Toggle) action, as a screen reader calls it. The dialog's own controls act, and the control
// behind acts again once the dialog closed.
TEST(AccessiblePressTest, AControlOfEachFamilyBehindAModalDialogIgnoresItsAction) {
    const std::vector<PressCase> cases = buttonFamilies();
    // Over every popup of the row (a menu opened with the window opens in no set order beside it).
    const QString dialog = QStringLiteral(
        " UIAlert { objectName: \"alert\"; z: 1; title: \"Mark all incomplete?\"; "
        "cancelText: \"Cancel\"; confirmText: \"Mark\"; cancelIdentifier: \"cancel\"; "
        "visible: root.asked }");
    for (const PressCase& pressCase : cases) {
        SCOPED_TRACE(pressCase.family);
        testing::DisplayScopeWindow scope;
        scope.show(QStringLiteral("Column { ") + pressCase.content + dialog + QStringLiteral(" }"),
                   {{QStringLiteral("presses"), 0}, {QStringLiteral("asked"), true}}, 420, 400);
        QQuickItem* control = scope.item(QStringLiteral("control"));
        ASSERT_NE(control, nullptr);
        ASSERT_TRUE(runtime::runUntil([&] {
            QObject* alert = scope.window().root()->findChild<QObject*>(QStringLiteral("alert"));
            return alert != nullptr && alert->property("opened").toBool();
        }));
        QAccessible::setActive(true);
        QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(control);
        ASSERT_NE(accessible, nullptr);
        ASSERT_NE(accessible->actionInterface(), nullptr);
        QAccessibleInterface* cancel =
            QAccessible::queryAccessibleInterface(scope.item(QStringLiteral("cancel")));
        ASSERT_NE(cancel, nullptr);

        accessible->actionInterface()->doAction(pressCase.action);
        runtime::runUntilIdle();
        EXPECT_EQ(scope.window().root()->property("presses").toInt(), 0) << "behind the dialog";

        cancel->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        ASSERT_TRUE(runtime::runUntil([&] {
            QObject* alert = scope.window().root()->findChild<QObject*>(QStringLiteral("alert"));
            return !alert->property("visible").toBool();
        })) << "the dialog's own button acts";
        accessible->actionInterface()->doAction(pressCase.action);
        runtime::runUntilIdle();
        EXPECT_EQ(scope.window().root()->property("presses").toInt(), 1) << "the dialog closed";
        QAccessible::setActive(false);
    }
}

// A screen reader connecting to a window of stored tasks reads each ring as a check box in the
// task's state; a click asks the caller and leaves the state to it.
TEST(AccessiblePressTest, TheRingIsACheckBoxInTheTasksStateFromTheStart) {
    for (const bool completed : {true, false}) {
        SCOPED_TRACE(completed ? "completed" : "open");
        testing::DisplayScopeWindow scope;
        scope.show(QStringLiteral("TaskListCompletionRing { completed: root.completed; "
                                  "busy: false; label: \"Buy milk\"; "
                                  "accessibilityIdentifier: \"ring\"; style: \"fill\"; "
                                  "onToggle: root.toggles += 1 }"),
                   {{QStringLiteral("completed"), completed}, {QStringLiteral("toggles"), 0}});
        QQuickItem* ring = scope.item(QStringLiteral("ring"));
        ASSERT_NE(ring, nullptr);
        QAccessible::setActive(true);
        QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(ring);
        ASSERT_NE(accessible, nullptr);

        EXPECT_EQ(accessible->role(), QAccessible::CheckBox);
        EXPECT_TRUE(accessible->state().checkable);
        EXPECT_EQ(accessible->state().checked, completed);

        testing::clickCentre(scope, ring);

        EXPECT_EQ(scope.window().root()->property("toggles").toInt(), 1);
        EXPECT_EQ(accessible->state().checked, completed) << "the caller has not changed it";
        scope.window().root()->setProperty("completed", !completed);
        EXPECT_EQ(accessible->state().checked, !completed);
        QAccessible::setActive(false);
    }
}

}  // namespace
}  // namespace quorla::ui
