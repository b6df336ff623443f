/*
 * Checks the schedule chip as a user meets it: clicks, keys, its accessible state and its size
 * with long labels. Each test shows one or more chips in a window of a chosen size, finds them by
 * identifier and sends real input events to the window. Some also take snapshots in each look.
 */
#include <gtest/gtest.h>

#include <QAccessible>
#include <QAccessibleInterface>
#include <QPoint>
#include <QQuickItem>
#include <QSignalSpy>
#include <QString>
#include <QVariantMap>
#include <QtTest/QTest>

#include "UI/testing/ComponentChecks.h"
#include "UI/testing/Environment/DisplayScopeWindow.h"

namespace quorla::ui {
namespace {

using testing::DisplayScopeWindow;

// Given to the chip as a property and used again to find it, so the two uses have to agree.
const QString kChipIdentifier = QStringLiteral("app-shell-task-detail-reminder-600");

QVariantMap chipProperties(const QString& label, bool selected, bool enabled, bool wraps) {
    return {{QStringLiteral("label"), label},
            {QStringLiteral("selected"), selected},
            {QStringLiteral("enabled"), enabled},
            {QStringLiteral("wrapsLabel"), wraps},
            {QStringLiteral("identifier"), kChipIdentifier}};
}

// One chip inside a display settings scope.
struct ChipFixture {
    // The view has to be shown before the search. The chip stays null if nothing carries the
    // identifier, which is why the tests assert on it before using it.
    ChipFixture(const QVariantMap& properties, int width, int height = 60) {
        scope.showView(QStringLiteral("TaskScheduleChip"), properties, width, height);
        chip = scope.window().findByIdentifier(kChipIdentifier);
    }

    DisplayScopeWindow scope;
    QQuickItem* chip = nullptr;
};

TEST(TaskScheduleChipTest, ATapAnywhereInTheTouchAreaRunsTheAction) {
    ChipFixture fixture(chipProperties(QStringLiteral("9"), true, true, false), 44);
    ASSERT_NE(fixture.chip, nullptr);
    // The chip is held as a plain QQuickItem, which has no clicked signal in C++, so the signal is
    // named by its text and looked up at run time.
    QSignalSpy clicks(fixture.chip, SIGNAL(clicked()));

    // Two pixels from the window's corner, to show that the edge of the 44 by 44 area answers as
    // well as the label.
    QTest::mouseClick(&fixture.scope.window().window(), Qt::LeftButton, {}, QPoint(2, 2));

    EXPECT_EQ(clicks.count(), 1);
    EXPECT_EQ(fixture.chip->implicitWidth(), 44);
    EXPECT_EQ(fixture.chip->implicitHeight(), 44);
    EXPECT_DOUBLE_EQ(fixture.chip->opacity(), 1.0);
    fixture.scope.snapshotEachLook(QStringLiteral("selected"));
}

TEST(TaskScheduleChipTest, ADisabledChipIsDimAndIgnoresTaps) {
    ChipFixture fixture(
        chipProperties(QStringLiteral("10 minutes before due"), false, false, false), 320);
    ASSERT_NE(fixture.chip, nullptr);
    QSignalSpy clicks(fixture.chip, SIGNAL(clicked()));

    QTest::mouseClick(&fixture.scope.window().window(), Qt::LeftButton, {}, QPoint(20, 20));

    EXPECT_EQ(clicks.count(), 0);
    EXPECT_DOUBLE_EQ(fixture.chip->opacity(), 0.52);
    fixture.scope.snapshotEachLook(QStringLiteral("disabled"));
}

// Screen readers hear a toggle and whether it is on.
TEST(TaskScheduleChipTest, AChipIsACheckableToggleCheckedAndSelectedOnlyWhileSelected) {
    // Each pass shows a new chip. An unselected chip must still be checkable, so it is heard as a
    // toggle that is off.
    for (const bool selected : {true, false}) {
        SCOPED_TRACE(selected ? "selected" : "unselected");
        ChipFixture fixture(chipProperties(QStringLiteral("A"), selected, true, false), 320);
        ASSERT_NE(fixture.chip, nullptr);

        const QAccessible::State state = testing::accessibleState(fixture.chip);
        EXPECT_TRUE(state.checkable);
        EXPECT_EQ(state.checked, selected);
        EXPECT_EQ(state.selected, selected);
    }
}

TEST(TaskScheduleChipTest, TheFocusedChipTurnsOverOnEnterAsOnSpace) {
    ChipFixture fixture(chipProperties(QStringLiteral("A"), false, true, false), 320);
    ASSERT_NE(fixture.chip, nullptr);
    QSignalSpy clicks(fixture.chip, SIGNAL(clicked()));
    QQuickWindow& window = fixture.scope.window().window();

    // Key events go to the item with focus, so the test first makes sure that Tab has brought it
    // to the chip.
    QTest::keyClick(&window, Qt::Key_Tab);
    ASSERT_TRUE(fixture.chip->hasActiveFocus());
    // Return is the main key and Enter the one on the keypad. Each of the three must click once.
    for (const Qt::Key key : {Qt::Key_Space, Qt::Key_Return, Qt::Key_Enter}) {
        QTest::keyClick(&window, key);
    }

    EXPECT_EQ(clicks.count(), 3);
}

TEST(TaskScheduleChipTest, AWrappingLabelGrowsInHeightWhereAFixedOneKeepsItsLine) {
    const QString longLabel = QStringLiteral("A reminder label far longer than the chip is wide");
    // Both chips have the same label and a width of 120, so wrapping alone accounts for the
    // difference in implicit height. The taller window leaves room for the extra lines.
    ChipFixture wrapping(chipProperties(longLabel, false, true, true), 120, 160);
    ChipFixture fixed(chipProperties(longLabel, false, true, false), 120);
    ASSERT_NE(wrapping.chip, nullptr);
    ASSERT_NE(fixed.chip, nullptr);

    EXPECT_GT(wrapping.chip->implicitHeight(), fixed.chip->implicitHeight());
    // The label that does not wrap asks for its full line, more than the width it was given.
    EXPECT_GT(fixed.chip->implicitWidth(), 120);
    wrapping.scope.snapshotEachLook(QStringLiteral("wrapping"));
}

}  // namespace
}  // namespace quorla::ui
