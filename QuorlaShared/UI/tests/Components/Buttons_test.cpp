/*
 * Checks the size arithmetic behind the buttons, then drives a submit button and a prominent
 * button with clicks, keys and direct calls. The submit tests share a fixture whose submission
 * object is also bound into the QML, so a prepare function installed by the test decides whether a
 * press is reported. The prominent button tests compare label, fill and focus ring with the
 * theme's colours before and after a change of state.
 */
#include <gtest/gtest.h>

#include <QColor>
#include <QMetaObject>
#include <QQuickItem>
#include <QSignalSpy>
#include <QtTest/QTest>

#include <vector>

#include "UI/Components/ComponentMetrics.h"
#include "UI/Environment/Env.h"
#include "UI/testing/ComponentChecks.h"
#include "UI/testing/Environment/DisplayScopeWindow.h"
#include "UIKitText/QtConversion.h"
#include "UIKitText/TextInputSubmission.h"

namespace quorla::ui {
namespace {

using testing::clickCentre;
using testing::themeColor;

// The rows fit icon size plus 14 with a floor of 34: 26 gives 40, 20 gives exactly 34, and 12
// would give 26 and is raised to 34.
TEST(SubmitButtonSideTest, GrowsWithTheIconButNeverBelow34) {
    struct SideRow {
        double iconSize;
        double side;
    };
    for (const SideRow row : std::vector<SideRow>{{20, 34}, {26, 40}, {12, 34}}) {
        EXPECT_EQ(submitButtonSide(row.iconSize), row.side) << row.iconSize;
    }
    EXPECT_EQ(dragPreviewInsets(22), (DragPreviewInsets{.horizontal = 16, .vertical = 15}));
}

// A submit button beside no input: the test installs the input's prepare itself.
class SubmitFixture {
public:
    // QML receives a pointer to the fixture's own submission, so a prepare set after the button is
    // shown still reaches it.
    explicit SubmitFixture(bool disabled) {
        scope.show(QStringLiteral("UIInputSubmitButton { objectName: \"submit\"; "
                                  "disabled: root.disabled; label: \"Add\"; "
                                  "submission: root.submission }"),
                   {{QStringLiteral("disabled"), disabled},
                    {QStringLiteral("submission"), QVariant::fromValue(&submission)}});
        button = scope.item(QStringLiteral("submit"));
    }

