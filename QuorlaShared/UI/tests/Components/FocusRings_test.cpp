/*
 * Shows by comparing pictures that a control draws something more while the keyboard focus is on
 * it. A table holds one QML snippet for each family of control, and a loop loads each into a fresh
 * window behind a plain item that can take the focus. The window is pictured with the focus on
 * that item, after Tab and after Shift+Tab. The second picture must differ from the first and the
 * third must equal it, so a ring that never shows and one that stays behind both fail.
 */
#include <gtest/gtest.h>

#include <QImage>
#include <QQuickItem>
#include <QQuickWindow>

#include <vector>

#include "UI/testing/Environment/DisplayScopeWindow.h"

namespace quorla::ui {
namespace {

struct RingCase {
    const char* family;
    // A control named "control" after a stop named "before" in the focus chain.
    QString content;
};

// A keyboard user sees where the focus is: Tab onto each family of control changes what it draws,
// and Shift+Tab away takes the ring off again.
TEST(FocusRingTest, TabOntoEachControlFamilyDrawsItsRing) {
    const std::vector<RingCase> cases = {
        {"prominent button",
         QStringLiteral("UIProminentButton { objectName: \"control\"; text: \"Next\" }")},
        {"text link",
         QStringLiteral("UITextButton { id: link; objectName: \"control\"; "
                        "text: \"Already have an account?\"; "
                        "contentItem: UIStandaloneButtonLabel { text: link.text; "
                        "color: Env.theme.text.secondary } "
                        "background: Item { implicitHeight: 44; "
                        "UIFocusRing { anchors.fill: parent; shown: link.visualFocus } } }")},
        {"settings navigation row",
         QStringLiteral("SettingsNavigationRow { objectName: \"control\"; width: 280; "
                        "text: \"Theme\"; value: \"Light\" }")},
        {"settings button row",
         QStringLiteral("SettingsButtonRow { objectName: \"control\"; width: 280; "
                        "text: \"Delete account\" }")},
        {"switch", QStringLiteral("UIToggle { objectName: \"control\"; width: 280; "
                                  "text: \"Pinned\"; checked: false }")},
        {"submit button",
         QStringLiteral("UIInputSubmitButton { objectName: \"control\"; disabled: false; "
                        "label: \"Add task\" }")},
    };
    for (const RingCase& ringCase : cases) {
        SCOPED_TRACE(ringCase.family);
        testing::DisplayScopeWindow scope;
        // `before` is a bare Item and paints nothing, so a difference between the pictures comes
        // from the control.
        scope.show(QStringLiteral("Column { x: 12; y: 12; spacing: 8; "
                                  "Item { objectName: \"before\"; width: 10; height: 10; "
                                  "activeFocusOnTab: true } ") +
                       ringCase.content + QStringLiteral(" }"),
                   {}, 320, 140);
        QQuickItem* before = scope.item(QStringLiteral("before"));
        QQuickItem* control = scope.item(QStringLiteral("control"));
        ASSERT_NE(before, nullptr);
        ASSERT_NE(control, nullptr);
        // Only the starting point is set by hand. The control gets its focus from a real Tab
        // press, since `visualFocus` is true only for focus that came from the keyboard.
        before->forceActiveFocus(Qt::TabFocusReason);
        scope.window().renderFrame();
        const QImage unfocused = scope.window().window().grabWindow();

        scope.window().pressKey(Qt::Key_Tab);
        // If Tab had landed elsewhere, the pictures would say nothing about this control, so the
        // test stops here.
        ASSERT_TRUE(control->hasActiveFocus());
        scope.window().renderFrame();
        const QImage focused = scope.window().window().grabWindow();
        scope.window().pressKey(Qt::Key_Backtab, Qt::ShiftModifier);
        ASSERT_TRUE(before->hasActiveFocus());
        scope.window().renderFrame();
        const QImage left = scope.window().window().grabWindow();

        EXPECT_NE(focused, unfocused) << "the ring shows";
        EXPECT_EQ(left, unfocused) << "and goes with the focus";
    }
}

}  // namespace
}  // namespace quorla::ui
