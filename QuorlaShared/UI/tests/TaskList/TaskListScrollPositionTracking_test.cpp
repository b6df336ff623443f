/*
 * Checks that a task list page opens at its remembered task, reports the row at its top, and stays
 * silent while hidden. Rows give their frames to the page's tracker, which finds the first visible
 * task; the page's tracking signals it, and the fixture writes it to a real store from which the
 * next page is opened. Reports arrive through the event loop, so tests wait for a condition before
 * they compare. The later tests leave the store out and look at the held task IDs and the row
 * frames directly.
 */
#include "UI/TaskList/TaskListScrollPositionTracking.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <QCoreApplication>
#include <QQuickItem>
#include <QSignalSpy>
#include <QStringList>

#include <gtest/gtest.h>

#include "AppComposition/testing/TaskListStoreHarness.h"
#include "AppComposition/testing/TaskListStoreTesting.h"
#include "AppLogic/testing/AccountData/AccountDataFixtures.h"
#include "Runtime/testing/EventLoopDriving.h"
#include "UI/Environment/Env.h"
#include "UI/testing/TaskList/TrackedTaskPage.h"

namespace quorla::ui {
// A namespace of its own: the names below must not meet other sources of a batch.
namespace scroll_position_tracking_test {

using app_composition::TaskListStore;
using app_composition::testing::TaskListStoreHarness;
using app_logic::testing::listOf;
using app_logic::testing::readyState;
using Reports = std::vector<QString>;
using testing::kTrackedRowHeight;
using testing::numberedTaskIDs;
using testing::TrackedTaskPage;

const app_logic::TaskListRoute::Selection kListL1 = app_logic::TaskListRoute::List{"L1"};

// The real task list store of a ready workspace "w1" with the lists L1 and L2.
class StoredPagesTest : public ::testing::Test {
protected:
    StoredPagesTest() {
        app_composition::testing::TaskListStoreTesting::reconcileListPages(*store);
    }
    // The body runs before the members are destroyed, so offloaded work ends while the store and
    // harness still exist.
    ~StoredPagesTest() override { runtime::finishOffloadedWork(); }

    // What the store remembers for L1; "" for nothing.
    [[nodiscard]] QString rememberedForL1() const {
        // A lookup with find, because a list without a remembered task has no entry.
        const auto found = store->firstVisibleTaskIDs().find(kListL1);
        return found != store->firstVisibleTaskIDs().end()
                   ? QString::fromStdString(found->second.value)
                   : QString();
    }

    // L1's page as the screen's host builds it: remembered task from the store, reports to it
    // with the page's list and the workspace on screen.
    std::unique_ptr<TrackedTaskPage> openL1(int taskCount, bool shown = true) {
        // The remembered task is read once, here, so a test has to call remember() before it opens
        // the page.
        auto page =
            std::make_unique<TrackedTaskPage>(numberedTaskIDs(taskCount), rememberedForL1(), shown);
        QObject::connect(page->tracking(), &TaskListScrollPositionTracking::firstVisibleTaskChanged,
                         [this](const QString& taskID) {
                             // List and workspace are fixed, so this connection suits pages of L1
                             // only.
                             store->rememberFirstVisibleTask(domain::TaskId{taskID.toStdString()},
                                                             kListL1, domain::WorkspaceId{"w1"});
                         });
        return page;
    }
    void remember(const char* taskID) {
        store->rememberFirstVisibleTask(domain::TaskId{taskID}, kListL1, domain::WorkspaceId{"w1"});
    }

