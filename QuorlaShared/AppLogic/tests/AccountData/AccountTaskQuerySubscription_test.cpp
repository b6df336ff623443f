/*
 * Drives an account task query subscription against a query whose answers and change notifications
 * the test controls, and checks the states it reports. The fixture appends each reported state to
 * a list, and a live subscription's reports appear there once the event loop runs. A read shows up
 * as a loading state followed by ready or error, and firing the stored change callback leads to
 * another such pair. Unsubscribing, or a currency callback that returns false, silences later
 * reports, while the inert variant reports a single error at once.
 */
#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

#include <gtest/gtest.h>

#include "AppLogic/AccountData/AccountTaskQuerySubscription.h"
#include "Domain/testing/TaskFixtures.h"
#include "Runtime/testing/EventLoopDriving.h"

namespace quorla::app_logic {
namespace {

using State = AccountTaskQueryState;
using local_db::LocalRepositoryReadError;

// A task query whose answer the test sets and whose change callback it fires.
struct ControlledQuery {
    // Held through a shared pointer that the reader and subscriber lambdas copy, so a test can
    // change the answer after query() has handed them out.
    struct Shared {
        std::mutex mutex;
        AccountTaskQuerySubscription::Query::Result answer;
        std::function<void()> onChange;
        std::atomic<int> reads = 0;
        bool unsubscribed = false;
    };
    std::shared_ptr<Shared> shared = std::make_shared<Shared>();

    [[nodiscard]] AccountTaskQuerySubscription::Query query() const {
        return {.reader =
                    [shared = shared] {
                        // The answer is copied out under the mutex that answer() also takes, so a
                        // read gets either the old result or the new one, whole.
                        std::lock_guard lock(shared->mutex);
                        ++shared->reads;
                        return shared->answer;
                    },
                .subscriber =
                    [shared = shared](std::function<void()> onChange) {
                        shared->onChange = std::move(onChange);
                        return local_db::ReactiveQuerySubscription(
                            [shared] { shared->unsubscribed = true; });
                    }};
    }
    void answer(AccountTaskQuerySubscription::Query::Result result) const {
        std::lock_guard lock(shared->mutex);
        shared->answer = std::move(result);
    }
};

class AccountTaskQuerySubscriptionTest : public ::testing::Test {
protected:
    std::shared_ptr<AccountTaskQuerySubscription> live() {
        // Reads current_ through the fixture on each call, so a test can flip the flag after the
        // subscription exists.
        return AccountTaskQuerySubscription::live(
            source_.query(), [this] { return current_; },
            [this](const State& state) { reports_.push_back(state); });
    }
    // Waits for at least the given number of reports, then drains the loop so that a surplus
    // report would also land in reports_ and fail the comparison.
    void settle(std::size_t reports) {
        ASSERT_TRUE(runtime::runUntil([&] { return reports_.size() >= reports; }));
        runtime::runUntilIdle();
    }

    ControlledQuery source_;
    bool current_ = true;
    std::vector<State> reports_;
    const std::vector<domain::Task> tasks_{domain::testing::minimalTask()};
};

TEST_F(AccountTaskQuerySubscriptionTest, ReportsLoadingThenEachReadsResult) {
    source_.answer(tasks_);
    const auto subscription = live();
    settle(2);
    // The new answer must be in place before the change fires, because the read that follows
    // returns whatever is set. Each read adds two reports, hence 2 and then 4.
    source_.answer(std::unexpected(LocalRepositoryReadError::queryFailed));
    source_.shared->onChange();
    settle(4);

    EXPECT_EQ(
        reports_,
        (std::vector<State>{
            {State::Loading{}}, {State::Ready{tasks_}}, {State::Loading{}}, {State::Error{}}}));
    subscription->unsubscribe();
    EXPECT_TRUE(source_.shared->unsubscribed);
}

TEST_F(AccountTaskQuerySubscriptionTest, NothingIsReportedAfterUnsubscribeOrOnceSuperseded) {
    source_.answer(tasks_);
    const auto subscription = live();
    // No loop run has happened yet, so even the first loading report is suppressed.
    subscription->unsubscribe();
    runtime::runUntilIdle();
    EXPECT_TRUE(reports_.empty());

    const auto superseded = live();
    current_ = false;
    superseded->retry();
    runtime::runUntilIdle();
    EXPECT_TRUE(reports_.empty());
    superseded->unsubscribe();
}

TEST_F(AccountTaskQuerySubscriptionTest, AnInertSubscriptionReportsErrorOnceAtCreation) {
    const auto subscription = AccountTaskQuerySubscription::inert(
        [this](const State& state) { reports_.push_back(state); });
    // Checked before the loop runs, so the report has to come from within inert() itself.
    EXPECT_EQ(reports_, std::vector<State>{{State::Error{}}});

    subscription->retry();
    runtime::runUntilIdle();
    EXPECT_EQ(reports_.size(), 1U);
}

TEST_F(AccountTaskQuerySubscriptionTest, StatesCompareTasksInOrder) {
    const auto other = domain::testing::fullTask();
    EXPECT_EQ((State{State::Ready{}}.status()), "READY");
    EXPECT_EQ((State{State::Loading{}}.status()), "LOADING");
    EXPECT_EQ((State{State::Error{}}.status()), "ERROR");
    // Both sides hold the same two tasks, so only their order can make the states differ.
    EXPECT_NE((State{State::Ready{{tasks_[0], other}}}), (State{State::Ready{{other, tasks_[0]}}}));
}

}  // namespace
}  // namespace quorla::app_logic
