/*
 * Loads small QML scenes into a window of 320 by 240 and reads the laid-out items back by object
 * name. The grouped form is checked for its margins, its section order, its row colour, its
 * optional title and its scrolling after the keyboard focus. The full-screen cover is checked
 * against the flag its caller owns. Positions are compared in pixels, so the window size and the
 * 16 pixel margin are part of what the tests expect.
 */
#include <gtest/gtest.h>

#include <QQuickItem>

#include "UI/testing/ComponentChecks.h"
#include "UI/testing/Environment/DisplayScopeWindow.h"

namespace quorla::ui {
namespace {

using testing::themeColor;

TEST(UIGroupedFormTest, StacksItsSectionsOnTheCanvasWithTheirRowsOnTheSurface) {
    testing::DisplayScopeWindow scope;
    scope.show(QStringLiteral("UIGroupedForm { anchors.fill: parent; "
                              "UIFormSection { objectName: \"first\"; header: \"Display\"; "
                              "UIToggle { objectName: \"toggle\"; text: \"Completed tasks\" } } "
                              "UIFormSection { objectName: \"second\"; "
                              "UIToggle { text: \"Reminders\" } } }"),
               {}, 320, 240);
    QQuickItem* first = scope.item(QStringLiteral("first"));
    QQuickItem* second = scope.item(QStringLiteral("second"));
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    // The second section must start below the first. The 1 leaves room for rounding: an overlap of
    // less than a pixel still passes.
    EXPECT_GT(second->y(), first->y() + first->height() - 1);
    // The form fills the window and keeps 16 pixels free on either side, so a section is 320 - 32
    // = 288 wide.
    EXPECT_EQ(first->width(), 320 - 2 * 16);
    QQuickItem* toggle = scope.item(QStringLiteral("toggle"));
    ASSERT_NE(toggle, nullptr);
    // The colour is read two parents above the toggle, on the item that paints the surface behind
    // the rows. Another item nested in between would make this read the wrong one.
    EXPECT_EQ(toggle->parentItem()->parentItem()->property("color").value<QColor>(),
              themeColor(toggle, "surface.default"));
    scope.snapshotEachLook(QStringLiteral("form"));
}

// Tab down a form taller than its window and back up: each focused control is scrolled into
// view, as far down as the last and back to the top.
TEST(UIGroupedFormTest, ScrollsTheFocusedControlIntoView) {
    testing::DisplayScopeWindow scope;
    scope.show(QStringLiteral("UIGroupedForm { objectName: \"form\"; anchors.fill: parent; "
                              "UIFormSection { Repeater { model: 12; UITextButton { "
                              "required property int index; objectName: \"row\" + index; "
                              "Layout.fillWidth: true; text: \"Row \" + index } } } }"),
               {}, 320, 240);
    QQuickItem* form = scope.item(QStringLiteral("form"));
    ASSERT_NE(form, nullptr);
    // With content more than twice as tall as the form, the last rows cannot be in view without
    // scrolling. A shorter form would pass the checks below without moving.
    ASSERT_GT(form->property("contentHeight").toDouble(), 2 * form->height());
    // Maps the row into the form's own coordinates, which stay put while the content scrolls. In a
    // form 240 high, a row from 230 to 274 counts as not shown, as does one whose top is at -4.
    const auto shownWhole = [&](QQuickItem* item) {
        const QRectF area = item->mapRectToItem(form, QRectF(0, 0, item->width(), item->height()));
        return area.top() >= 0 && area.bottom() <= form->height();
    };
    // The walk starts on row 0, so the loop down begins at 1 and ends with the focus on row 11;
    // the loop back therefore begins at 10.
    scope.item(QStringLiteral("row0"))->forceActiveFocus(Qt::TabFocusReason);
    for (int index = 1; index < 12; ++index) {
        SCOPED_TRACE(index);
        scope.window().pressKey(Qt::Key_Tab);
        QQuickItem* row = scope.item(QStringLiteral("row%1").arg(index));
        ASSERT_TRUE(row->hasActiveFocus());
        EXPECT_TRUE(shownWhole(row));
    }
    EXPECT_GT(form->property("contentY").toDouble(), 0);
    for (int index = 10; index >= 0; --index) {
        SCOPED_TRACE(index);
        scope.window().pressKey(Qt::Key_Backtab, Qt::ShiftModifier);
        QQuickItem* row = scope.item(QStringLiteral("row%1").arg(index));
        ASSERT_TRUE(row->hasActiveFocus());
        EXPECT_TRUE(shownWhole(row));
    }
}

TEST(UIGroupedFormTest, ShowsItsTitleAboveItsSectionsOnlyWhenItHasOne) {
    for (const QString& title : {QStringLiteral("Theme"), QString()}) {
        SCOPED_TRACE(title.toStdString());
        testing::DisplayScopeWindow scope;
        scope.show(QStringLiteral("UIGroupedForm { anchors.fill: parent; title: root.formTitle; "
                                  "UIFormSection { objectName: \"first\"; "
                                  "UIToggle { text: \"Reminders\" } } }"),
                   {{QStringLiteral("formTitle"), title}}, 320, 240);
        // The heading item is there with and without a title. Without one it is hidden, so the
        // lookup must succeed in both rounds.
        QQuickItem* heading = scope.item(QStringLiteral("app-shell-screen-heading"));
        QQuickItem* first = scope.item(QStringLiteral("first"));
        ASSERT_NE(heading, nullptr);
        ASSERT_NE(first, nullptr);
        if (title.isEmpty()) {
            EXPECT_FALSE(heading->isVisible());
            // A hidden heading takes up no room: the first section moves up to the top margin of
            // 16.
            EXPECT_EQ(first->mapToScene(QPointF(0, 0)).y(), 16);
        } else {
            EXPECT_TRUE(heading->isVisible());
            EXPECT_EQ(heading->property("text").toString(), title);
            EXPECT_EQ(heading->mapToScene(QPointF(0, 0)).y(), 16);
            // The gap is measured from the bottom of the heading. A heading 30 high would end at
            // 46, and the section could start at 62 or lower.
            EXPECT_GE(first->mapToScene(QPointF(0, 0)).y(),
                      heading->mapToScene(QPointF(0, heading->height())).y() + 16);
            scope.snapshotEachLook(QStringLiteral("form-titled"));
        }
    }
}

TEST(UIFullScreenCoverTest, FollowsItsFlagAndOffersNoDismissOfItsOwn) {
    testing::DisplayScopeWindow scope;
    scope.show(QStringLiteral("Item { anchors.fill: parent; UIFullScreenCover { "
                              "objectName: \"cover\"; isPresented: root.presented; "
                              "Text { objectName: \"cover-text\"; text: \"Welcome\" } } }"),
               {{QStringLiteral("presented"), false}}, 320, 240);
    // Looked up as a QObject from the root, because `scope.item` hands back only QQuickItems.
    QObject* cover = scope.window().root()->findChild<QObject*>(QStringLiteral("cover"));
    ASSERT_NE(cover, nullptr);
    EXPECT_FALSE(cover->property("visible").toBool());

    scope.window().root()->setProperty("presented", true);
    EXPECT_TRUE(cover->property("visible").toBool());
    // Escape must leave the cover open, since the flag is still true and nothing but the flag may
    // close it.
    scope.window().pressKey(Qt::Key_Escape);
    EXPECT_TRUE(cover->property("visible").toBool());
    EXPECT_EQ(cover->property("width").toDouble(), 320);

    // The property is read straight after the flag changes, with no wait in between, so the cover
    // has to hide at once.
    scope.window().root()->setProperty("presented", false);
    EXPECT_FALSE(cover->property("visible").toBool());
}

}  // namespace
}  // namespace quorla::ui
