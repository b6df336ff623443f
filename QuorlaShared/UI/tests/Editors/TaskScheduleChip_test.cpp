#include <gtest/gtest.h>

#include <QAccessible>
#include <QAccessibleInterface>
#include <QPoint>
#include <QQuickItem>
#include <QSignalSpy>
#include <QString>
#include <QVariantMap>
#include <QtTest/QTest>

#include "UIKitText/testing/QmlTestWindow.h"

namespace quorla::ui {
namespace {

using uikit_text::testing::QmlTestWindow;

const QString kChipIdentifier = QStringLiteral("app-shell-task-detail-reminder-600");

QVariantMap chipProperties(const QString& label, bool selected, bool enabled, bool wraps) {
    return {{QStringLiteral("label"), label},
            {QStringLiteral("selected"), selected},
            {QStringLiteral("enabled"), enabled},
            {QStringLiteral("wrapsLabel"), wraps},
            {QStringLiteral("identifier"), kChipIdentifier}};
}

bool accessiblySelected(QQuickItem* item) {
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(item);
    return accessible != nullptr && accessible->state().selected;
}

TEST(TaskScheduleChipTest, ATapAnywhereInTheTouchAreaRunsTheAction) {
    QmlTestWindow window(QStringLiteral("Quorla.UI"), QStringLiteral("TaskScheduleChip"),
                         chipProperties(QStringLiteral("9"), true, true, false), 44);
    QQuickItem* chip = window.findByIdentifier(kChipIdentifier);
    ASSERT_NE(chip, nullptr);
    QSignalSpy clicks(chip, SIGNAL(clicked()));

    QTest::mouseClick(&window.window(), Qt::LeftButton, {}, QPoint(2, 2));

    EXPECT_EQ(clicks.count(), 1);
    EXPECT_EQ(chip->implicitWidth(), 44);
    EXPECT_EQ(chip->implicitHeight(), 44);
    EXPECT_DOUBLE_EQ(chip->opacity(), 1.0);
    window.snapshot(QStringLiteral("selected"));
}

TEST(TaskScheduleChipTest, ADisabledChipIsDimAndIgnoresTaps) {
    QmlTestWindow window(
        QStringLiteral("Quorla.UI"), QStringLiteral("TaskScheduleChip"),
        chipProperties(QStringLiteral("10 minutes before due"), false, false, false));
    QQuickItem* chip = window.findByIdentifier(kChipIdentifier);
    ASSERT_NE(chip, nullptr);
    QSignalSpy clicks(chip, SIGNAL(clicked()));

    QTest::mouseClick(&window.window(), Qt::LeftButton, {}, QPoint(20, 20));

    EXPECT_EQ(clicks.count(), 0);
    EXPECT_DOUBLE_EQ(chip->opacity(), 0.52);
    window.snapshot(QStringLiteral("disabled"));
}

TEST(TaskScheduleChipTest, OnlyASelectedChipIsAccessiblySelected) {
    QmlTestWindow selected(QStringLiteral("Quorla.UI"), QStringLiteral("TaskScheduleChip"),
                           chipProperties(QStringLiteral("A"), true, true, false));
    QmlTestWindow unselected(QStringLiteral("Quorla.UI"), QStringLiteral("TaskScheduleChip"),
                             chipProperties(QStringLiteral("A"), false, true, false));

    EXPECT_TRUE(accessiblySelected(selected.findByIdentifier(kChipIdentifier)));
    EXPECT_FALSE(accessiblySelected(unselected.findByIdentifier(kChipIdentifier)));
}

TEST(TaskScheduleChipTest, AWrappingLabelGrowsInHeightWhereAFixedOneKeepsItsLine) {
    const QString longLabel = QStringLiteral("A reminder label far longer than the chip is wide");
    QmlTestWindow wrapping(QStringLiteral("Quorla.UI"), QStringLiteral("TaskScheduleChip"),
                           chipProperties(longLabel, false, true, true), 120);
    QmlTestWindow fixed(QStringLiteral("Quorla.UI"), QStringLiteral("TaskScheduleChip"),
                        chipProperties(longLabel, false, true, false), 120);
    QQuickItem* wrappingChip = wrapping.findByIdentifier(kChipIdentifier);
    QQuickItem* fixedChip = fixed.findByIdentifier(kChipIdentifier);
    ASSERT_NE(wrappingChip, nullptr);
    ASSERT_NE(fixedChip, nullptr);

    EXPECT_GT(wrappingChip->implicitHeight(), fixedChip->implicitHeight());
    EXPECT_GT(fixedChip->implicitWidth(), 120);
    wrapping.snapshot(QStringLiteral("wrapping"));
}

}  // namespace
}  // namespace quorla::ui
