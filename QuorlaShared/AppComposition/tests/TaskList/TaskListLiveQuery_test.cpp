/*
 * Checks how the task list's subscriptions turn change notices into reads and reads into
 * deliveries. Most tests use a gated query, which holds each read until open() gives it a result,
 * so the order of changes, reads, deliveries and cancels is set step by step while the event loop
 * is driven by hand. Page and comment count subscriptions fold changes that arrive during a read
 * into one more read, whereas the workspaces subscription starts a newer read at once and drops
 * the older result. Page tests add pacing by a fake clock and a lead that runs before the first
 * read. The last test runs over a real account database.
 */
#include "AppComposition/TaskList/TaskListLiveQuery.h"

#include <set>
#include <string>
#include <thread>
#include <unordered_map>
#include <vector>

#include <gtest/gtest.h>

#include "AppComposition/testing/GatedLiveQuery.h"
#include "AppComposition/testing/LocalAccountFixture.h"
#include "AppLogic/AccountData/AccountTaskQuerySubscription.h"
#include "AppLogic/LocalRepository/ReactiveQueryRead.h"
#include "AppLogic/testing/AccountData/AccountDataFixtures.h"
#include "AppLogic/testing/LocalMCP/LocalMCPTestAccount.h"
#include "Runtime/testing/EventLoopDriving.h"
#include "Runtime/testing/FakeClock.h"

namespace quorla::app_composition {
namespace {

using app_logic::AccountTaskQueryState;
using app_logic::testing::listOf;
using app_logic::testing::testTask;
using local_db::LocalRepositoryReadError;
using Tasks = std::vector<domain::Task>;
using PageQuery = testing::GatedLiveQuery<Tasks, LocalRepositoryReadError>;
using Counts = std::unordered_map<domain::TaskId, std::int64_t>;
using CountsQuery = testing::GatedLiveQuery<Counts, LocalRepositoryReadError>;

AccountTaskQueryState readyWith(const Tasks& tasks) {
    return AccountTaskQueryState{AccountTaskQueryState::Ready{tasks}};
}
const AccountTaskQueryState kError{AccountTaskQueryState::Error{}};

// A page wrapper over a gated query, recording what it delivers.
class TaskListPageSubscriptionTest : public ::testing::Test {
protected:
    // The order matters: cancelling first keeps the reads released next from delivering, and held
    // reads must be released before the wait for offloaded work. The null check covers a test that
    // has already reset the subscription; a second cancel() after a test's own is harmless.
    void TearDown() override {
        if (subscription_) {
            subscription_->cancel();
        }
        query_.releaseReads();
        runtime::finishOffloadedWork();
        clock_.cancelSleepers();
    }
    // everyReadFull() turns the plain list query into one of changes whose tasks are the whole
    // list, so a state can be compared with complete rows. A failed read arrives as nullopt and is
    // recorded as kError.
    void startWrapper() {
        subscription_ = startTaskListPageSubscription(
            local_db::everyReadFull(query_.query()),
            [this](std::optional<local_db::VisibleListTaskChanges> changes) {
                states_.push_back(changes ? readyWith(changes->tasks) : kError);
            });
    }
    // Paced by the fake clock, each delivery taking `deliveryMilliseconds_` of it, as a long
    // list's rows take their time on the main thread.
    void startPacedWrapper() {
        subscription_ = startTaskListPageSubscription(
            local_db::everyReadFull(query_.query()),
            [this](std::optional<local_db::VisibleListTaskChanges> changes) {
                states_.push_back(changes ? readyWith(changes->tasks) : kError);
                // Moving the clock inside the callback makes the delivery itself seem to last this
                // long. The field is read at each delivery, so a test can change it between reads.
                clock_.advanceBy(deliveryMilliseconds_);
            },
            &clock_);
    }
    [[nodiscard]] bool waitForReads(std::size_t count) {
        // The match is exact, so a surplus read is not accepted as success. It counts reads
        // started, which may still be held at their gate.
        return runtime::runUntil([&] { return query_.readsStarted() == count; });
    }

