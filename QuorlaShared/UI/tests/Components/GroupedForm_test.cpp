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
    EXPECT_GT(second->y(), first->y() + first->height() - 1);
    EXPECT_EQ(first->width(), 320 - 2 * 16);
    QQuickItem* toggle = scope.item(QStringLiteral("toggle"));
    ASSERT_NE(toggle, nullptr);
    EXPECT_EQ(toggle->parentItem()->parentItem()->property("color").value<QColor>(),
              themeColor(toggle, "surface.default"));
    scope.snapshotEachLook(QStringLiteral("form"));
}

TEST(UIFullScreenCoverTest, FollowsItsFlagAndOffersNoDismissOfItsOwn) {
    testing::DisplayScopeWindow scope;
    scope.show(QStringLiteral("Item { anchors.fill: parent; UIFullScreenCover { "
                              "objectName: \"cover\"; isPresented: root.presented; "
                              "Text { objectName: \"cover-text\"; text: \"Welcome\" } } }"),
               {{QStringLiteral("presented"), false}}, 320, 240);
    QObject* cover = scope.window().root()->findChild<QObject*>(QStringLiteral("cover"));
    ASSERT_NE(cover, nullptr);
    EXPECT_FALSE(cover->property("visible").toBool());

    scope.window().root()->setProperty("presented", true);
    EXPECT_TRUE(cover->property("visible").toBool());
    scope.window().pressKey(Qt::Key_Escape);
    EXPECT_TRUE(cover->property("visible").toBool());
    EXPECT_EQ(cover->property("width").toDouble(), 320);

    scope.window().root()->setProperty("presented", false);
    EXPECT_FALSE(cover->property("visible").toBool());
}

}  // namespace
}  // namespace quorla::ui
