/*
 * Runs the real task worker over a scripted backend and a fake clock, so that debounce, back-off
 * and shutdown can be checked to the millisecond. Time moves only when a test advances the clock,
 * and the tests then read the backend's calls, the reported errors and the next deadline. A full
 * run goes through prepare, pushable, push, applyEffect, settle and didSettle, while retryInFlight
 * hands entries back. Gates on the backend hold a run inside one step so that requests, flushes
 * and stops can arrive there.
 */
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "AppLogic/Push/PushWorker.h"
#include "AppLogic/testing/Push/FakePushBackend.h"
#include "Runtime/testing/EventLoopDriving.h"
#include "Runtime/testing/FakeClock.h"

namespace quorla::app_logic {
namespace {

using Backend = testing::FakePushBackend;
using Calls = std::vector<std::string>;

// A wall clock that a test can set back: it reads the fake clock plus an offset, and a sleep
// lasts until the fake clock reaches the deadline less the offset of when it began.
class SetBackClock final : public runtime::Clock {
public:
    explicit SetBackClock(std::shared_ptr<runtime::FakeClock> base) : base_(std::move(base)) {}

    [[nodiscard]] double nowMilliseconds() const override {
        return base_->nowMilliseconds() + offset;
    }
    QCoro::Task<void> sleep(double untilMilliseconds, runtime::CancellationToken token) override {
        // The offset is read once, when the sleep begins. A sleep until 750 begun at offset 0 ends
        // at 750 on the fake clock even if the offset has become -500 meanwhile, when this clock
        // reads only 250.
        return base_->sleep(untilMilliseconds - offset, std::move(token));
    }

    double offset = 0;

private:
    std::shared_ptr<runtime::FakeClock> base_;
};

class PushWorkerTest : public ::testing::Test {
protected:
    // A retry still asleep on the clock and the worker keep each other alive until stopped.
    void TearDown() override { stop(); }

    std::shared_ptr<TaskPushWorker> makeWorker(std::shared_ptr<runtime::Clock> clock) {
        // The worker keeps the backend and error list it is given here, so a test that replaces
        // backend_ must make a new worker afterwards. The constant time plays no part in the
        // waits, which follow the clock.
        return std::make_shared<TaskPushWorker>(PushWorkerBindings<TaskPushBackend>{
            .backend = backend_,
            .clock = std::move(clock),
            .nowMilliseconds = [] { return 1700000000000.0; },
            .onError = [errors = errors_](PushWorkerError error) { errors->push_back(error); },
        });
    }

    void start() { settle(worker_->start()); }
    void request() { settle(worker_->requestPush()); }
    void stop() { settle(worker_->stop()); }

    // Runs `task` to its end and then everything it started.
    static void settle(QCoro::Task<void> task) {
        // Ending the task is not enough, since start() and requestPush() leave their waiting and
        // pushing to work that goes on after they return.
        runtime::runToCompletion(std::move(task));
        runtime::runUntilIdle();
    }

    // The wait until the clock's next sleeper is due.
    [[nodiscard]] double nextWait() const {
        // Needs at least one sleeper, as the deadline is read without a check. Tests that expect
        // no sleeper look at sleeperCount() instead.
        return *clock_->nextDeadline() - clock_->nowMilliseconds();
    }

    // A task that awaits `operation` of the worker, to see whether it has ended.
    runtime::TaskHandle<> spawnOperation(QCoro::Task<void> (MutationPushWorking::*operation)()) {
        // Holds the worker that is current at the call, so the operation keeps its own worker
        // alive. The member pointer lets one helper serve both flushNow and stop.
        return runtime::spawn([worker = worker_, operation]() -> QCoro::Task<void> {
            co_await ((*worker).*operation)();
        });
    }

