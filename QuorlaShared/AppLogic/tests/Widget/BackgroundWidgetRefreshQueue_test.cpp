/*
 * Drives BackgroundWidgetRefreshQueue with a fake clock and a scripted refresher that stays busy
 * until a test answers it. Callers asking for the same workspace share one refresh, and distinct
 * requests run one after another in a drain that has a single deadline of 25 seconds. The tests
 * follow a request from receive to its report, including spent budgets, refreshes that end as
 * cancelled or timed out, and cancelAndWait. The event loop must run between the steps, since the
 * queue proceeds in coroutines.
 */
#include "AppLogic/Widget/BackgroundWidgetRefreshQueue.h"

#include <gtest/gtest.h>

#include <optional>
#include <unordered_set>
#include <vector>

#include "AppLogic/Widget/BackgroundWidgetRefreshRequest.h"
#include "AppLogic/testing/Widget/ScriptedWidgetRefresher.h"
#include "Runtime/testing/EventLoopDriving.h"
#include "Runtime/testing/FakeClock.h"

namespace quorla::app_logic {
namespace background_widget_queue_test {

using Report = BackgroundWidgetRefreshReport;
using Result = BackgroundWidgetRefreshResult;
using Refreshed = std::vector<std::optional<domain::WorkspaceId>>;

const domain::WorkspaceId kQueueA{"w-a"};
const domain::WorkspaceId kQueueB{"w-b"};
// Not zero, so that a deadline (30000) can't be mistaken for the bare budget (25000).
constexpr double kQueueStart = 5000;

// The queue is declared last and therefore destroyed first, while the clock its callback reads and
// the refresher still exist.
class BackgroundWidgetRefreshQueueTest : public ::testing::Test {
protected:
    runtime::FakeClock clock{kQueueStart};
    testing::ScriptedWidgetRefresher refresher;
    BackgroundWidgetRefreshQueue queue{[this] { return clock.nowMilliseconds(); }};

    // An empty workspace ID asks for a refresh of the memberships. Without a refresher of its own,
    // a request uses the shared one of the fixture.
    QCoro::Task<Report> receive(std::optional<domain::WorkspaceId> workspaceID,
                                testing::ScriptedWidgetRefresher* by = nullptr) {
        auto& chosen = by != nullptr ? *by : refresher;
        return queue.receive(std::move(workspaceID), chosen.refresh(), chosen.cancel());
    }