    runtime::FakeClock clock_{1000};
    double deliveryMilliseconds_ = 200;
    PageQuery query_;
    std::shared_ptr<TaskListPageSubscription> subscription_;
    std::vector<AccountTaskQueryState> states_;
};

TEST_F(TaskListPageSubscriptionTest, AFailedFirstReadReportsAnErrorAndTheNextSuccessReady) {
    startWrapper();
    EXPECT_EQ(query_.subscribers(), 1U);
    ASSERT_TRUE(waitForReads(1));
    // open() takes an index from 0 while waitForReads() takes a count, so the read awaited with
    // waitForReads(1) is opened as 0.
    query_.open(0, std::unexpected(LocalRepositoryReadError::queryFailed));
    ASSERT_TRUE(runtime::runUntil([&] { return states_.size() == 1; }));
    EXPECT_EQ(states_.back(), kError);

    // The failure did not end the subscription: the next change starts read 1, whose rows replace
    // the error.
    query_.notifyChange();
    ASSERT_TRUE(waitForReads(2));
    query_.open(1, Tasks{testTask("t1")});

    ASSERT_TRUE(runtime::runUntil([&] { return states_.size() == 2; }));
    EXPECT_EQ(states_.back(), readyWith({testTask("t1")}));
}

// Commits that follow each other faster than a read (a sync's pages) never starve the column:
// the running read's rows are delivered, and the changes during it are read once more.
TEST_F(TaskListPageSubscriptionTest, ChangesDuringAReadDeliverItsRowsThenReadOnceMore) {
    startWrapper();
    ASSERT_TRUE(waitForReads(1));

    // Changes from another thread, as the database's committing thread calls them.
    for (int change = 0; change < 3; ++change) {
        // Joining inside the loop means all three changes have been signalled before the event
        // loop runs, while read 0 is still held.
        std::thread committer([this] { query_.notifyChange(); });
        committer.join();
    }
    // Running the loop until idle gives a wrongly started second read the chance to show in the
    // count.
    runtime::runUntilIdle();
    EXPECT_EQ(query_.readsStarted(), 1U);

    query_.open(0, Tasks{testTask("first")});
    ASSERT_TRUE(runtime::runUntil([&] { return states_.size() == 1; }));
    ASSERT_TRUE(waitForReads(2));
    query_.open(1, Tasks{testTask("first"), testTask("second")});
    ASSERT_TRUE(runtime::runUntil([&] { return states_.size() == 2; }));
    // Lets any surplus read start before the count is checked: three changes during read 0 must
    // add one read, not three.
    runtime::finishOffloadedWork();

    EXPECT_EQ(states_, (std::vector{readyWith({testTask("first")}),
                                    readyWith({testTask("first"), testTask("second")})}));
    EXPECT_EQ(query_.readsStarted(), 2U);
}

TEST_F(TaskListPageSubscriptionTest, ChangesAfterASlowDeliveryAreReadOnceItsTimeHasPassedAgain) {
    startPacedWrapper();
    ASSERT_TRUE(waitForReads(1));
    struct Step {
        const char* name;
        double deliveryMilliseconds;
        double waitMilliseconds;
    };
    // The first step expects a wait of 200, equal to its delivery, which holds only while this
    // bound is at least 200.
    const double bound = TaskListPageSubscription::kLongestPaceMilliseconds;
    Tasks shown;
    std::size_t read = 0;
    for (const Step& each : {Step{"as long as the delivery took", 200, 200},
                             Step{"a delivery past the bound waits the bound", 5 * bound, bound}}) {
        SCOPED_TRACE(each.name);
        deliveryMilliseconds_ = each.deliveryMilliseconds;
        // Sent while the read is still held, so a further read is owed once its rows are
        // delivered; without it nothing would wait on the clock.
        query_.notifyChange();
        shown.push_back(testTask("t" + std::to_string(read)));
        query_.open(read, shown);
        ASSERT_TRUE(runtime::runUntil([&] { return clock_.sleeperCount() == 1; }));
        // A change during the wait folds into the read that ends it.
        query_.notifyChange();
        // Stops one millisecond short of the end, for example at 199 of 200, where the read count
        // must not have moved; the single millisecond added below then starts the read.
        clock_.advanceBy(each.waitMilliseconds - 1);
        runtime::runUntilIdle();
        EXPECT_EQ(query_.readsStarted(), read + 1);

        clock_.advanceBy(1);
        // After the first step read is 1 and two reads have started; after the second it is 2 and
        // three have started, so the last one is opened below as index 2.
        ++read;
        ASSERT_TRUE(waitForReads(read + 1));
    }
    deliveryMilliseconds_ = 200;
    shown.push_back(testTask("last"));
    query_.open(read, shown);
    ASSERT_TRUE(runtime::runUntil([&] { return states_.size() == 3; }));
    runtime::runUntilIdle();
    // No change came during the last read: nothing waits, nothing reads.
    EXPECT_EQ(query_.readsStarted(), 3U);
    EXPECT_EQ(clock_.sleeperCount(), 0U);
    EXPECT_EQ(states_.back(), readyWith(shown));

    // A change just after a delivery, as one that waited for the busy main thread, waits too.
    query_.notifyChange();
    // The clock has not moved since the last delivery ended, so the whole pace of 200 is still to
    // pass and the change waits instead of reading at once.
    ASSERT_TRUE(runtime::runUntil([&] { return clock_.sleeperCount() == 1; }));
    EXPECT_EQ(query_.readsStarted(), 3U);
    clock_.advanceBy(200);
    EXPECT_TRUE(waitForReads(4));
}

TEST_F(TaskListPageSubscriptionTest, CancelDuringAPacedWaitReadsNothingMore) {
    startPacedWrapper();
    ASSERT_TRUE(waitForReads(1));
    // The change comes before the read is opened, so its delivery is followed by a paced wait for
    // a second read.
    query_.notifyChange();
    query_.open(0, Tasks{testTask("first")});
    ASSERT_TRUE(runtime::runUntil([&] { return clock_.sleeperCount() == 1; }));

    subscription_->cancel();
    // The sleeper goes away though the clock has not moved, so it is cancel() that ends the wait.
    // The clock and the change below then check that the owed read is gone too.
    ASSERT_TRUE(runtime::runUntil([&] { return clock_.sleeperCount() == 0; }));
    clock_.advanceBy(1000);
    query_.notifyChange();
    runtime::runUntilIdle();
    EXPECT_EQ(query_.readsStarted(), 1U);
    EXPECT_EQ(states_.size(), 1U);
}

TEST_F(TaskListPageSubscriptionTest, CancelDropsTheRunningReadAndStopsListeningOnce) {
    startWrapper();
    ASSERT_TRUE(waitForReads(1));

    // The second call must do nothing: the count of unsubscriptions below stays at 1.
    subscription_->cancel();
    subscription_->cancel();
    query_.open(0, Tasks{testTask("t1")});
    runtime::finishOffloadedWork();
    query_.notifyChange();
    // An explicit reload() after cancel() must be as silent as a change, so the read count stays
    // at 1.
    subscription_->reload();
    runtime::finishOffloadedWork();

    EXPECT_TRUE(states_.empty());
    EXPECT_EQ(query_.readsStarted(), 1U);
    EXPECT_EQ(query_.subscribers(), 0U);
    EXPECT_EQ(query_.unsubscriptions(), 1U);
    EXPECT_FALSE(subscription_->active());
}

// A lead that reads `query` and records its rows while the wrapper is active.
QCoro::Task<void> recordLead(PageQuery::Query query, std::vector<AccountTaskQueryState>* states,
                             std::weak_ptr<const TaskListPageSubscription> page) {
    auto reading = app_logic::read(std::move(query));
    auto read = co_await std::move(reading);
    // Locked only after the await, because the page may have been cancelled or released while the
    // lead was reading. Holding a strong pointer across the await would keep a released page
    // alive.
    const auto live = page.lock();
    // A failed lead records nothing and leaves the outcome to the page's own first read.
    if (live && live->active() && read) {
        states->push_back(readyWith(*read));
    }
}

// A page wrapper whose lead reads a second gated query.
class TaskListLedPageSubscriptionTest : public TaskListPageSubscriptionTest {
protected:
    void TearDown() override {
        // The lead's gate opens before the base teardown, which waits for offloaded work and knows
        // nothing of this second query.
        lead_.releaseReads();
        TaskListPageSubscriptionTest::TearDown();
    }
    void startLedWrapper() {
        // The lead and the page's reads append to the same states_, so its order shows which came
        // first. Their gates are separate, so a test can hold the lead and see that query_ starts
        // no read. The null clock leaves deliveries unpaced.
        subscription_ = startTaskListPageSubscription(
            local_db::everyReadFull(query_.query()),
            [this](std::optional<local_db::VisibleListTaskChanges> changes) {
                states_.push_back(changes ? readyWith(changes->tasks) : kError);
            },
            nullptr,
            [this](std::weak_ptr<const TaskListPageSubscription> page) {
                return recordLead(lead_.query(), &states_, std::move(page));
            });
    }

