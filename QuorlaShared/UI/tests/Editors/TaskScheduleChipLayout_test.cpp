/*
 * Checks how the chip layout places its children in lines, wraps them at its width and reports its
 * own implicit size. Most tests build items in C++ and call layoutChildren() themselves, after
 * setting widths and spacing, so positions can be read at once. The right-to-left test loads a QML
 * scene instead and waits for the event loop to reach the expected positions.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include <QPointF>
#include <QQuickItem>

#include "Runtime/testing/EventLoopDriving.h"
#include "UI/Editors/TaskScheduleChipLayout.h"
#include "UI/testing/Environment/DisplayScopeWindow.h"

namespace quorla::ui {
namespace {

// A chip whose height grows as its width shrinks below its one-line width, like a wrapping label.
class WrappingChip : public QQuickItem {
public:
    WrappingChip(qreal lineWidth, qreal lineHeight, QQuickItem* parent)
        : QQuickItem(parent), lineHeight_(lineHeight) {
        // The class declares no property of this name, so Qt stores it as a dynamic one that can
        // be looked up by name.
        setProperty("wrapsLabel", true);
        setImplicitWidth(lineWidth);
        setImplicitHeight(lineHeight);
    }

protected:
    // Setting the implicit width resizes an item that has no explicit width, so this can already
    // run inside the constructor; lineHeight_ is ready by then because the initialiser list sets
    // it. At width 300 against an implicit 400 it counts two lines, and a height of 30 becomes 60.
    void geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry) override {
        QQuickItem::geometryChange(newGeometry, oldGeometry);
        const int lines = newGeometry.width() < implicitWidth() ? 2 : 1;
        setImplicitHeight(lineHeight_ * lines);
    }

private:
    qreal lineHeight_;
};

QQuickItem* chip(QQuickItem* layout, qreal width, qreal height) {
    // The layout becomes both the visual parent and the owner, so the item is deleted with it.
    auto* item = new QQuickItem(layout);
    item->setImplicitWidth(width);
    item->setImplicitHeight(height);
    return item;
}

TEST(TaskScheduleChipLayoutTest, PlacesChildrenTopLeadingOnTheLinesOfItsWidth) {
    TaskScheduleChipLayout layout;
    layout.setSpacing(8);
    std::vector<QQuickItem*> chips = {chip(&layout, 100, 44), chip(&layout, 100, 30),
                                      chip(&layout, 100, 44)};

    // No width is set yet, so the chips share one line: the third starts at 2 × (100 + 8) = 216
    // and the line ends at 316.
    layout.layoutChildren();
    EXPECT_EQ(chips[2]->position(), QPointF(216, 0));
    EXPECT_EQ(layout.implicitWidth(), 316);
    EXPECT_EQ(layout.implicitHeight(), 44);

    // One less than the 316 the line needs, so the third chip wraps to y = 44 + 8 = 52 and the
    // height becomes 96. The implicit width stays that of the unwrapped line.
    layout.setWidth(315);
    layout.layoutChildren();
    EXPECT_EQ(chips[1]->position(), QPointF(108, 0));
    EXPECT_EQ(chips[1]->height(), 30);
    EXPECT_EQ(chips[2]->position(), QPointF(0, 52));
    EXPECT_EQ(layout.implicitWidth(), 316);
    EXPECT_EQ(layout.implicitHeight(), 96);
}

TEST(TaskScheduleChipLayoutTest, SkipsHiddenAndEmptyChildren) {
    TaskScheduleChipLayout layout;
    layout.setSpacing(8);
    QQuickItem* first = chip(&layout, 100, 44);
    QQuickItem* hidden = chip(&layout, 100, 44);
    hidden->setVisible(false);
    // A chip without size adds no spacing either, nor does the hidden one: the last chip starts at
    // 100 + 8 = 108.
    chip(&layout, 0, 0);
    QQuickItem* last = chip(&layout, 50, 44);

    layout.layoutChildren();

    EXPECT_EQ(first->position(), QPointF(0, 0));
    EXPECT_EQ(last->position(), QPointF(108, 0));
    EXPECT_EQ(layout.implicitWidth(), 158);
}

TEST(TaskScheduleChipLayoutTest, AWrappingChipTakesTheOfferedWidthAndGrowsInHeight) {
    TaskScheduleChipLayout layout;
    layout.setSpacing(8);
    auto* wrapping = new WrappingChip(400, 30, &layout);
    QQuickItem* fixed = chip(&layout, 400, 30);
    // Narrower than both chips. The wrapping one shrinks to 300 and grows to 60, so the next line
    // starts at 68; the fixed one keeps its 400 and runs past the edge.
    layout.setWidth(300);

    layout.layoutChildren();

    EXPECT_EQ(wrapping->width(), 300);
    EXPECT_EQ(wrapping->height(), 60);
    EXPECT_EQ(fixed->position(), QPointF(0, 68));
    EXPECT_EQ(fixed->width(), 400);
    EXPECT_EQ(layout.implicitHeight(), 98);
}

TEST(TaskScheduleChipLayoutTest, NoChildrenMeasureNothing) {
    TaskScheduleChipLayout layout;
    layout.setWidth(200);

    layout.layoutChildren();

    EXPECT_EQ(layout.implicitWidth(), 0);
    EXPECT_EQ(layout.implicitHeight(), 0);
}

// Right to left a line starts at the trailing edge and wraps below, as the text reads.
TEST(TaskScheduleChipLayoutTest, RightToLeftEachLineStartsAtTheRightEdge) {
    testing::DisplayScopeWindow scope;
    // Arabic is set before the scene is shown, so its first layout already runs right to left.
    scope.store().setLocalePreference(DisplayLocalePreference::app(l10n::AppLocale::ar));
    scope.show(QStringLiteral(
                   "TaskScheduleChipLayout { objectName: \"chips\"; width: 315; spacing: 8\n"
                   "  Rectangle { objectName: \"a\"; implicitWidth: 100; implicitHeight: 44 }\n"
                   "  Rectangle { objectName: \"b\"; implicitWidth: 100; implicitHeight: 30 }\n"
                   "  Rectangle { objectName: \"c\"; implicitWidth: 100; implicitHeight: 44 } }"),
               {}, 315, 120);
    QQuickItem* last = scope.item(QStringLiteral("c"));
    // Nothing calls layoutChildren() here, so the test waits for it. A line starts at 315 - 100 =
    // 215, and the second chip sits at 215 - 8 - 100 = 107.
    ASSERT_TRUE(runtime::runUntil([&] { return last->position() == QPointF(215, 52); }))
        << last->x() << ", " << last->y();
    EXPECT_EQ(scope.item(QStringLiteral("a"))->position(), QPointF(215, 0));
    EXPECT_EQ(scope.item(QStringLiteral("b"))->position(), QPointF(107, 0));

    // The scene stays loaded, so the change of language alone must turn the lines round.
    scope.store().setLocalePreference(DisplayLocalePreference::app(l10n::AppLocale::en));
    ASSERT_TRUE(runtime::runUntil([&] { return last->position() == QPointF(0, 52); }))
        << "back to left to right";
    EXPECT_EQ(scope.item(QStringLiteral("b"))->position(), QPointF(108, 0));
}

}  // namespace
}  // namespace quorla::ui