    // Declared before the scope so that it is destroyed after it: members go in reverse order, and
    // the button in the scope's window holds a pointer to this object.
    uikit_text::TextInputSubmission submission;
    testing::DisplayScopeWindow scope;
    // Looked up in the scope, not owned here. Each test asserts that it was found before using it.
    QQuickItem* button = nullptr;
};

TEST(UIInputSubmitButtonTest, ADisabledButtonShowsThePlusDimmedAndRunsNothing) {
    SubmitFixture fixture(true);
    ASSERT_NE(fixture.button, nullptr);
    int prepared = 0;
    // Counts its calls and always agrees, so a press that got through would show up both here and
    // in the spy.
    fixture.submission.setPrepare([&prepared] {
        ++prepared;
        return true;
    });
    QSignalSpy actions(fixture.button, SIGNAL(submitted()));

    clickCentre(fixture.scope, fixture.button);
    // Calls the press handler without any pointer event. The handler must refuse by itself when
    // disabled, and before it asks prepare, since `prepared` has to stay 0 too.
    QMetaObject::invokeMethod(fixture.button, "press");

    EXPECT_EQ(actions.count(), 0);
    EXPECT_EQ(prepared, 0);
    EXPECT_DOUBLE_EQ(fixture.button->opacity(), 0.52);
    EXPECT_EQ(fixture.button->property("iconColor").value<QColor>(),
              themeColor(fixture.button, "text.secondary"));
    // The area that takes the press is at least 44 each way, although the icon item inside it is
    // only 34 wide.
    EXPECT_GE(fixture.button->width(), 44);
    EXPECT_GE(fixture.button->height(), 44);
    EXPECT_EQ(fixture.scope.item(QStringLiteral("submit-icon"))->width(), 34);
}

TEST(UIInputSubmitButtonTest, AnEnabledButtonRunsTheActionOnlyWhenTheInputPrepares) {
    SubmitFixture fixture(false);
    ASSERT_NE(fixture.button, nullptr);
    QSignalSpy actions(fixture.button, SIGNAL(submitted()));
    EXPECT_EQ(fixture.button->property("iconColor").value<QColor>(),
              themeColor(fixture.button, "accent.default"));

    clickCentre(fixture.scope, fixture.button);
    EXPECT_EQ(actions.count(), 0) << "no input has installed its prepare";

    bool answer = true;
    // The lambda captures `answer` by reference, so changing the variable later changes the reply
    // without installing a new prepare.
    fixture.submission.setPrepare([&answer] { return answer; });
    clickCentre(fixture.scope, fixture.button);
    EXPECT_EQ(actions.count(), 1);

    answer = false;
    // The spy's count is cumulative: staying at 1 means that this refused press added nothing.
    clickCentre(fixture.scope, fixture.button);
    EXPECT_EQ(actions.count(), 1);
    fixture.scope.snapshotEachLook(QStringLiteral("enabled"));
}

TEST(UIProminentButtonTest, InsideADisabledContainerTheLabelDimsWhileTheFillStaysTheAccent) {
    testing::DisplayScopeWindow scope;
    scope.show(
        QStringLiteral("Item { objectName: \"container\"; anchors.fill: parent; "
                       "UIProminentButton { objectName: \"primary\"; text: \"Continue\" } }"));
    QQuickItem* button = scope.item(QStringLiteral("primary"));
    ASSERT_NE(button, nullptr);
    // Reads the background afresh on each call, so the same lambda gives the colour before and
    // after the container is disabled.
    const auto fill = [button] {
        return button->property("background")
            .value<QQuickItem*>()
            ->property("color")
            .value<QColor>();
    };
    EXPECT_EQ(button->property("labelColor").value<QColor>(),
              themeColor(button, "accent.onAccent"));
    EXPECT_EQ(fill(), themeColor(button, "accent.default"));

    // Only the parent is disabled. Qt Quick passes that down to its children, so the button must
    // react to its effective state, not just to a property set on itself.
    scope.item(QStringLiteral("container"))->setEnabled(false);

    EXPECT_EQ(button->property("labelColor").value<QColor>(), themeColor(button, "text.secondary"));
    EXPECT_EQ(fill(), themeColor(button, "accent.default"));
    EXPECT_EQ(button->property("contentItem").value<QQuickItem*>()->property("font").value<QFont>(),
              uikit_text::toQFont(Env::of(button)->theme().theme().typography.bodySemibold()));
    scope.snapshotEachLook(QStringLiteral("disabled"));
}

TEST(UIProminentButtonTest, TheKeyboardsFocusShowsARingAndReturnOrEnterPressesIt) {
    testing::DisplayScopeWindow scope;
    scope.show(
        QStringLiteral("Column { property int presses: 0; objectName: \"column\"; "
                       "UIProminentButton { objectName: \"first\"; text: \"Back\"; focus: true } "
                       "UIProminentButton { objectName: \"primary\"; text: \"Continue\"; "
                       "onClicked: parent.presses += 1 } }"));
    QQuickItem* button = scope.item(QStringLiteral("primary"));
    ASSERT_NE(button, nullptr);
    QQuickItem* ring = nullptr;
    // Searched below this button, because the other button is of the same type and its ring could
    // have the same name.
    for (QQuickItem* item : button->findChildren<QQuickItem*>()) {
        if (item->objectName() == QStringLiteral("prominent-button-focus-ring")) {
            ring = item;
        }
    }
    ASSERT_NE(ring, nullptr);
    EXPECT_FALSE(ring->isVisible());

    // The first button starts with the focus, so one Tab lands on the second. The focus has to
    // arrive by key, as the ring is for keyboard users.
    QTest::keyClick(&scope.window().window(), Qt::Key_Tab);
    ASSERT_TRUE(button->hasActiveFocus());
    EXPECT_TRUE(ring->isVisible());
    // `border` is a grouped property, so it is read as an object first and its colour taken from
    // that.
    EXPECT_EQ(ring->property("border").value<QObject*>()->property("color").value<QColor>(),
              themeColor(button, "border.focus"));
    scope.snapshotEachLook(QStringLiteral("focused"));

    // One press per key makes 2 in total; if either key did nothing, the count would stop at 1.
    for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Enter}) {
        QTest::keyClick(&scope.window().window(), key);
    }
    EXPECT_EQ(scope.item(QStringLiteral("column"))->property("presses").toInt(), 2);
}

}  // namespace
}  // namespace quorla::ui