    PageQuery lead_;
};

TEST_F(TaskListLedPageSubscriptionTest,
       TheLeadEndsBeforeTheFirstReadWhichReadsTheChangesMeanwhile) {
    startLedWrapper();
    ASSERT_TRUE(runtime::runUntil([&] { return lead_.readsStarted() == 1; }));
    // The change falls in the lead, before any read of query_. The first read starts later and so
    // already covers it, which is why the total ends at 1 and not 2.
    query_.notifyChange();
    runtime::runUntilIdle();
    EXPECT_EQ(query_.readsStarted(), 0U);

    lead_.open(0, Tasks{testTask("first")});
    ASSERT_TRUE(runtime::runUntil([&] { return states_.size() == 1; }));
    ASSERT_TRUE(waitForReads(1));
    query_.open(0, Tasks{testTask("first"), testTask("second")});
    ASSERT_TRUE(runtime::runUntil([&] { return states_.size() == 2; }));
    runtime::finishOffloadedWork();

    EXPECT_EQ(states_, (std::vector{readyWith({testTask("first")}),
                                    readyWith({testTask("first"), testTask("second")})}));
    EXPECT_EQ(query_.readsStarted(), 1U);
}

TEST_F(TaskListLedPageSubscriptionTest, CancelDuringTheLeadDeliversNothingAndReadsNothing) {
    startLedWrapper();
    ASSERT_TRUE(runtime::runUntil([&] { return lead_.readsStarted() == 1; }));

    // The lead's read still finishes after this, but recordLead() finds the page inactive and
    // drops the rows, and the page's first read does not start.
    subscription_->cancel();
    lead_.open(0, Tasks{testTask("first")});
    runtime::finishOffloadedWork();

    EXPECT_TRUE(states_.empty());
    EXPECT_EQ(query_.readsStarted(), 0U);
}

TEST_F(TaskListPageSubscriptionTest, AReleasedWrapperReactsToNothing) {
    startWrapper();
    ASSERT_TRUE(waitForReads(1));
    // Gives up the fixture's hold while read 0 is still running. Neither the end of that read nor
    // a later change may then reach the callback, and TearDown() finds a null pointer and skips
    // cancel().
    subscription_.reset();
    query_.open(0, Tasks{testTask("t1")});
    runtime::finishOffloadedWork();

    query_.notifyChange();
    runtime::finishOffloadedWork();

    EXPECT_TRUE(states_.empty());
    EXPECT_EQ(query_.readsStarted(), 1U);
    // Releasing does not end the registration; the owner cancels first.
    EXPECT_EQ(query_.subscribers(), 1U);
}

TEST(TaskListSelectedTaskSubscriptionTest, ADeletedTaskArrivesAsNoneAndFailuresStaySilent) {
    // The result nests two kinds of absence: an empty optional is a successful read that found no
    // task and is delivered, while an unexpected error is a failed read and is not.
    testing::GatedLiveQuery<std::optional<domain::Task>, LocalRepositoryReadError> query;
    std::vector<std::optional<domain::Task>> delivered;
    const auto subscription = TaskListSelectedTaskSubscription::start(
        query.query(),
        [&delivered](std::optional<domain::Task> task) { delivered.push_back(task); });
    ASSERT_TRUE(runtime::runUntil([&] { return query.readsStarted() == 1; }));
    query.open(0, testTask("t1"));
    ASSERT_TRUE(runtime::runUntil([&] { return delivered.size() == 1; }));

    query.notifyChange();
    ASSERT_TRUE(runtime::runUntil([&] { return query.readsStarted() == 2; }));
    query.open(1, std::unexpected(LocalRepositoryReadError::databaseUnavailable));
    query.notifyChange();
    ASSERT_TRUE(runtime::runUntil([&] { return query.readsStarted() == 3; }));
    query.open(2, std::nullopt);
    ASSERT_TRUE(runtime::runUntil([&] { return delivered.size() == 2; }));

    // Three reads give two deliveries: t1 from read 0, nothing from the failed read 1, and none
    // from read 2.
    EXPECT_EQ(delivered, (std::vector<std::optional<domain::Task>>{testTask("t1"), std::nullopt}));
    subscription->cancel();
}

TEST(TaskListWorkspacesSubscriptionTest, AReloadSupersedesTheRunningRead) {
    testing::GatedLiveQuery<std::vector<domain::Workspace>, local_db::LocalSyncReadError> query;
    std::vector<std::size_t> delivered;
    const auto subscription = TaskListWorkspacesSubscription::start(
        query.query(), [&delivered](const std::vector<domain::Workspace>& workspaces) {
            delivered.push_back(workspaces.size());
        });
    ASSERT_TRUE(runtime::runUntil([&] { return query.readsStarted() == 1; }));

    // The reload starts read 1 while read 0 is still held, rather than waiting for it to end.
    subscription->reload();
    ASSERT_TRUE(runtime::runUntil([&] { return query.readsStarted() == 2; }));
    // The list sizes tell the reads apart: the newer read gives 2 workspaces and ends first, and
    // the older one gives 1 and must be dropped although it ends last.
    query.open(1, std::vector<domain::Workspace>(2));
    query.open(0, std::vector<domain::Workspace>(1));
    runtime::finishOffloadedWork();

    // Braces make this a vector with the single element 2, unlike the parentheses above, which
    // make lists of that many default workspaces.
    EXPECT_EQ(delivered, std::vector<std::size_t>{2});
    subscription->cancel();
}

TEST(TaskListWorkspacesSubscriptionTest, OnlyTheNewestChangesReadAndNoReadAfterCancelIsDelivered) {
    using Workspaces = std::vector<domain::Workspace>;
    testing::GatedLiveQuery<Workspaces, local_db::LocalSyncReadError> query;
    std::vector<std::size_t> delivered;
    const auto subscription = TaskListWorkspacesSubscription::start(
        query.query(),
        [&delivered](const Workspaces& workspaces) { delivered.push_back(workspaces.size()); });
    ASSERT_TRUE(runtime::runUntil([&] { return query.readsStarted() == 1; }));
    query.open(0, Workspaces(1));
    ASSERT_TRUE(runtime::runUntil([&] { return delivered.size() == 1; }));

    // Two changes whose reads end in reverse order: the first one's result is dropped.
    query.notifyChange();
    ASSERT_TRUE(runtime::runUntil([&] { return query.readsStarted() == 2; }));
    query.notifyChange();
    ASSERT_TRUE(runtime::runUntil([&] { return query.readsStarted() == 3; }));
    query.open(2, Workspaces(3));
    ASSERT_TRUE(runtime::runUntil([&] { return delivered.size() == 2; }));
    // The older read ends after the newer rows were delivered; passing it on would replace the
    // list of 3 with a stale list of 2.
    query.open(1, Workspaces(2));
    runtime::finishOffloadedWork();
    EXPECT_EQ(delivered, (std::vector<std::size_t>{1, 3}));

    // A failed read delivers nothing; the last list stands.
    query.notifyChange();
    ASSERT_TRUE(runtime::runUntil([&] { return query.readsStarted() == 4; }));
    query.open(3, std::unexpected(local_db::LocalSyncReadError{}));
    runtime::finishOffloadedWork();
    EXPECT_EQ(delivered, (std::vector<std::size_t>{1, 3}));

    query.notifyChange();
    ASSERT_TRUE(runtime::runUntil([&] { return query.readsStarted() == 5; }));
    // Read 4 is held at this point, so its list of 4 must not arrive, and the repeated cancel must
    // not unsubscribe a second time.
    subscription->cancel();
    subscription->cancel();
    query.open(4, Workspaces(4));
    runtime::finishOffloadedWork();
    EXPECT_EQ(delivered, (std::vector<std::size_t>{1, 3}));
    EXPECT_EQ(query.unsubscriptions(), 1U);
}

// Subscribes in a member initialiser, so the first read is already asked for when a test body
// begins. subscription_ must stay below query_ and delivered_, which its initialiser and callback
// use. TearDown() cancels before releasing held reads, so they deliver nothing.
class TaskListCommentCountsSubscriptionTest : public ::testing::Test {
protected:
    void TearDown() override {
        subscription_->cancel();
        query_.releaseReads();
        runtime::finishOffloadedWork();
    }

