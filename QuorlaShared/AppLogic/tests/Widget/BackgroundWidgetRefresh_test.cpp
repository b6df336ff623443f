/*
 * Runs the refresh coroutine against a scripted session and a fake clock, then compares its report
 * and the order of the session calls with what is expected. The fixture hands each run callables
 * that read its own flags, so a test steers opening, currency and the time limit by setting fields
 * before or during the run. A test either drives a run to its end at once, or parks it inside a
 * named session call and then cancels it or moves the clock. Where a session was opened, the tests
 * expect "close" as its last call, however the run ended.
 */
#include "AppLogic/Widget/BackgroundWidgetRefresh.h"

#include <gtest/gtest.h>

#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "AppLogic/InitialSync/InitialSyncDocumentMapper.h"
#include "AppLogic/testing/Widget/ScriptedBackgroundWidgetRefreshSession.h"
#include "Runtime/testing/EventLoopDriving.h"
#include "Runtime/testing/FakeClock.h"

namespace quorla::app_logic {
namespace background_widget_refresh_test {

using testing::refreshDocument;
using Calls = std::vector<std::string>;
using Result = BackgroundWidgetRefreshResult;

// In milliseconds, like the fake clock; the fixture casts to a 64-bit integer where the run wants
// whole milliseconds.
constexpr double kRefreshStart = 1700000000000;
// The watchdog's limit in these tests.
constexpr double kRefreshLimit = 10000;

// The complete call order of an undisturbed run with a workspace. Each collection goes through
// progress, fetch and apply before the next one starts, lists before tasks, so a run stopped
// during the tasks has already applied its lists.
const Calls kWorkspaceCalls{"workspace",        "applyWorkspace",        "progress lists",
                            "collection lists", "applyCollection lists", "progress tasks",
                            "collection tasks", "applyCollection tasks", "close"};

// One refresh object serves all runs of a test, so anything a run leaves behind shows up in the
// next one. The callables capture the fixture, which therefore has to outlive every task that
// start returns.
class BackgroundWidgetRefreshTest : public ::testing::Test {
protected:
    runtime::FakeClock clock{kRefreshStart};
    testing::ScriptedBackgroundWidgetRefreshSession fake;
    BackgroundWidgetRefresh refresh;
    // Read afresh at each check, so a test can turn it off in the middle of a run and have the
    // next check see it.
    bool current = true;
    // When false, the opener completes without a session, which is a different outcome from
    // openThrows, where it fails.
    bool opensSession = true;
    bool openThrows = false;
    bool timeoutThrows = false;
    // Counts attempts: it goes up before the opener decides whether to throw or to return nothing.
    int opens = 0;

    // The defaults describe a run that is allowed to go ahead, so a test spells out only the
    // argument that stops it. The task is returned unfinished, and the caller drives it with
    // runUntilIdle or runToCompletion.
    QCoro::Task<BackgroundWidgetRefreshReport> start(
        std::optional<domain::WorkspaceId> workspaceID = domain::WorkspaceId{"w-1"},
        std::optional<std::string> userID = "u-1", bool inBackground = true) {
        return refresh.run(
            std::move(workspaceID), std::move(userID), inBackground, [this] { return current; },
            [this] { return openSession(); },
            [this] { return static_cast<std::int64_t>(clock.nowMilliseconds()); },
            [this](runtime::CancellationToken token) { return limit(std::move(token)); });
    }

    BackgroundWidgetRefreshReport runOnce(
        std::optional<domain::WorkspaceId> workspaceID = domain::WorkspaceId{"w-1"}) {
        return runtime::runToCompletion(start(std::move(workspaceID)));
    }

