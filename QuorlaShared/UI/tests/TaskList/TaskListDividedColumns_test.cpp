/*
 * Exercises the paging of task list tabs over one or two column regions that stand side by side,
 * first on the model alone and then on the QML view in a window. DividedHost owns a model and logs
 * its two signals as strings; DividedScene draws that model, drags with the mouse and reads back
 * which columns are on screen. A page spans the columns of all regions together, so a single page
 * start decides what each region shows. The model has no page start until it has appeared: the
 * model tests call appeared() themselves, the scene tests get it by showing the view.
 */
#include <gtest/gtest.h>

#include <QQuickItem>
#include <QtTest/QTest>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "Runtime/testing/EventLoopDriving.h"
#include "UI/TaskList/TaskListDividedColumnsModel.h"
#include "UI/testing/Environment/DisplayScopeWindow.h"

namespace quorla::ui {
// A namespace of its own: the names below must not meet other sources of a batch.
namespace divided_columns_test {

using runtime::runUntil;

// Region 0 of `first` columns and region 1 of `second`, columns 320 wide and 8 apart, a division
// 16 wide between them.
app_logic::TaskListDividedColumnLayout dividedLayout(std::int64_t first, std::int64_t second) {
    // Gaps lie only between columns: 2 columns take 2 * 320 + 1 * 8 = 648. A count of 0 would give
    // -8, so region 1 is built only when it has columns.
    const auto regionWidth = [](std::int64_t count) {
        return static_cast<double>(count) * 320 + static_cast<double>(count - 1) * 8;
    };
    app_logic::TaskListDividedColumnLayout layout;
    layout.spacing = 8;
    layout.regions.push_back({.minX = 0, .width = regionWidth(first), .columns = {first, 320}});
    // With 1 and 2 columns, region 1 starts at 320 + 16 = 336 and ends at 336 + 648 = 984.
    if (second > 0) {
        layout.regions.push_back({.minX = regionWidth(first) + 16,
                                  .width = regionWidth(second),
                                  .columns = {second, 320}});
    }
    return layout;
}

// The ids are the positions, so list:4 is item 4 and tab names can be checked directly against
// page starts.
std::vector<TaskListTab> dividedTabs(int count) {
    std::vector<TaskListTab> tabs;
    for (int index = 0; index < count; ++index) {
        tabs.push_back(TaskListTab::list(std::to_string(index)));
    }
    return tabs;
}

// The model with every report kept: "region 0", "swipe list:1".
class DividedHost {
public:
    // The selected number is not checked against tabCount; a number outside the tabs gives a
    // selection that matches none of them.
    DividedHost(app_logic::TaskListDividedColumnLayout layout, int tabCount, int selected) {
        model.setLayout(std::move(layout));
        model.setTabs(dividedTabs(tabCount));
        model.setSelectedTab(TaskListTab::list(std::to_string(selected)));
        // Connected after the setters, so anything emitted during setup stays out of reports. The
        // lambdas hold this, so the host must stay where it was built.
        QObject::connect(
            &model, &TaskListDividedColumnsModel::selectedRegionChange,
            [this](int region) { reports.push_back("region " + std::to_string(region)); });
        QObject::connect(
            &model, &TaskListDividedColumnsModel::swipeToTab,
            [this](const QString& tab) { reports.push_back("swipe " + tab.toStdString()); });
    }

    TaskListDividedColumnsModel model;
    std::vector<std::string> reports;
};

TEST(TaskListDividedColumnsModelTest, PagesAlignSoThatTheSelectedTabStartsOne) {
    struct Case {
        const char* name;
        std::int64_t first;
        std::int64_t second;
        int tabs;
        int selected;
        QVariantList starts;
        QStringList leadingPage;
    };
    // A page start is the item index of the page's first column, and starts lie one page of
    // columns apart, counted from the selected tab. With 7 tabs, 3 columns and tab 4 they are 4, 4
    // - 3 = 1 and 1 - 3 = -2, where items -2 and -1 are blanks before tab 0. In the last row tab 9
    // does not exist, so pages count from 0 and the page at 6 has two places past the last tab.
    const Case cases[] = {
        {"7 tabs, 1 | 2 columns, tab 4", 1, 2, 7, 4, {-2, 1, 4}, {"list:4"}},
        {"5 tabs, one region of 3, tab 2", 3, 0, 5, 2, {-1, 2}, {"list:2", "list:3", "list:4"}},
        {"a selected tab among none: item 0", 1, 2, 7, 9, {0, 3, 6}, {"list:0"}},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.name);
        DividedHost host(dividedLayout(each.first, each.second), each.tabs, each.selected);
        EXPECT_FALSE(host.model.pageStartValue().isValid()) << "no page before it appears";
        host.model.appeared();
        EXPECT_EQ(host.model.pageStartList(), each.starts);
        // value() throws when there is no page start, so this line depends on appeared() having
        // run.
        EXPECT_EQ(host.model.pageSlots(host.model.pageStart().value(), 0), each.leadingPage);
    }