    CountsQuery query_;
    std::vector<Counts> delivered_;
    std::shared_ptr<TaskListCommentCountsSubscription> subscription_ =
        TaskListCommentCountsSubscription::start(
            query_.query(), [this](Counts counts) { delivered_.push_back(std::move(counts)); });
};

TEST_F(TaskListCommentCountsSubscriptionTest, ChangesDuringAReadFoldIntoOneMoreRead) {
    ASSERT_TRUE(runtime::runUntil([&] { return query_.readsStarted() == 1; }));
    for (int change = 0; change < 5; ++change) {
        query_.notifyChange();
    }
    runtime::runUntilIdle();
    EXPECT_EQ(query_.readsStarted(), 1U);

    query_.open(0, Counts{{domain::TaskId{"t1"}, 1}});
    ASSERT_TRUE(runtime::runUntil([&] { return query_.readsStarted() == 2; }));
    // The first counts are delivered although five changes are already pending; they are not held
    // back for the newer read.
    EXPECT_EQ(delivered_, (std::vector<Counts>{Counts{{domain::TaskId{"t1"}, 1}}}));
    query_.open(1, Counts{{domain::TaskId{"t1"}, 3}});
    runtime::finishOffloadedWork();

    EXPECT_EQ(delivered_, (std::vector<Counts>{Counts{{domain::TaskId{"t1"}, 1}},
                                               Counts{{domain::TaskId{"t1"}, 3}}}));
    EXPECT_EQ(query_.readsStarted(), 2U);
}

TEST_F(TaskListCommentCountsSubscriptionTest, AFailedReadCallsNothingAndTheNextChangeReadsAgain) {
    ASSERT_TRUE(runtime::runUntil([&] { return query_.readsStarted() == 1; }));
    query_.open(0, std::unexpected(LocalRepositoryReadError::queryFailed));
    runtime::finishOffloadedWork();
    // No delivery at all, as opposed to an empty map: the successful empty Counts opened below
    // does count as a delivery.
    EXPECT_TRUE(delivered_.empty());

    query_.notifyChange();
    ASSERT_TRUE(runtime::runUntil([&] { return query_.readsStarted() == 2; }));
    query_.open(1, Counts{});
    ASSERT_TRUE(runtime::runUntil([&] { return delivered_.size() == 1; }));
}

TEST_F(TaskListCommentCountsSubscriptionTest, CancelDuringAReadDeliversNothingMore) {
    ASSERT_TRUE(runtime::runUntil([&] { return query_.readsStarted() == 1; }));
    // Leaves a further read owed, so the cancel has two things to stop: the running read's
    // delivery and the read that would follow it.
    query_.notifyChange();

    subscription_->cancel();
    query_.open(0, Counts{});
    runtime::finishOffloadedWork();

    EXPECT_TRUE(delivered_.empty());
    EXPECT_EQ(query_.readsStarted(), 1U);
    EXPECT_EQ(query_.unsubscriptions(), 1U);
}

// Over the real account database: a commit on another thread is heard and read.
TEST(TaskListPageSubscriptionDatabaseTest, ACommitOnTheWriterThreadDeliversTheNewRows) {
    testing::LocalAccountFixture account({listOf("l1", "a")}, {testTask("t1", "l1")});
    auto query = account.controller()->observeVisibleListTaskChanges(domain::ListId{"l1"},
                                                                     std::nullopt, false);
    ASSERT_TRUE(query);
    std::vector<local_db::VisibleListTaskChanges> reads;
    const auto subscription = startTaskListPageSubscription(
        *query, [&reads](std::optional<local_db::VisibleListTaskChanges> changes) {
            // Inside a lambda ASSERT_TRUE returns from the lambda alone, which is enough to keep
            // the dereference below from touching an empty optional after a failed read.
            ASSERT_TRUE(changes);
            reads.push_back(std::move(*changes));
        });
    ASSERT_TRUE(runtime::runUntil([&] { return !reads.empty(); }));
    ASSERT_TRUE(reads.back().full);
    EXPECT_EQ(reads.back().tasks, Tasks{*account.storedTask("t1")});

    std::thread writer([&account] { account.receiveTasks({testTask("t2", "l1")}); });
    // The commit is finished before the event loop runs again, so the second delivery must come
    // from a change signalled on the other thread.
    writer.join();

    // Only the task the commit touched is read, placed by the list's order.
    ASSERT_TRUE(runtime::runUntil([&] { return reads.size() == 2; }));
    EXPECT_FALSE(reads.back().full);
    EXPECT_EQ(reads.back().touched, std::set<std::string>{"t2"});
    EXPECT_EQ(reads.back().tasks, Tasks{*account.storedTask("t2")});
    // The first read is the full list of t1 and the second carries t2 alone; applying the second
    // to the first gives t1, t2. A receiver that took the partial rows as the whole list would
    // lose t1.
    EXPECT_EQ(local_db::appliedTo(reads.front().tasks, reads.back()),
              (Tasks{*account.storedTask("t1"), *account.storedTask("t2")}));
    subscription->cancel();
}

}  // namespace
}  // namespace quorla::app_composition