    // The named call waits until far beyond the watchdog's limit, or until it is cancelled.
    void holdCall(const std::string& call) {
        // The sleep ends 100000 ms after the call is made, against 10000 ms for the watchdog, so
        // advancing the clock by kRefreshLimit wakes the watchdog and leaves the call waiting.
        // Passing the token on is what lets a cancelled run get out of the call.
        fake.waitingCall = call;
        fake.wait = [this](runtime::CancellationToken token) {
            return clock.sleep(clock.nowMilliseconds() + 10 * kRefreshLimit, std::move(token));
        };
    }

private:
    // Being a coroutine, it stores the exception in its task, so the run meets the failure when it
    // awaits the session and not at the call itself.
    QCoro::Task<std::optional<BackgroundWidgetRefreshSession>> openSession() {
        ++opens;
        if (openThrows) {
            throw std::runtime_error("no database");
        }
        co_return opensSession ? std::optional(fake.session()) : std::nullopt;
    }

    // Stands in for the watchdog's timer. The token goes on to the sleep so that a run that ends
    // early can end its watchdog too; otherwise a sleeper would stay on the clock after the run.
    QCoro::Task<void> limit(runtime::CancellationToken token) {
        if (timeoutThrows) {
            throw std::runtime_error("no timer");
        }
        co_await clock.sleep(clock.nowMilliseconds() + kRefreshLimit, std::move(token));
    }
};

// Three conditions keep a run from starting: no user, not being in the background, and another run
// still under way. Each gives the default report, which equals noData with no lists and no tasks,
// and none of them opens a session.
TEST_F(BackgroundWidgetRefreshTest, ARunThatCannotStartCallsNothing) {
    EXPECT_EQ(runtime::runToCompletion(start(domain::WorkspaceId{"w-1"}, std::nullopt)),
              BackgroundWidgetRefreshReport{});
    EXPECT_EQ(runtime::runToCompletion(start(domain::WorkspaceId{"w-1"}, "u-1", false)),
              BackgroundWidgetRefreshReport{});
    EXPECT_EQ(opens, 0);

    // The first run has to be parked inside a session call, and the loop run until idle, before
    // the second one starts; otherwise there would be no run in progress to collide with.
    holdCall("collection lists");
    auto running = start();
    runtime::runUntilIdle();
    EXPECT_EQ(runtime::runToCompletion(start()), BackgroundWidgetRefreshReport{});
    // Still one: the second start returned without opening, and it left the first run able to be
    // cancelled and closed.
    EXPECT_EQ(opens, 1);
    refresh.cancel();
    EXPECT_EQ(runtime::runToCompletion(std::move(running)).result, Result::cancelled);
    EXPECT_EQ(fake.calls.back(), "close");
}

// An opener that yields nothing counts as no data, while one that throws counts as a failure.
// Neither leaves a session, so not even "close" may be called.
TEST_F(BackgroundWidgetRefreshTest, WithoutASessionThereIsNoDataAndNothingToClose) {
    opensSession = false;
    EXPECT_EQ(runOnce(), BackgroundWidgetRefreshReport{});
    EXPECT_EQ(opens, 1);
    EXPECT_TRUE(fake.calls.empty());

    // The opener tests this flag before opensSession, so the value left over from the first half
    // does not matter.
    openThrows = true;
    EXPECT_EQ(runOnce(), (BackgroundWidgetRefreshReport{Result::failed, 0, 0}));
    EXPECT_TRUE(fake.calls.empty());
}

// Follows one full run through its data: the cursors it asks with, the workspace it stores and the
// two pages it applies.
TEST_F(BackgroundWidgetRefreshTest, AppliesTheWorkspaceThenOnePageOfListsAndOfTasks) {
    // The cursor must come from l-b although it stands first in the page. It shares 20 with l-a
    // and has the greater id, while l-c, the last in the page, has only 10.
    const std::vector<RemoteDocumentSnapshot> lists{
        refreshDocument("l-b", 20), refreshDocument("l-a", 20), refreshDocument("l-c", 10)};
    const std::vector<RemoteDocumentSnapshot> lastList{refreshDocument("l-b", 20)};
    const std::vector<RemoteDocumentSnapshot> storedTask{refreshDocument("t-9", 5)};
    const domain::WorkspaceId workspace{"w-1"};
    const auto storedTaskCursor = InitialSyncDocumentMapper::cursorFromLastDocument(
                                      workspace, sync::SyncCollection::tasks, storedTask)
                                      .value();
    fake.pages[sync::SyncCollection::lists] = lists;
    // The lists have finished their initial sync and have no cursor, while the tasks have a cursor
    // only. Each value must reach the page of its own collection and not the other's.
    fake.progress[sync::SyncCollection::lists] = {.cursor = std::nullopt,
                                                  .initialSyncCompleted = true};
    fake.progress[sync::SyncCollection::tasks] = {.cursor = storedTaskCursor};

    EXPECT_EQ(runOnce(), (BackgroundWidgetRefreshReport{Result::newData, 3, 0}));
    EXPECT_EQ(fake.calls, kWorkspaceCalls);
    // Recorded in call order: the lists are requested from the beginning, the tasks from their
    // stored cursor.
    EXPECT_EQ(fake.requestedCursors,
              (std::vector<std::optional<sync::SyncCursor>>{std::nullopt, storedTaskCursor}));
    ASSERT_EQ(fake.appliedWorkspaces.size(), 1U);
    // The stored snapshot carries the time from the run's clock callable, which here is still
    // kRefreshStart.
    EXPECT_EQ(fake.appliedWorkspaces[0],
              InitialSyncDocumentMapper::toWorkspaceSnapshotInput(
                  workspace, fake.workspaceDocument, static_cast<std::int64_t>(kRefreshStart)));
    ASSERT_EQ(fake.appliedPages.size(), 2U);
    EXPECT_EQ(fake.appliedPages[0].cursor, InitialSyncDocumentMapper::cursorFromLastDocument(
                                               workspace, sync::SyncCollection::lists, lastList)
                                               .value());
    EXPECT_EQ(fake.appliedPages[0].documents.size(), 3U);
    EXPECT_TRUE(fake.appliedPages[0].initialSyncCompleted);
    // An empty page keeps the stored cursor.
    EXPECT_EQ(fake.appliedPages[1].cursor, storedTaskCursor);
    EXPECT_FALSE(fake.appliedPages[1].completesReread);
}

// A changed workspace makes the result newData but adds nothing to the two counts, so the second
// row expects newData with 0 and 0.
TEST_F(BackgroundWidgetRefreshTest, NewDataIsAChangedWorkspaceOrAPageWithDocuments) {
    const struct {
        bool workspaceChanges;
        std::size_t lists;
        std::size_t tasks;
        BackgroundWidgetRefreshReport expected;
    } rows[] = {{false, 0, 0, {Result::noData, 0, 0}},
                {true, 0, 0, {Result::newData, 0, 0}},
                {false, 0, 2, {Result::newData, 0, 2}},
                {true, 1, 4, {Result::newData, 1, 4}}};
    for (const auto& row : rows) {
        fake.workspaceChanges = row.workspaceChanges;
        // The page holds copies of one document, and the counts go by documents and not by
        // distinct ids: four copies of t-1 are reported as 4 tasks.
        fake.pages[sync::SyncCollection::lists] =
            std::vector(row.lists, refreshDocument("l-1", 10));
        fake.pages[sync::SyncCollection::tasks] =
            std::vector(row.tasks, refreshDocument("t-1", 10));
        EXPECT_EQ(runOnce(), row.expected) << row.workspaceChanges << row.lists << row.tasks;
    }
}

// Without a workspace the run takes another path: it refreshes the memberships, stamped with the
// run's time, and touches neither collection. A change there is newData, although both counts stay
// at 0.
TEST_F(BackgroundWidgetRefreshTest, MembershipsAreRefreshedWithoutAWorkspace) {
    fake.membershipsChange = true;
    EXPECT_EQ(runOnce(std::nullopt), (BackgroundWidgetRefreshReport{Result::newData, 0, 0}));
    EXPECT_EQ(fake.calls, (Calls{"refreshMemberships", "close"}));
    EXPECT_EQ(fake.membershipTimes, std::vector{static_cast<std::int64_t>(kRefreshStart)});

    fake.membershipsChange = false;
    EXPECT_EQ(runOnce(std::nullopt), BackgroundWidgetRefreshReport{});
}

// A failure keeps the counts of pages already applied and adds nothing for the page it happened
// on. In the "throwing apply" row the three lists stay counted, but the one task whose apply threw
// does not. In the last row the lists page is fetched and never applied, so none of its three
// documents counts.
TEST_F(BackgroundWidgetRefreshTest, AFailedStepIsReportedWithThePagesAppliedBeforeIt) {
    const struct {
        const char* name;
        bool cachedWorkspace;
        bool cachedTask;
        std::optional<std::string> failingCall;
        std::string unnamedListID;
        BackgroundWidgetRefreshReport expected;
        std::string lastCallBeforeClose;
    } rows[] = {
        {"cached workspace", true, false, std::nullopt, "l-1", {Result::failed, 0, 0}, "workspace"},
        {"cached task document",
         false,
         true,
         std::nullopt,
         "l-1",
         {Result::failed, 3, 0},
         "collection tasks"},
        {"throwing progress",
         false,
         false,
         "progress lists",
         "l-1",
         {Result::failed, 0, 0},
         "progress lists"},
        {"throwing apply",
         false,
         false,
         "applyCollection tasks",
         "l-1",
         {Result::failed, 3, 0},
         "applyCollection tasks"},
        {"list without id",
         false,
         false,
         std::nullopt,
         "",
         {Result::failed, 0, 0},
         "collection lists"},
    };
    for (const auto& row : rows) {
        // A fresh script for each row drops the calls, pages and failures of the row before.
        testing::ScriptedBackgroundWidgetRefreshSession scripted;
        // The last argument marks the document as cached. A cached workspace ends the run before
        // applyWorkspace, and a cached task before the tasks page is applied.
        scripted.workspaceDocument = refreshDocument("w-1", 1700000000, 0, row.cachedWorkspace);
        scripted.pages[sync::SyncCollection::lists] = {refreshDocument("l-2", 10),
                                                       refreshDocument("l-3", 12),
                                                       refreshDocument(row.unnamedListID, 13)};
        scripted.pages[sync::SyncCollection::tasks] = {
            refreshDocument("t-1", 10, 0, row.cachedTask)};
        scripted.failingCall = row.failingCall;
        // This has to happen before the run, because the opener takes its session from fake at the
        // moment it is called.
        fake = scripted;
        EXPECT_EQ(runOnce(), row.expected) << row.name;
        // Guards the index below: with fewer than two calls, size() - 2 would wrap round to a huge
        // number.
        ASSERT_GE(fake.calls.size(), 2U) << row.name;
        EXPECT_EQ(fake.calls.back(), "close") << row.name;
        EXPECT_EQ(fake.calls[fake.calls.size() - 2], row.lastCallBeforeClose) << row.name;
    }
}

// Currency is lost while the named call is being made, and the run notices after that call. A page
// whose apply is under way still counts, hence 3 lists for "applyCollection lists", while a page
// that has only been fetched is dropped, hence 0 tasks for "collection tasks". Losing currency
// during the last apply still gives cancelled, with everything counted.
TEST_F(BackgroundWidgetRefreshTest, NoLongerCurrentBetweenStepsIsCancelledAndClosed) {
    const struct {
        std::optional<domain::WorkspaceId> workspaceID;
        std::string call;
        BackgroundWidgetRefreshReport expected;
    } rows[] = {
        {domain::WorkspaceId{"w-1"}, "workspace", {Result::cancelled, 0, 0}},
        {domain::WorkspaceId{"w-1"}, "applyCollection lists", {Result::cancelled, 3, 0}},
        {domain::WorkspaceId{"w-1"}, "collection tasks", {Result::cancelled, 3, 0}},
        {domain::WorkspaceId{"w-1"}, "applyCollection tasks", {Result::cancelled, 3, 1}},
        {std::nullopt, "refreshMemberships", {Result::cancelled, 0, 0}},
    };
    fake.workspaceChanges = true;
    fake.membershipsChange = true;
    fake.pages[sync::SyncCollection::lists] = std::vector(3, refreshDocument("l-1", 10));
    fake.pages[sync::SyncCollection::tasks] = {refreshDocument("t-1", 10)};
    for (const auto& row : rows) {
        fake.calls.clear();
        // The row before left this false, and a run that begins that way does not open a session
        // at all.
        current = true;
        fake.onCall = [this, call = row.call](const std::string& made) {
            if (made == call) {
                current = false;
            }
        };
        EXPECT_EQ(runOnce(row.workspaceID), row.expected) << row.call;
        ASSERT_GE(fake.calls.size(), 2U) << row.call;
        EXPECT_EQ(fake.calls[fake.calls.size() - 2], row.call);
        EXPECT_EQ(fake.calls.back(), "close") << row.call;
    }
    // Not current from the start: not even opened.
    current = false;
    fake.onCall = nullptr;
    // The rows above have already opened sessions, so the count is compared with its value here
    // and not with 0.
    const int opened = opens;
    EXPECT_EQ(runOnce().result, Result::cancelled);
    EXPECT_EQ(opens, opened);
}

// The limit counts from the start of the run. The clock has not moved since then, so advancing it
// by exactly kRefreshLimit reaches the deadline. The three lists applied earlier stay in the
// report, and the waiting tasks page is neither applied nor counted.
TEST_F(BackgroundWidgetRefreshTest, TheWatchdogFiringDuringTheTasksPageTimesTheRunOut) {
    fake.pages[sync::SyncCollection::lists] = std::vector(3, refreshDocument("l-1", 10));
    holdCall("collection tasks");
    auto running = start();
    runtime::runUntilIdle();
    // Makes sure the run is parked where the test assumes before time moves on.
    ASSERT_EQ(fake.calls.back(), "collection tasks");
    clock.advanceBy(kRefreshLimit);
    EXPECT_EQ(runtime::runToCompletion(std::move(running)),
              (BackgroundWidgetRefreshReport{Result::timedOut, 3, 0}));
    EXPECT_EQ(fake.calls.back(), "close");
    EXPECT_EQ(fake.appliedPages.size(), 1U);

    // The next run starts afresh: cancelled, not timed out, and its watchdog is the only one.
    fake.calls.clear();
    // waitingCall is still set, so this run stops at the same call and can be cancelled there.
    auto next = start();
    runtime::runUntilIdle();
    refresh.cancel();
    EXPECT_EQ(runtime::runToCompletion(std::move(next)).result, Result::cancelled);
    // Lets the cancelled sleeps leave the clock before they are counted. A watchdog left over from
    // either run would still show as a sleeper.
    runtime::runUntilIdle();
    EXPECT_EQ(clock.sleeperCount(), 0U);
}

// The watchdog only limits the run. If its timer fails, the run goes on without it and reports its
// data as usual.
TEST_F(BackgroundWidgetRefreshTest, AThrowingTimeoutLeavesTheRunAlone) {
    timeoutThrows = true;
    fake.pages[sync::SyncCollection::tasks] = {refreshDocument("t-1", 10)};
    EXPECT_EQ(runOnce(), (BackgroundWidgetRefreshReport{Result::newData, 0, 1}));
}

// With no run under way the wait completes by itself; otherwise the call would hang here.
TEST_F(BackgroundWidgetRefreshTest, CancelAndWaitReturnsOnceTheRunHasEnded) {
    runtime::runToCompletion(refresh.cancelAndWait());

    holdCall("collection lists");
    auto running = start();
    runtime::runUntilIdle();
    runtime::runToCompletion(refresh.cancelAndWait());
    // Checked before the run's own task is awaited: the session has to be closed by the time the
    // waiter resumes, not at some point afterwards.
    EXPECT_EQ(fake.calls.back(), "close");
    // Waiting for the end does not consume the report, which the starter of the run can still
    // collect.
    EXPECT_EQ(runtime::runToCompletion(std::move(running)),
              (BackgroundWidgetRefreshReport{Result::cancelled, 0, 0}));

    // Idle again: a new run opens a session.
    fake.waitingCall = std::nullopt;
    EXPECT_EQ(runOnce(), BackgroundWidgetRefreshReport{});
    EXPECT_EQ(opens, 2);
}

}  // namespace background_widget_refresh_test
}  // namespace quorla::app_logic