    // The loop runs first so that the queue can hand out the previous report and start its next
    // refresh. A failed ASSERT leaves only this helper, not the calling test.
    void answerWhenRefreshing(const Report& report) {
        runtime::runUntilIdle();
        ASSERT_TRUE(refresher.isRefreshing());
        refresher.answer(report);
    }
};

TEST(BackgroundWidgetRefreshRequestTest, WorkspacesMergeAndMembershipsNeverDo) {
    using Request = BackgroundWidgetRefreshRequest;
    // The number in Memberships is part of the equality, so requests with different numbers stay
    // separate, while workspace requests are equal whenever their IDs are.
    const Request a{kQueueA};
    const Request memberships{Request::Memberships{0}};
    EXPECT_EQ(a, Request{domain::WorkspaceId{"w-a"}});
    EXPECT_NE(a, Request{kQueueB});
    EXPECT_NE(memberships, Request{Request::Memberships{1}});
    EXPECT_EQ(a.workspaceID(), kQueueA);
    EXPECT_EQ(memberships.workspaceID(), std::nullopt);
    const std::unordered_set<Request> set{a, Request{kQueueA}, memberships,
                                          Request{Request::Memberships{0}},
                                          Request{Request::Memberships{1}}};
    // Five requests go in, but w-a and Memberships 0 each occur twice, leaving three. This needs
    // the hash to agree with equality.
    EXPECT_EQ(set.size(), 3U);
}

TEST_F(BackgroundWidgetRefreshQueueTest, CallersOfAWorkspaceBeingRefreshedShareItsReport) {
    auto first = receive(kQueueA);
    // The first refresh must already be running before the others arrive; otherwise this would
    // only show that waiting requests merge.
    runtime::runUntilIdle();
    auto second = receive(kQueueA);
    auto third = receive(kQueueA);
    answerWhenRefreshing({Result::newData, 2, 5});
    for (auto* task : {&first, &second, &third}) {
        EXPECT_EQ(runtime::runToCompletion(std::move(*task)), (Report{Result::newData, 2, 5}));
    }
    // One answer served all three callers, and the refresher was called once.
    EXPECT_EQ(refresher.refreshed, Refreshed{kQueueA});
    EXPECT_EQ(refresher.deadlines, std::vector{kQueueStart + 25000});
}

TEST_F(BackgroundWidgetRefreshQueueTest, RequestsAreServedInArrivalOrderByTheStartersRefresh) {
    // Passed along by requests that don't start the drain. It must stay unused, because the drain
    // keeps the refresh function of the caller that started it.
    testing::ScriptedWidgetRefresher later;
    auto a = receive(kQueueA);
    auto b = receive(kQueueB, &later);
    auto againA = receive(kQueueA, &later);
    auto memberships = receive(std::nullopt);
    auto moreMemberships = receive(std::nullopt);
    // Four answers serve five requests, as againA joins the first refresh. The two membership
    // requests aren't merged, so each takes an answer of its own.
    answerWhenRefreshing({Result::newData, 1, 0});
    answerWhenRefreshing({Result::noData, 0, 0});
    answerWhenRefreshing({Result::newData, 0, 0});
    answerWhenRefreshing({Result::failed, 0, 0});

    EXPECT_EQ(runtime::runToCompletion(std::move(a)), (Report{Result::newData, 1, 0}));
    EXPECT_EQ(runtime::runToCompletion(std::move(againA)), (Report{Result::newData, 1, 0}));
    EXPECT_EQ(runtime::runToCompletion(std::move(b)), (Report{Result::noData, 0, 0}));
    EXPECT_EQ(runtime::runToCompletion(std::move(memberships)), (Report{Result::newData, 0, 0}));
    EXPECT_EQ(runtime::runToCompletion(std::move(moreMemberships)), (Report{Result::failed, 0, 0}));
    EXPECT_EQ(refresher.refreshed, (Refreshed{kQueueA, kQueueB, std::nullopt, std::nullopt}));
    EXPECT_TRUE(later.refreshed.empty());
}

TEST_F(BackgroundWidgetRefreshQueueTest, ARequestAfterTheBudgetIsSpentTimesOutWithoutARefresh) {
    // The limit is exact: after 24999 ms one millisecond is left and w-b is still refreshed, while
    // after 25000 ms it times out without a call.
    const struct {
        double spent;
        Refreshed expected;
    } rows[] = {{24999, {kQueueA, kQueueB}}, {25000, {kQueueA}}};
    for (const auto& row : rows) {
        // A fresh refresher for each row keeps its record of calls separate. The clock runs on
        // between rows, which does no harm because each drain sets its own deadline.
        testing::ScriptedWidgetRefresher scripted;
        auto a = receive(kQueueA, &scripted);
        auto b = receive(kQueueB, &scripted);
        runtime::runUntilIdle();
        // The time passes while w-a is being refreshed. Its report is still delivered as answered;
        // the budget is checked before the next request starts.
        clock.advanceBy(row.spent);
        scripted.answer({Result::newData, 1, 1});
        runtime::runUntilIdle();
        // Either branch only completes the tasks; the comparison of refreshed below decides
        // whether the right one was taken.
        if (scripted.isRefreshing()) {
            scripted.answer({Result::noData, 0, 0});
            EXPECT_EQ(runtime::runToCompletion(std::move(b)), (Report{Result::noData, 0, 0}));
        } else {
            EXPECT_EQ(runtime::runToCompletion(std::move(b)), (Report{Result::timedOut, 0, 0}));
        }
        EXPECT_EQ(runtime::runToCompletion(std::move(a)), (Report{Result::newData, 1, 1}));
        EXPECT_EQ(scripted.refreshed, row.expected) << row.spent;
    }
}

TEST_F(BackgroundWidgetRefreshQueueTest, ACancelledRefreshStopsTheDrainUntilItHasEnded) {
    for (const Result stopping : {Result::cancelled, Result::timedOut}) {
        auto a = receive(kQueueA);
        auto b = receive(kQueueB);
        auto memberships = receive(std::nullopt);
        answerWhenRefreshing({stopping, 2, 0});
        EXPECT_EQ(runtime::runToCompletion(std::move(a)), (Report{stopping, 2, 0}));
        // Waiting callers get the result that stopped the drain but zero counts, since the 2
        // belongs to the refresh of w-a alone.
        EXPECT_EQ(runtime::runToCompletion(std::move(b)), (Report{stopping, 0, 0}));
        EXPECT_EQ(runtime::runToCompletion(std::move(memberships)), (Report{stopping, 0, 0}));

        // Idle again: served by a new drain with a new deadline.
        clock.advanceBy(30000);
        // The 30 seconds that have passed exceed the old budget, so this request would time out if
        // the earlier deadline were still in force.
        auto next = receive(kQueueB);
        answerWhenRefreshing({Result::noData, 0, 0});
        EXPECT_EQ(runtime::runToCompletion(std::move(next)), (Report{Result::noData, 0, 0}));
        EXPECT_EQ(refresher.refreshed.back(), kQueueB);
        EXPECT_EQ(refresher.deadlines.back(), clock.nowMilliseconds() + 25000);
    }
    // Two refreshes in each of the two rounds: w-a and then the later w-b. The requests stopped
    // while waiting never reached the refresher.
    EXPECT_EQ(refresher.refreshed.size(), 4U);
}

TEST_F(BackgroundWidgetRefreshQueueTest, CancelAndWaitAnswersEveryCallerAndThenReturns) {
    // With nothing in progress there is nothing to wait for, so the task is ready at once.
    auto idle = queue.cancelAndWait();
    EXPECT_TRUE(idle.isReady());
    runtime::runToCompletion(std::move(idle));

    auto a = receive(kQueueA);
    auto b = receive(kQueueB);
    runtime::runUntilIdle();
    ASSERT_TRUE(refresher.isRefreshing());
    auto cancelling = queue.cancelAndWait();
    runtime::runUntilIdle();
    EXPECT_EQ(refresher.cancels, 1);
    // The refresher has been told to cancel but hasn't ended yet, and cancelAndWait may return
    // only after it has.
    EXPECT_FALSE(cancelling.isReady());
    // A request arriving during the cancellation is answered straight away. If it waited for the
    // refresh, this call couldn't finish, as the refresher is answered only afterwards.
    EXPECT_EQ(runtime::runToCompletion(receive(kQueueB)), (Report{Result::cancelled, 0, 0}));

    refresher.answer({Result::cancelled, 0, 0});
    runtime::runToCompletion(std::move(cancelling));
    EXPECT_EQ(runtime::runToCompletion(std::move(a)), (Report{Result::cancelled, 0, 0}));
    EXPECT_EQ(runtime::runToCompletion(std::move(b)), (Report{Result::cancelled, 0, 0}));
    // The waiting w-b was answered without ever being refreshed.
    EXPECT_EQ(refresher.refreshed, Refreshed{kQueueA});

    // The refresh in progress answers its callers with its own report.
    auto again = receive(kQueueA);
    // The request is accepted and started normally, so a finished cancelAndWait doesn't close the
    // queue for good.
    runtime::runUntilIdle();
    auto stopping = queue.cancelAndWait();
    refresher.answer({Result::newData, 4, 0});
    runtime::runToCompletion(std::move(stopping));
    // Cancelling only asks the refresh to stop. One that still ends with new data reports it, and
    // the queue doesn't replace that with cancelled.
    EXPECT_EQ(runtime::runToCompletion(std::move(again)), (Report{Result::newData, 4, 0}));
}

}  // namespace background_widget_queue_test
}  // namespace quorla::app_logic
