/*
 * Checks the room an advertisement takes in the task list screen, from the padding item that wraps
 * it to its place under the tabs, and how the screen resets its keyboard state. The tests load
 * small QML scenes into a window, change a height, a width or the visibility, and read the
 * resulting geometry or properties. The slot tests expect the same 2 above and 8 below as the
 * padding tests, and nothing at all for content without height. The last two tests follow the
 * keyboard observer, first alone and then through the screen model.
 */
#include <gtest/gtest.h>

#include <QQmlComponent>
#include <QQuickItem>

#include <memory>
#include <string>
#include <vector>

#include "Runtime/testing/EventLoopDriving.h"
#include "Runtime/testing/FakeClock.h"
#include "UI/TaskList/TaskListScreenModel.h"
#include "UI/testing/Environment/DisplayScopeWindow.h"
#include "UI/testing/TaskList/TaskListPageRows.h"

namespace quorla::ui {
// A namespace of its own: the names below must not meet other sources of a batch.
namespace advertisement_test {

// The padding's own layout, 2 above and 8 below, over children of the root's heights.
TEST(VisibleContentPaddingTest, RoomAroundTheTallestChildOnlyWhileItHasAHeight) {
    struct Case {
        const char* name;
        int first;
        int second;
        double height;
        double childrenY;
    };
    // Children lie on top of each other, so the tallest counts and not the sum: 30 and 50 give 2 +
    // 50 + 8 = 60. With no height among them the padding goes as well, and the children sit at 0
    // instead of 2.
    const Case cases[] = {
        {"nothing high", 0, 0, 0, 0},
        {"one of 50", 50, 0, 60, 2},
        {"30 and 50 overlapping", 30, 50, 60, 2},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.name);
        testing::DisplayScopeWindow scope;
        scope.show(QStringLiteral("VisibleContentPadding { objectName: \"padding\"; width: 300;"
                                  " topPadding: 2; bottomPadding: 8\n"
                                  "  Rectangle { objectName: \"first\"; implicitWidth: 40;"
                                  " implicitHeight: root.first }\n"
                                  "  Rectangle { objectName: \"second\"; implicitWidth: 90;"
                                  " implicitHeight: root.second } }"),
                   {{QStringLiteral("first"), each.first}, {QStringLiteral("second"), each.second}},
                   320, 120);
        QQuickItem* padding = scope.item(QStringLiteral("padding"));
        EXPECT_EQ(padding->height(), each.height);
        // The implicit width comes from the children, 40 and 90, while the actual width of 300 is
        // set from outside and handed down to both of them.
        EXPECT_EQ(padding->implicitWidth(), 90) << "the widest child";
        for (const char* name : {"first", "second"}) {
            QQuickItem* child = scope.item(QString::fromLatin1(name));
            EXPECT_EQ(child->position(), QPointF(0, each.childrenY)) << name;
            EXPECT_EQ(child->width(), 300) << name;
        }
        // Width is stretched but height is not: the first child keeps its own height even beside a
        // taller one.
        EXPECT_EQ(scope.item(QStringLiteral("first"))->height(), each.first);
    }
}

// The new height is read right after the change, with no frame or loop turn between, so the layout
// must follow at once. Shrinking to 0 has to take the padding away again, not leave 10 behind.
TEST(VisibleContentPaddingTest, AChildThatGrowsOrShrinksLaysThePaddingOutAgain) {
    testing::DisplayScopeWindow scope;
    scope.show(
        QStringLiteral("VisibleContentPadding { objectName: \"padding\"; width: 300;"
                       " topPadding: 2; bottomPadding: 8\n"
                       "  Rectangle { objectName: \"content\"; implicitHeight: 0 } }"));
    QQuickItem* padding = scope.item(QStringLiteral("padding"));
    QQuickItem* content = scope.item(QStringLiteral("content"));
    EXPECT_EQ(padding->height(), 0);

    content->setImplicitHeight(50);
    EXPECT_EQ(padding->height(), 60);
    EXPECT_EQ(content->y(), 2);

    content->setImplicitHeight(0);
    EXPECT_EQ(padding->height(), 0);
    EXPECT_EQ(content->y(), 0);

    // A change of the padding's width must reach its child even while the content has no height.
    padding->setWidth(200);
    EXPECT_EQ(content->width(), 200);
}

// The slot alone, 600 wide, over an advertisement `height` high and an optional region.
class AdvertisementScene {
public:
    // The region is QML source text, put into the scene as an expression; "undefined" leaves the
    // slot without one. The first arg call fills %1 and the second %2, so the region text must not
    // hold a place marker of its own.
    explicit AdvertisementScene(int height, const QString& region = QStringLiteral("undefined")) {
        scope.show(
            QStringLiteral("TaskListAdvertisementPlacement { objectName: \"slot\"; width: 600;"
                           " region: %1\n"
                           "  advertisement: Component { Rectangle { implicitHeight: %2;"
                           " color: \"gold\" } } }")
                .arg(region)
                .arg(height),
            {}, 600, 200);
        // Renders one frame before a test reads positions and sizes.
        scope.window().renderFrame();
    }
    [[nodiscard]] QQuickItem* slot() const { return scope.item(QStringLiteral("slot")); }
    // Looks the item up by the object name it has in the slot; the component written in this scene
    // sets no name itself.
    [[nodiscard]] QQuickItem* advertisement() const {
        return scope.item(QStringLiteral("app-shell-task-list-advertisement"));
    }