    TaskListStoreHarness harness{readyState("u", "w1", {listOf("L1", "a"), listOf("L2", "b")})};
    // Declared after the harness that makes it, and therefore destroyed before it.
    std::unique_ptr<TaskListStore> store = harness.makeStore();
};

// In scene coordinates, to compare with a row's top: the two are equal when that row sits exactly
// at the top of the list.
double viewportTop(const TrackedTaskPage& page) {
    return page.list()->mapToScene(QPointF(0, 0)).y();
}

TEST_F(StoredPagesTest, APageOpensAtItsRememberedTaskAndReportsItFirst) {
    remember("t20");
    const auto page = openL1(50);
    ASSERT_NE(page->tracking(), nullptr);
    EXPECT_EQ(page->tracking()->savedTaskID(), domain::TaskId{"t20"});

    ASSERT_TRUE(runtime::runUntil([&] { return !page->reports.empty(); }));
    // Settling after the first report gives a second one time to arrive, so the exact comparison
    // below shows that the page did not report t1 on its way to t20.
    ASSERT_TRUE(page->settle());
    EXPECT_EQ(page->reports, Reports{"t20"});
    EXPECT_EQ(page->rowTop("t20"), viewportTop(*page));
    // t20 is the twentieth row, so nineteen rows lie above the viewport.
    EXPECT_EQ(page->list()->property("contentY").toDouble(), 19 * kTrackedRowHeight);
    EXPECT_EQ(rememberedForL1(), "t20");
}

TEST_F(StoredPagesTest, ARememberedTaskNoLongerOnThePageOpensAtTheTop) {
    remember("gone");
    const auto page = openL1(50);

    // A remembered ID counts only while it is among the page's tasks. Here it is not, so the page
    // opens at t1, and that report replaces "gone" in the store.
    EXPECT_EQ(page->tracking()->savedTaskID(), std::nullopt);
    ASSERT_TRUE(runtime::runUntil([&] { return !page->reports.empty(); }));
    ASSERT_TRUE(page->settle());
    EXPECT_EQ(page->reports, Reports{"t1"});
    EXPECT_EQ(page->list()->property("contentY").toDouble(), 0);
    EXPECT_EQ(rememberedForL1(), "t1");
}

TEST_F(StoredPagesTest, ARestoreThatCannotReachItsTaskReportsNothingUntilTheUserScrolls) {
    remember("t5");
    const auto page = openL1(5);

    ASSERT_TRUE(page->settle());
    runtime::runUntilIdle();
    // A report of t1 here would overwrite t5 in the store, though the user never moved the page.
    EXPECT_EQ(page->reports, Reports{});
    EXPECT_EQ(rememberedForL1(), "t5") << "five rows fit: t5 cannot come to the top";
    EXPECT_EQ(page->tracker()->firstVisibleTaskID(), std::nullopt);

    // A short page still moves under the user's fingers, and then reports its top row.
    (void)page->scroll(20, 10);
    ASSERT_TRUE(runtime::runUntil([&] { return !page->reports.empty(); }));
    EXPECT_EQ(page->reports.front(), "t1");
    EXPECT_EQ(rememberedForL1(), "t1");
}

TEST_F(StoredPagesTest, ScrolledToRow20TheStoreKeepsItAndTheNextPagesOpenThere) {
    auto page = openL1(50);
    // Waits for the opening report first, so that the scroll below starts from a page that has
    // finished opening.
    ASSERT_TRUE(runtime::runUntil([&] { return page->reports == Reports{"t1"}; }));

    ASSERT_TRUE(page->scroll(19 * kTrackedRowHeight));
    ASSERT_TRUE(runtime::runUntil([&] { return rememberedForL1() == "t20"; }))
        << "the page is at " << page->list()->property("contentY").toDouble();
    ASSERT_TRUE(page->settle());
    // Only the last report is compared, as rows passed on the way may have been reported too.
    EXPECT_EQ(page->reports.back(), "t20");
    EXPECT_EQ(page->rowTop("t20"), viewportTop(*page));
    EXPECT_EQ(store->firstVisibleTaskIDs().at(kListL1), domain::TaskId{"t20"});

    // The first page is destroyed before the next one opens, so the position can only come from
    // the store.
    page.reset();
    const auto reopened = openL1(50);
    ASSERT_TRUE(runtime::runUntil([&] { return !reopened->reports.empty(); }));
    EXPECT_EQ(reopened->reports, Reports{"t20"});
    EXPECT_EQ(reopened->rowTop("t20"), viewportTop(*reopened));

    reopened->setShown(false);
    // The tracker must have gone inactive before the page is shown again, or the hiding might pass
    // unnoticed and no new report would follow.
    ASSERT_TRUE(runtime::runUntil([&] { return !reopened->tracker()->active(); }));
    reopened->setShown(true);
    ASSERT_TRUE(runtime::runUntil([&] { return reopened->reports.size() == 2; }));
    ASSERT_TRUE(reopened->settle());
    EXPECT_EQ(reopened->reports, (Reports{"t20", "t20"}))
        << "shown again, its first report is new even though the top row is the same";
}

TEST_F(StoredPagesTest, APageHiddenBeforeItsQueuedUpdateRunsReportsNothing) {
    const auto page = openL1(50);
    ASSERT_TRUE(runtime::runUntil([&] { return page->reports == Reports{"t1"}; }));

    page->list()->setProperty("contentY", 5 * kTrackedRowHeight);
    // Proves that an update is pending and has not run yet; otherwise the silence below would say
    // nothing about hiding. Had it run, the page would have reported t6, with five rows above it.
    ASSERT_TRUE(page->tracker()->updateScheduled());
    page->setShown(false);
    EXPECT_FALSE(page->tracker()->updateScheduled());
    runtime::runUntilIdle();
    // Delivers whatever is still posted, so a late report would show up in the checks below.
    QCoreApplication::sendPostedEvents();
    EXPECT_EQ(page->reports, Reports{"t1"});
    EXPECT_EQ(rememberedForL1(), "t1");
}

TEST_F(StoredPagesTest, APageNeverShownRestoresAndReportsNothing) {
    remember("t20");
    // Opened hidden: the page must leave t20 in the store rather than overwrite it with its own
    // top row.
    const auto page = openL1(50, false);
    runtime::runUntilIdle();
    QCoreApplication::sendPostedEvents();

    EXPECT_FALSE(page->tracker()->active());
    EXPECT_TRUE(page->tracker()->frames().empty()) << "its rows are hidden with it";
    EXPECT_EQ(page->reports, Reports{});
    EXPECT_EQ(rememberedForL1(), "t20");
}

// The page's model changes the IDs it holds as later tasks arrive and leave (a sync that goes on
// after the page opened): the tracking reads them where the model holds them, never a copy.
TEST(TaskListScrollPositionTrackingTest, FollowsTheTasksItsPageHoldsLater) {
    TrackedTaskPage page(numberedTaskIDs(50), QStringLiteral("t60"), false);
    TaskListScrollPositionTracking* tracking = page.tracking();
    ASSERT_NE(tracking, nullptr);
    // Compares addresses: the tracking points at the page's own ID holder, which is why the
    // changes below reach it.
    ASSERT_EQ(tracking->taskIDs(), &page.pageTaskIDs);
    // Attached after the page is built, so it counts only the changes made below.
    QSignalSpy told(tracking, &TaskListScrollPositionTracking::taskIDsChanged);
    const auto idsOf = [](const QStringList& taskIDs) {
        std::vector<domain::TaskId> ids;
        for (const QString& taskID : taskIDs) {
            ids.push_back(domain::TaskId{taskID.toStdString()});
        }
        return ids;
    };
    EXPECT_EQ(tracking->savedTaskID(), std::nullopt) << "t60 is not on the page yet";

    page.pageTaskIDs.set(idsOf(numberedTaskIDs(60)));
    EXPECT_EQ(tracking->savedTaskID(), domain::TaskId{"t60"});
    EXPECT_EQ(told.count(), 1);

    page.pageTaskIDs.set(idsOf(numberedTaskIDs(60)));
    EXPECT_EQ(told.count(), 1) << "the same tasks again change nothing";

    // The wish for t60 outlives its absence: it gave nothing with 50 tasks, t60 with 60, and gives
    // nothing again with 59.
    page.pageTaskIDs.set(idsOf(numberedTaskIDs(59)));
    EXPECT_EQ(tracking->savedTaskID(), std::nullopt) << "t60 left the page";
    EXPECT_EQ(told.count(), 2);
}

TEST(TaskListTaskPositionTest, RowsReportToTheirPagesTrackerAndWithdrawWhenTheyGo) {
    TrackedTaskPage page(numberedTaskIDs(50), QString());
    ASSERT_TRUE(runtime::runUntil([&] { return page.reports == Reports{"t1"}; }));
    MacTaskListScrollPositionTracker* tracker = page.tracker();
    QQuickItem* firstRow = page.scope.item(QStringLiteral("row-t1"));
    ASSERT_NE(firstRow, nullptr);
    // A row finds its tracker through its environment, so it needs no direct link to the page.
    EXPECT_EQ(Env::of(firstRow)->scrollPositionTracker(), tracker);

    // The frames are those of the rows made, in the scene, the viewport the page's.
    const auto& frames = tracker->frames();
    // The map is held by reference, so the later checks on it see the tracker's current frames.
    ASSERT_TRUE(frames.contains(domain::TaskId{"t1"}));
    EXPECT_EQ(frames.at(domain::TaskId{"t1"}),
              QRectF(firstRow->mapToScene(QPointF(0, 0)), QSizeF(320, kTrackedRowHeight)));
    EXPECT_EQ(tracker->viewportFrame(), page.tracking()->mapRectToScene(QRectF(0, 0, 320, 400)));
    const std::size_t made = frames.size();
    // The viewport is 400 high, so the rows that reported must together cover at least that much.
    EXPECT_GE(static_cast<int>(made) * kTrackedRowHeight, 400) << "every row on screen reported";

    // Scrolling moves only the ListView's content: the frames follow it all the same.
    page.list()->setProperty("contentY", 3 * kTrackedRowHeight + 10);
    // Three rows and 10 more are scrolled away, so t4 starts 10 above the viewport's top. No
    // events run in between: the frame has to be right at once.
    EXPECT_EQ(frames.at(domain::TaskId{"t4"}).top(), viewportTop(page) - 10);

    // Far down, the first rows are gone and their frames with them.
    // (The ListView lets go of a row with deleteLater.)
    page.list()->setProperty("contentY", 40 * kTrackedRowHeight);
    // The frame lets the list build the rows around t41; the event run after it carries out the
    // deferred deletions.
    page.scope.window().renderFrame();
    runtime::runUntilIdle();
    // (t1 is the ListView's current item, which it keeps.)
    EXPECT_FALSE(frames.contains(domain::TaskId{"t2"}));
    EXPECT_TRUE(frames.contains(domain::TaskId{"t41"}));
    // The allowance of two covers t1, which stays alive far from the viewport, and one further
    // row.
    EXPECT_LE(frames.size(), made + 2) << "only the rows that exist have frames";
    // Forty rows are above the viewport, which makes t41 the first visible one.
    ASSERT_TRUE(runtime::runUntil([&] { return page.reports.back() == "t41"; }));
}

TEST(TaskListTaskPositionTest, ARowOutsideAnyPageOrWithoutATaskReportsNothing) {
    testing::DisplayScopeWindow scope;
    scope.show(QStringLiteral(
        "Item { objectName: \"row\"; width: 320; height: 44\n"
        "  TaskListTaskPosition { objectName: \"position\"; taskID: \"t1\" } }\n"
        "TaskListScrollPositionTracking { objectName: \"page\"; y: 50; width: 320; height: 60\n"
        "  Item { width: 320; height: 44\n"
        "    TaskListTaskPosition { objectName: \"untasked\" } } }"));
    auto* page = qobject_cast<TaskListScrollPositionTracking*>(scope.item(QStringLiteral("page")));
    ASSERT_NE(page, nullptr);
    // Lets the page finish its opening restore before its frames are read.
    ASSERT_TRUE(runtime::runUntil([&] { return !page->tracker()->restoring(); }));

    // The first row is a sibling of the page, not a child, so its environment holds no tracker.
    EXPECT_EQ(scope.envOf(QStringLiteral("position"))->scrollPositionTracker(), nullptr);
    // The row inside the page has a tracker but no task ID yet, and so no key under which to store
    // a frame.
    EXPECT_TRUE(page->tracker()->frames().empty());

    scope.item(QStringLiteral("untasked"))->setProperty("taskID", QStringLiteral("t2"));
    EXPECT_EQ(page->tracker()->frames().size(), 1U);
    // The row is at the page's origin and the page at y 50, so the scene frame starts at 50.
    EXPECT_EQ(page->tracker()->frames().at(domain::TaskId{"t2"}), QRectF(0, 50, 320, 44));
    scope.item(QStringLiteral("untasked"))->setProperty("taskID", QStringLiteral("t3"));
    EXPECT_FALSE(page->tracker()->frames().contains(domain::TaskId{"t2"}))
        << "another task withdraws the frame of the one before";
    // The frames change at once, but the first visible task is worked out later, so this needs a
    // wait.
    ASSERT_TRUE(
        runtime::runUntil([&] { return page->tracker()->firstVisibleTaskIDText() == "t3"; }));
    scope.item(QStringLiteral("untasked"))->setVisible(false);
    EXPECT_TRUE(page->tracker()->frames().empty()) << "a hidden row withdraws its frame";
}

}  // namespace scroll_position_tracking_test
}  // namespace quorla::ui