    DividedHost host(dividedLayout(1, 2), 7, 4);
    host.model.appeared();
    // Region 1 continues where region 0 ends: the page at 4 gives item 4 to region 0 and items 5
    // and 6 to region 1.
    EXPECT_EQ(host.model.pageSlots(4, 1), (QStringList{"list:5", "list:6"}));
    // Items -1 and 0: an index before the first tab gives an empty string, which keeps list:0 in
    // the second column.
    EXPECT_EQ(host.model.pageSlots(-2, 1), (QStringList{"", "list:0"}));
    EXPECT_EQ(host.model.regionGap(), 16);
}

TEST(TaskListDividedColumnsModelTest, ReportsFollowTheAnchoringThePageStartAndTheSwipes) {
    DividedHost host(dividedLayout(1, 2), 7, 4);
    host.model.setScrollRequest(QUuid::createUuid());
    EXPECT_TRUE(host.reports.empty()) << "nothing runs before the view appears";

    host.model.appeared();
    // Once by the anchoring, once by the page start it moved.
    EXPECT_EQ(host.reports, (std::vector<std::string>{"region 0", "region 0"}));

    host.reports.clear();
    // The page at 1 holds items 1 to 3, and the swipe names the tab in region 0. It does not
    // change the selection, so the later steps still align on tab 4.
    host.model.scrolledTo(1);
    host.model.swipeEnded();
    EXPECT_EQ(host.reports, std::vector<std::string>{"swipe list:1"}) << "tab 4 is off the page";

    host.reports.clear();
    // Region 0 now stands on item -2, a blank, so the swipe has no tab to name although region 1
    // shows list:0.
    host.model.scrolledTo(-2);
    host.model.swipeEnded();
    EXPECT_TRUE(host.reports.empty()) << "region 0 holds no tab on the first page";

    // A fresh id makes a new request, which brings the page back from -2 to the selected tab and
    // gives the same two reports as appearing did.
    host.model.setScrollRequest(QUuid::createUuid());
    EXPECT_EQ(host.model.pageStart(), 4);
    EXPECT_EQ(host.reports, (std::vector<std::string>{"region 0", "region 0"}));

    host.reports.clear();
    // A page now has 4 columns, so the starts are 4 and 4 - 4 = 0. The current start does not
    // move, which leaves only the report of the anchoring.
    host.model.setLayout(dividedLayout(2, 2));
    EXPECT_EQ(host.model.pageStartList(), (QVariantList{0, 4}));
    EXPECT_EQ(host.model.pageSlots(4, 0), (QStringList{"list:4", "list:5"}));
    EXPECT_EQ(host.reports, std::vector<std::string>{"region 0"}) << "the page start stays 4";

    host.reports.clear();
    host.model.setTabs({});
    EXPECT_TRUE(host.model.pageStartList().isEmpty());
    host.model.swipeEnded();
    EXPECT_TRUE(host.reports.empty()) << "no tabs, nothing to report";
}

// The view alone over `host`, its regions 320 | 16 | 648 wide.
class DividedScene {
public:
    // The scene holds a pointer to the host's model, so the host must outlive it; the tests
    // declare the host first. The width 984 is 320 + 16 + 648, and a layout of 2 and 1 columns
    // adds up to the same.
    explicit DividedScene(DividedHost& host) {
        scope.show(
            QStringLiteral(
                "TaskListDividedColumns { anchors.fill: parent; model: root.model\n"
                "  column: Component { Rectangle { property string tab\n"
                "    property real columnWidth\n"
                "    objectName: \"column-\" + tab; width: columnWidth; height: 200\n"
                "    color: Env.theme.surface.default; border.color: Env.theme.border.default\n"
                "    Text { anchors.centerIn: parent; text: parent.tab\n"
                "      color: Env.theme.text.primary; font: Env.theme.fonts.body } } } }"),
            {{QStringLiteral("model"), QVariant::fromValue(&host.model)}}, 984, 300);
        settle();
    }

    // The loop runs work queued by the first frame, and the second frame draws its outcome;
    // positions read after one frame could predate that work.
    void settle() {
        scope.window().renderFrame();
        runtime::runUntilIdle();
        scope.window().renderFrame();
    }
    // The tabs whose columns lie within [left, right) of the window, leading first.
    [[nodiscard]] std::vector<std::string> shown(double left, double right) const {
        std::vector<std::pair<double, std::string>> found;
        collect(scope.window().root(), left, right, found);
        // Pairs compare by x first, so the result is in screen order whatever the order of the
        // item tree.
        std::ranges::sort(found);
        std::vector<std::string> tabs;
        for (const auto& [x, tab] : found) {
            tabs.push_back(tab);
        }
        return tabs;
    }
    // These bounds fit a layout of 1 and 2 columns; for another layout, call shown() with that
    // region's edges.
    [[nodiscard]] std::vector<std::string> region0() const { return shown(0, 320); }
    [[nodiscard]] std::vector<std::string> region1() const { return shown(336, 984); }
    // A drag by `dx` across region 0 or 1, resting before the release.
    void drag(int region, int dx) {
        QQuickWindow* window = &scope.window().window();
        // 160 and 660 are the middles of 0 to 320 and of 336 to 984.
        const QPoint start(region == 0 ? 160 : 660, 150);
        QTest::mousePress(window, Qt::LeftButton, {}, start);
        for (int step = 1; step <= 20; ++step) {
            QTest::mouseMove(window, start + QPoint(dx * step / 20, 0), 10);
        }
        // Step 20 already reached this point, so the pointer stands still for 200 ms. Without that
        // rest the release could carry the drag's speed and flick the view further.
        QTest::mouseMove(window, start + QPoint(dx, 0), 200);
        QTest::mouseRelease(window, Qt::LeftButton, {}, start + QPoint(dx, 0), 10);
    }
    // Every region's view at rest.
    [[nodiscard]] bool atRest() const { return !anyMoving(scope.window().root()); }