    testing::DisplayScopeWindow scope;
};

TEST(TaskListAdvertisementPlacementTest, TheSlotIsTenHigherThanItsAdvertisementOrNothing) {
    AdvertisementScene empty(0);
    // The advertisement is created even when it is 0 high, so the height of 0 comes from the
    // layout and not from a missing item.
    ASSERT_NE(empty.advertisement(), nullptr);
    EXPECT_EQ(empty.slot()->height(), 0);

    AdvertisementScene shown(50);
    ASSERT_NE(shown.advertisement(), nullptr);
    EXPECT_EQ(shown.slot()->height(), 60);
    // Mapping into the slot gives the position over all the items between the two. The 2 above and
    // 8 below make the slot 60 high for an advertisement of 50.
    EXPECT_EQ(shown.advertisement()->mapToItem(shown.slot(), QPointF(0, 0)), QPointF(0, 2));
    EXPECT_EQ(shown.advertisement()->width(), 600);
    EXPECT_EQ(shown.advertisement()->height(), 50);
}

// The region replaces the full width: the advertisement starts at 320 and is 280 wide, which ends
// at 600, the right edge of the slot. The 2 above stay the same.
TEST(TaskListAdvertisementPlacementTest, UnderARegionTheAdvertisementLinesUpWithItsColumn) {
    AdvertisementScene scene(50, QStringLiteral("({ minX: 320, width: 280 })"));
    EXPECT_EQ(scene.advertisement()->mapToItem(scene.slot(), QPointF(0, 0)), QPointF(320, 2));
    EXPECT_EQ(scene.advertisement()->width(), 280);
}

// The screen over one list of three rows, with the advertisement given.
TaskListScreenInputs advertisementScreenInputs(QQmlComponent* advertisement) {
    // Calling this twice with different components gives inputs that differ in the advertisement
    // alone, so a test can add one to a running model.
    TaskListScreenInputs inputs;
    inputs.lists = {{"A", "Home", true}};
    inputs.listPages.emplace(domain::ListId{"A"},
                             testing::listPage(testing::pageRows({"a1", "a2", "a3"})));
    inputs.advertisement = advertisement;
    return inputs;
}

TEST(TaskListAdvertisementPlacementTest, OnTheScreenTheSlotSitsUnderTheTabsAndIsSnapshotted) {
    // Declared before the window, the model is destroyed after it and so outlives the view that
    // refers to it. It starts without an advertisement because the component needs the window's
    // engine, which the test takes once the scene is loaded.
    auto model = std::make_unique<TaskListScreenModel>(advertisementScreenInputs(nullptr),
                                                       std::make_shared<runtime::FakeClock>());
    testing::DisplayScopeWindow scope;
    scope.show(QStringLiteral("TaskListScreenView { anchors.fill: parent; model: root.model\n"
                              "  tabStrip: Component { TaskListTabStrip { model: root.model } }\n"
                              "  page: Component { TaskListPageView {"
                              " model: root.model.pageModel(root.model.shownTab) } } }"),
               {{QStringLiteral("model"), QVariant::fromValue(model.get())}}, 600, 400);
    QQmlComponent advertisement(&scope.window().engine());
    // The source is compiled as a document of its own, so it has to import QtQuick itself.
    advertisement.setData(
        QByteArrayLiteral("import QtQuick\nRectangle { implicitHeight: 50; color: \"gold\" }"),
        QUrl());
    // Hands over the advertisement while the screen is already shown, so the slot has to fill
    // itself from a change of the inputs.
    model->setInputs(advertisementScreenInputs(&advertisement));
    scope.window().renderFrame();

    QQuickItem* shown = scope.item(QStringLiteral("app-shell-task-list-advertisement"));
    ASSERT_NE(shown, nullptr);
    QQuickItem* tabs = scope.item(QStringLiteral("app-shell-task-list-tasks-tabs"));
    // Scene coordinates make the two items comparable although they sit in different parts of the
    // tree. The advertisement begins 2 below the bottom edge of the tabs, which is the padding
    // above it.
    EXPECT_EQ(shown->mapToScene(QPointF(0, 0)).y(),
              tabs->mapToScene(QPointF(0, 0)).y() + tabs->height() + 2);
    EXPECT_TRUE(model->advertisementVisible());
    scope.snapshotEachLook(QStringLiteral("advertisement-slot"));
}

// The observer reports false once when it is created in a visible parent and once more when the
// parent is shown again. Hiding adds no entry, so the list grows from one to two over a full
// round.
TEST(TaskListKeyboardObserverTest, ItReportsNoKeyboardEachTimeItIsShownAndNothingElse) {
    testing::DisplayScopeWindow scope;
    scope.show(
        QStringLiteral("Item { objectName: \"holder\"; property var reports: []\n"
                       "  TaskListKeyboardObserver {\n"
                       "    onChange: shown => parent.reports = parent.reports.concat("
                       "[shown]) } }"));
    QQuickItem* holder = scope.item(QStringLiteral("holder"));
    // Reads the property anew at each call, since the handler assigns a new list for every report.
    const auto reports = [&] { return holder->property("reports").toList(); };
    EXPECT_EQ(reports(), QVariantList{false});

    holder->setVisible(false);
    EXPECT_EQ(reports(), QVariantList{false}) << "going says nothing";
    holder->setVisible(true);
    EXPECT_EQ(reports(), (QVariantList{false, false}));
}

TEST(TaskListKeyboardObserverTest, AfterTheScreenAppearsNoKeyboardIsVisibleWhateverItWas) {
    auto model = std::make_unique<TaskListScreenModel>(advertisementScreenInputs(nullptr),
                                                       std::make_shared<runtime::FakeClock>());
    // Set before the screen exists, so the false read after loading must come from the screen's
    // appearance and not from a starting value.
    model->setKeyboardVisible(true);
    testing::DisplayScopeWindow scope;
    scope.show(QStringLiteral("TaskListScreenView { anchors.fill: parent; model: root.model }"),
               {{QStringLiteral("model"), QVariant::fromValue(model.get())}}, 600, 400);
    EXPECT_FALSE(model->keyboardVisible());

    // Sets the state again because the first appearance has already cleared it. Hiding and showing
    // the same screen must reset it a second time, without the view being created anew.
    model->setKeyboardVisible(true);
    QQuickItem* screen = scope.item(QStringLiteral("app-shell-task-list-screen"));
    screen->setVisible(false);
    screen->setVisible(true);
    EXPECT_FALSE(model->keyboardVisible());
}

}  // namespace advertisement_test
}  // namespace quorla::ui