    std::shared_ptr<runtime::FakeClock> clock_ = std::make_shared<runtime::FakeClock>(0);
    std::shared_ptr<Backend> backend_ = std::make_shared<Backend>();
    std::shared_ptr<std::vector<PushWorkerError>> errors_ =
        std::make_shared<std::vector<PushWorkerError>>();
    // Declared last because makeWorker reads backend_ and errors_, and members are initialised in
    // the order of their declaration.
    std::shared_ptr<TaskPushWorker> worker_ = makeWorker(clock_);
};

TEST_F(PushWorkerTest, DebouncesABurstOfRequestsUpToItsLongestWait) {
    start();
    // Starting counts as a request: it alone schedules a run after the debounce of 750.
    EXPECT_EQ(nextWait(), 750);
    clock_->advanceBy(500);
    request();
    EXPECT_EQ(*clock_->nextDeadline(), 1250);
    clock_->advanceBy(700);
    request();
    EXPECT_EQ(*clock_->nextDeadline(), 1950);
    clock_->advanceBy(700);
    request();
    // Each request moves the deadline to 750 after itself: 500 gives 1250 and 1200 gives 1950. The
    // one at 1900 would give 2650 but is held at 2000, the longest wait counted from the start at
    // 0.
    EXPECT_EQ(*clock_->nextDeadline(), 2000);

    clock_->advanceBy(99);
    // The clock stands at 1999 here, one millisecond before the capped deadline.
    EXPECT_TRUE(backend_->calls.empty());
    clock_->advanceBy(1);

    // The unscripted backend has nothing to push, so the run ends after its preparation.
    EXPECT_EQ(backend_->calls, Calls{"prepare"});
    EXPECT_TRUE(errors_->empty());
}

TEST_F(PushWorkerTest, AStoppedWorkerDoesNothing) {
    // The fixture's worker has not been started yet, so neither the request nor the flush may
    // schedule or run anything, and stopping it must still complete.
    request();
    settle(worker_->flushNow());
    stop();

    EXPECT_EQ(clock_->sleeperCount(), 0U);
    EXPECT_TRUE(backend_->calls.empty());
}

TEST_F(PushWorkerTest, RequestsDuringARunCauseExactlyOneMoreRun) {
    // Holds the first run inside its preparation, so that the requests below arrive while it is
    // under way.
    backend_->prepareGate = runtime::Promise<>();
    const auto gate = *backend_->prepareGate;
    start();
    clock_->advanceBy(750);
    request();
    clock_->advanceBy(100);
    request();
    // The second request came at 850, so its debounce ends at 1600, exactly now, with the first
    // run still held. The due run has to wait for it rather than run beside it.
    clock_->advanceBy(750);

    gate.resolve();
    runtime::runUntilIdle();
    // Leaves ample time for a third run, which must not come: both requests are covered by the
    // second.
    clock_->advanceBy(10000);

    EXPECT_EQ(backend_->count("prepare"), 2U);
}

TEST_F(PushWorkerTest, FlushNowFlushesWhatIsPendingAndAwaitsTheRun) {
    // With this off and the first run over, flushNow finds nothing to do and the count stays at
    // one. Switched on below, it makes flushNow run although no request is pending.
    backend_->forceFlush = false;
    start();
    clock_->advanceBy(750);
    settle(worker_->flushNow());
    EXPECT_EQ(backend_->count("prepare"), 1U);

    backend_->forceFlush = true;
    backend_->prepareGate = runtime::Promise<>();
    const auto gate = *backend_->prepareGate;
    const auto flushing = spawnOperation(&MutationPushWorking::flushNow);
    runtime::runUntilIdle();
    EXPECT_EQ(backend_->count("prepare"), 2U);
    // The preparation has begun but is held, so the flush must still be waiting. It ends only with
    // the run itself.
    EXPECT_FALSE(flushing.isFinished());

    gate.resolve();
    runtime::runUntilIdle();
    EXPECT_TRUE(flushing.isFinished());
}

TEST_F(PushWorkerTest, FailedPushesBackOffUntilARequestResetsTheCount) {
    // These two answer each run alike, so the same entry fails again at every attempt.
    backend_->everyPreparation = Backend::batch({"a"});
    backend_->everyPushAnswer = PushWorkerError::pushFailed;
    start();
    clock_->advanceBy(750);

    std::vector<double> waits;
    // Each pass reads the wait that the last failure scheduled and then lets it elapse, which
    // causes the next failure.
    for (int failure = 1; failure <= 7; ++failure) {
        waits.push_back(nextWait());
        clock_->advanceBy(waits.back());
    }
    EXPECT_EQ(waits, (std::vector<double>{5000, 10000, 20000, 40000, 80000, 160000, 300000}));
    // One error from the run after the debounce and one from each of the seven retries.
    EXPECT_EQ(errors_->size(), 8U);
    EXPECT_EQ(errors_->back(), PushWorkerError::pushFailed);
    EXPECT_EQ(backend_->calls.back(), "retryInFlight a");

    stop();
    start();
    clock_->advanceBy(750);
    clock_->advanceBy(5000);
    clock_->advanceBy(10000);
    // Failures that waited 5000 and then 10000 would be followed by 20000. The request sets the
    // count back, so the failure it leads to waits 5000.
    request();
    clock_->advanceBy(750);
    EXPECT_EQ(nextWait(), 5000);
}

TEST_F(PushWorkerTest, AnInvalidResponseIsReportedWithoutRetryAndKeepsTheCount) {
    backend_->everyPreparation = Backend::batch({"a"});
    // Used up in order before everyPushAnswer takes over: the first run fails and schedules a
    // retry, and that retry gets the invalid response.
    backend_->pushAnswers = {PushWorkerError::pushFailed, PushWorkerError::invalidResponse};
    backend_->everyPushAnswer = PushWorkerError::pushFailed;
    start();
    clock_->advanceBy(750);
    clock_->advanceBy(5000);

    // Nothing sleeps any more, so an invalid response schedules no retry of its own. Only the
    // flush below pushes the entry again.
    EXPECT_EQ(clock_->sleeperCount(), 0U);
    EXPECT_EQ(*errors_,
              (std::vector{PushWorkerError::pushFailed, PushWorkerError::invalidResponse}));

    settle(worker_->flushNow());
    EXPECT_EQ(nextWait(), 5000);
}

TEST_F(PushWorkerTest, FailedEffectsAreRetriedFiveTimesAtMost) {
    backend_->everyPreparation = Backend::batch({"a"});
    backend_->failingEffects = {"a"};
    start();
    clock_->advanceBy(750);

    std::vector<double> waits;
    // Ends by itself once a failure schedules no further retry. Without a limit on retries this
    // loop would not finish.
    while (clock_->sleeperCount() > 0) {
        waits.push_back(nextWait());
        clock_->advanceBy(waits.back());
    }

    EXPECT_EQ(waits, (std::vector<double>{5000, 10000, 20000, 40000, 80000}));
    // The first run and its five retries each report once. The entry is handed back after the last
    // one and never settled, so it stays in the outbox.
    EXPECT_EQ(*errors_, std::vector<PushWorkerError>(6, PushWorkerError::appliedEffectFailed));
    EXPECT_EQ(backend_->count("settle"), 0U);
    EXPECT_EQ(backend_->calls.back(), "retryInFlight a");
}

TEST_F(PushWorkerTest, PushesThePrefixTheOrderingAllowsAndHandsTheRestBack) {
    backend_->preparations = {Backend::batch({"a", "b", "c"})};
    backend_->pushableCount = 2;
    start();

    clock_->advanceBy(750);

    // Only a and b are sent, yet the whole batch is handed back at the end. By then a and b are
    // settled, so the hand-back matters for c alone. No second preparation follows, as c would be
    // held back again.
    EXPECT_EQ(backend_->calls,
              (Calls{"prepare", "pushable", "push a,b", "applyEffect a", "applyEffect b",
                     "settle a,b", "didSettle", "retryInFlight a,b,c"}));
    EXPECT_TRUE(errors_->empty());
}

TEST_F(PushWorkerTest, WholeBatchesAreFollowedByAnotherPass) {
    backend_->preparations = {Backend::batch({"a"}), Backend::batch({"b"})};
    start();

    clock_->advanceBy(750);

    // Two batches and a third preparation that finds nothing, which is what ends the run.
    EXPECT_EQ(backend_->count("prepare"), 3U);
    // The trailing space keeps the pushable calls out of the count.
    EXPECT_EQ(backend_->count("push "), 2U);
    EXPECT_EQ(backend_->count("retryInFlight"), 0U);
}

TEST_F(PushWorkerTest, EachFailureHandsBackAndReportsAsItMust) {
    struct Case {
        const char* name;
        // Changes a backend that already holds a batch with the single entry a. A script may
        // replace that batch, as the first and last cases do.
        void (*script)(Backend&);
        Calls calls;
        std::vector<PushWorkerError> errors;
    };
    const Case cases[] = {
        {"the preparation fails",
         [](Backend& backend) { backend.preparations = {PushWorkerError::localOutbox}; },
         {"prepare"},
         {PushWorkerError::localOutbox}},
        {"the ordering fails",
         [](Backend& backend) { backend.failPushable = true; },
         {"prepare", "pushable", "retryInFlight a"},
         {PushWorkerError::localOutbox}},
        {"nothing may go yet",
         [](Backend& backend) { backend.pushableCount = 0; },
         {"prepare", "pushable", "retryInFlight a"},
         {}},
        {"the answer has another count",
         [](Backend& backend) { backend.pushAnswers = {std::vector<sync::OutboxResolution>{}}; },
         {"prepare", "pushable", "push a", "retryInFlight a"},
         {PushWorkerError::invalidResponse}},
        {"the held-back rest cannot be handed back",
         [](Backend& backend) {
             // One of two entries may go, so the run has a rest to hand back after a successful
             // push, and that hand-back is the step that fails.
             backend.preparations = {Backend::batch({"a", "b"})};
             backend.pushableCount = 1;
             backend.failRetry = true;
         },
         {"prepare", "pushable", "push a", "applyEffect a", "settle a", "didSettle",
          "retryInFlight a,b"},
         {PushWorkerError::localOutbox}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The new backend must be in place before makeWorker hands it to the new worker. The error
        // list is cleared rather than replaced.
        backend_ = std::make_shared<Backend>();
        backend_->preparations = {Backend::batch({"a"})};
        c.script(*backend_);
        errors_->clear();
        worker_ = makeWorker(clock_);
        start();

        clock_->advanceBy(750);

        EXPECT_EQ(backend_->calls, c.calls);
        EXPECT_EQ(*errors_, c.errors);
        // None of these outcomes schedules a retry. That is reserved for failed pushes and failed
        // effects.
        EXPECT_EQ(clock_->sleeperCount(), 0U);
        // Each worker is stopped before the next replaces it, because TearDown reaches only the
        // last one.
        stop();
    }
}

TEST_F(PushWorkerTest, AFailedSettlementStillHandsBackWhatWasNeverSent) {
    backend_->preparations = {Backend::batch({"a", "b", "c"})};
    backend_->pushableCount = 2;
    backend_->failSettle = true;
    start();

    clock_->advanceBy(750);

    // The server has already answered for a and b, so handing them back would send them again.
    // Only c, which never left, returns to the queue, and didSettle is skipped.
    EXPECT_EQ(backend_->calls, (Calls{"prepare", "pushable", "push a,b", "applyEffect a",
                                      "applyEffect b", "settle a,b", "retryInFlight c"}));
    EXPECT_EQ(*errors_, std::vector{PushWorkerError::localOutbox});
}

TEST_F(PushWorkerTest, UndecodableRowsAreReportedOnceEachAndTheRunGoesOn) {
    backend_->preparations = {Backend::batch({"a"}, {{5}, {5}, {std::nullopt}}),
                              Backend::batch({"b"}, {{5}, {6}})};
    start();

    clock_->advanceBy(750);

    // Five rows give three errors: one for 5, which appears twice in the first batch and again in
    // the second, one for the row without a number and one for 6. What has been reported is
    // therefore remembered across the passes of a run.
    EXPECT_EQ(*errors_, std::vector<PushWorkerError>(3, PushWorkerError::localOutbox));
    EXPECT_EQ(backend_->count("push "), 2U);
}

TEST_F(PushWorkerTest, StopWaitsForAPreparationAndAStartRightAfterFlushesLater) {
    backend_->preparations = {Backend::batch({"a"})};
    backend_->prepareGate = runtime::Promise<>();
    const auto gate = *backend_->prepareGate;
    start();
    clock_->advanceBy(750);

    const auto stopping = spawnOperation(&MutationPushWorking::stop);
    runtime::runUntilIdle();
    // The stop has to wait here, because entries that a running preparation takes would otherwise
    // stay in flight with nobody to hand them back.
    EXPECT_FALSE(stopping.isFinished());
    // Completes although the old run is still held, so a start does not wait for the stop before
    // it.
    start();
    gate.resolve();
    runtime::runUntilIdle();

    EXPECT_TRUE(stopping.isFinished());
    // The prepared entry goes back without being offered to pushable or push. The second hand-back
    // carries no entries.
    EXPECT_EQ(backend_->calls, (Calls{"prepare", "retryInFlight a", "retryInFlight "}));
    clock_->advanceBy(750);
    // The new start goes through its own debounce and prepares only now.
    EXPECT_EQ(backend_->count("prepare"), 2U);
}

TEST_F(PushWorkerTest, StopDuringAPushHandsTheBatchBackAtOnceAndCancelsTheCall) {
    backend_->preparations = {Backend::batch({"a"})};
    backend_->pushGate = runtime::Promise<>();
    const auto gate = *backend_->pushGate;
    start();
    clock_->advanceBy(750);

    // Drains nothing beyond the stop itself: the batch must be back by the time stop() returns,
    // with the push still held by its gate.
    runtime::runToCompletion(worker_->stop());

    EXPECT_EQ(backend_->calls, (Calls{"prepare", "pushable", "push a", "retryInFlight a"}));
    EXPECT_TRUE(backend_->pushContexts.front().cancellation.isCancelled());
    gate.resolve();
    runtime::runUntilIdle();
    // The late end of the push adds no call, and the cancelled push is not reported as an error.
    EXPECT_EQ(backend_->calls.size(), 4U);
    EXPECT_TRUE(errors_->empty());
}

TEST_F(PushWorkerTest, APushAnsweredAfterStopAppliesAndSettlesNothing) {
    backend_->preparations = {Backend::batch({"a"})};
    backend_->pushGate = runtime::Promise<>();
    // Makes the fake answer normally despite the cancelled token, as a server reply already on its
    // way would. The worker must drop that answer, since the batch has been handed back.
    backend_->pushIgnoresCancellation = true;
    const auto gate = *backend_->pushGate;
    start();
    clock_->advanceBy(750);

    stop();
    gate.resolve();
    runtime::runUntilIdle();

    EXPECT_EQ(backend_->calls, (Calls{"prepare", "pushable", "push a", "retryInFlight a"}));
    EXPECT_TRUE(errors_->empty());
}

TEST_F(PushWorkerTest, AWakeUpBeforeItsDeadlineSleepsAgainWhileStillPending) {
    auto setBack = std::make_shared<SetBackClock>(clock_);
    worker_ = makeWorker(setBack);
    start();

    // Set back after the worker went to sleep until 750, so the wake-up at 750 on the fake clock
    // finds this clock at 250. The worker must then sleep again, now until 1250 on the fake clock.
    setBack->offset = -500;
    clock_->advanceBy(750);
    EXPECT_TRUE(backend_->calls.empty());
    // The fake clock is at 1249, one millisecond before the second wake-up.
    clock_->advanceBy(499);
    EXPECT_TRUE(backend_->calls.empty());
    clock_->advanceBy(1);

    EXPECT_EQ(backend_->calls, Calls{"prepare"});
}

}  // namespace
}  // namespace quorla::app_logic