    testing::DisplayScopeWindow scope;

private:
    static void collect(QQuickItem* item, double left, double right,
                        std::vector<std::pair<double, std::string>>& found) {
        const QString name = item->objectName();
        if (item->isVisible() && name.startsWith(QStringLiteral("column-"))) {
            const double x = item->mapToScene(QPointF(0, 0)).x();
            // Only whole columns count: in region 0, a column at x 8 would end at 328, past 320,
            // and is left out, so a half-scrolled page does not pass for a settled one.
            if (x >= left && x + item->width() <= right) {
                found.emplace_back(x, name.mid(7).toStdString());
            }
        }
        for (QQuickItem* child : item->childItems()) {
            collect(child, left, right, found);
        }
    }
    static bool anyMoving(QQuickItem* item) {
        // An item without a moving property gives an invalid variant, which reads as false, so
        // each item can be asked whatever its type.
        if (item->property("moving").toBool()) {
            return true;
        }
        return std::ranges::any_of(item->childItems(), anyMoving);
    }
};

TEST(TaskListDividedColumnsTest, TheRegionsPageTogetherAndASwipeReportsTheTabItRestsOn) {
    DividedHost host(dividedLayout(1, 2), 7, 4);
    DividedScene scene(host);
    EXPECT_EQ(scene.region0(), std::vector<std::string>{"list:4"});
    EXPECT_EQ(scene.region1(), (std::vector<std::string>{"list:5", "list:6"}));
    EXPECT_EQ(host.reports, (std::vector<std::string>{"region 0", "region 0"}));
    scene.scope.snapshotEachLook(QStringLiteral("divided-columns"));

    host.reports.clear();
    scene.drag(0, 250);
    // atRest() alone could already hold before the view starts to settle, so the wait also asks
    // for the report.
    ASSERT_TRUE(runUntil([&] { return scene.atRest() && !host.reports.empty(); }));
    scene.settle();
    EXPECT_EQ(host.reports, std::vector<std::string>{"swipe list:1"}) << "no region for tab 4";
    EXPECT_EQ(scene.region0(), std::vector<std::string>{"list:1"});
    EXPECT_EQ(scene.region1(), (std::vector<std::string>{"list:2", "list:3"}))
        << "region 1 follows";

    host.reports.clear();
    scene.drag(1, 250);
    // No report is due on this page, so the wait watches the page start instead: 1 - 3 = -2.
    ASSERT_TRUE(runUntil([&] { return scene.atRest() && host.model.pageStart() == -2; }));
    scene.settle();
    EXPECT_TRUE(host.reports.empty()) << "the first page holds no tab in region 0";
    EXPECT_EQ(scene.region0(), std::vector<std::string>{});
    EXPECT_EQ(scene.region1(), std::vector<std::string>{"list:0"});

    host.model.setScrollRequest(QUuid::createUuid());
    scene.settle();
    EXPECT_EQ(scene.region0(), std::vector<std::string>{"list:4"});
    EXPECT_EQ(scene.region1(), (std::vector<std::string>{"list:5", "list:6"}));
    EXPECT_EQ(host.reports, (std::vector<std::string>{"region 0", "region 0"}));
}

TEST(TaskListDividedColumnsTest, ColumnsOfARegionStandTheSpacingApartAndRegionsTheDivision) {
    // Pages of 3 aligned on tab 2 put items 2 and 3 in region 0 and item 4 in region 1.
    DividedHost host(dividedLayout(2, 1), 6, 2);
    DividedScene scene(host);
    const std::vector<std::string> first = scene.shown(0, 648);
    // Stops the test before left() dereferences a column that is not there.
    ASSERT_EQ(first, (std::vector<std::string>{"list:2", "list:3"}));
    const auto left = [&](const char* tab) {
        return scene.scope.item(QStringLiteral("column-") + QString::fromLatin1(tab))
            ->mapToScene(QPointF(0, 0))
            .x();
    };
    // One column and one gap: 320 + 8.
    EXPECT_EQ(left("list:3") - left("list:2"), 328);
    EXPECT_EQ(left("list:4"), 648 + 16);
}

}  // namespace divided_columns_test
}  // namespace quorla::ui
