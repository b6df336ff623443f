/*
 * Checks how a Promise settles and what its waiters get: a value, an error, a cancellation, or
 * BrokenPromiseError when the last copy goes unsettled. The coroutines run at once up to their
 * wait, so a test can settle, cancel or destroy the promise while they are suspended. Settling
 * just queues the waiters; they go on when runUntilIdle or runToCompletion drives the event loop.
 */
#include "Runtime/Promise.h"

#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "Runtime/BrokenPromiseError.h"
#include "Runtime/CancellationError.h"
#include "Runtime/TaskHandle.h"
#include "Runtime/testing/EventLoopDriving.h"

namespace quorla::runtime {
namespace {

// The promise is taken by value, so the suspended frame keeps a copy alive. The counter is a
// pointer and has to outlive the coroutine.
QCoro::Task<int> awaitValue(Promise<int> promise, int* resumptions) {
    const int value = co_await promise.wait();
    ++*resumptions;
    co_return value;
}

// Holds only the wait, not a copy of the promise, as a waiter that must not keep it alive.
QCoro::Task<int> awaitOutcome(Promise<int>::Awaiter wait) {
    co_return co_await std::move(wait);
}

TEST(PromiseTest, SettlesOnceAndResumesEveryWaiterOnce) {
    Promise<int> promise;
    int resumptions = 0;
    auto first = awaitValue(promise, &resumptions);
    auto second = awaitValue(promise, &resumptions);

    EXPECT_TRUE(promise.resolve(7));
    // The first outcome stands: the 8 and the "late" error are turned down with false, and the
    // waiters below get 7.
    EXPECT_FALSE(promise.resolve(8));
    EXPECT_FALSE(promise.fail(std::make_exception_ptr(std::runtime_error("late"))));

    EXPECT_EQ(runToCompletion(std::move(first)), 7);
    EXPECT_EQ(runToCompletion(std::move(second)), 7);
    EXPECT_EQ(resumptions, 2);
    int lateResumptions = 0;
    // A wait that begins after the settling gets the kept value too.
    EXPECT_EQ(runToCompletion(awaitValue(promise, &lateResumptions)), 7);
}

TEST(PromiseTest, WaitersRunAfterTheSettlingStepNotInsideIt) {
    Promise<void> promise;
    std::vector<std::string> steps;
    // The lambda object is gone after this statement while its coroutine is still suspended, so
    // what it needs comes as parameters, which the frame keeps, and not as captures.
    auto waiter = [](Promise<void> p, std::vector<std::string>* log) -> QCoro::Task<void> {
        co_await p.wait();
        log->push_back("waiter");
    }(promise, &steps);

    promise.resolve();
    steps.push_back("after resolve");
    runToCompletion(std::move(waiter));

    EXPECT_EQ(steps, (std::vector<std::string>{"after resolve", "waiter"}));
}

TEST(PromiseTest, EveryWaiterRethrowsTheError) {
    Promise<int> promise;
    int resumptions = 0;
    auto first = awaitValue(promise, &resumptions);
    auto second = awaitValue(promise, &resumptions);

    promise.fail(std::make_exception_ptr(std::runtime_error("broken")));

    EXPECT_THROW(runToCompletion(std::move(first)), std::runtime_error);
    EXPECT_THROW(runToCompletion(std::move(second)), std::runtime_error);
}

TEST(PromiseTest, WaitWithoutTokenIgnoresTheAwaitersCancellation) {
    Promise<std::string> promise;
    auto task = spawn([promise](CancellationToken) -> QCoro::Task<std::string> {
        co_return co_await promise.wait();
    });
    runUntilIdle();

    // The token was not passed to wait, so the cancelled task stays suspended until the promise is
    // resolved and then ends with the value.
    task.cancel();
    runUntilIdle();
    EXPECT_FALSE(task.isFinished());
    promise.resolve("answer");

    EXPECT_EQ(runToCompletion([](TaskHandle<std::string> h) -> QCoro::Task<std::string> {
                  co_return co_await h.value();
              }(task)),
              "answer");
}

TEST(PromiseTest, WaitWithTokenEndsOnCancellationAndLeavesThePromiseToOthers) {
    Promise<int> promise;
    auto cancellable = spawn([promise](CancellationToken token) -> QCoro::Task<bool> {
        try {
            co_await promise.wait(token);
            co_return false;
        } catch (const CancellationError&) {
            co_return true;
        }
    });
    int resumptions = 0;
    auto other = awaitValue(promise, &resumptions);
    runUntilIdle();

    cancellable.cancel();
    runUntilIdle();

    EXPECT_TRUE(cancellable.isFinished());
    // Cancelling ended one wait and left the promise open, so the other waiter can still get the
    // 3.
    EXPECT_FALSE(promise.isSettled());
    EXPECT_TRUE(promise.resolve(3));
    EXPECT_EQ(runToCompletion(std::move(other)), 3);
    EXPECT_TRUE(runToCompletion([](TaskHandle<bool> h) -> QCoro::Task<bool> {
        co_return co_await h.value();
    }(cancellable)));
}

TEST(PromiseTest, EveryWaiterThrowsBrokenPromiseErrorOnceTheLastCopyGoesUnsettled) {
    CancellationSource source;
    // Optionals let the test end each copy at a chosen point. The waiters hold awaiters, not
    // copies, or the last copy would not go at the second reset.
    std::optional<Promise<int>> promise(std::in_place);
    std::optional<Promise<int>> copy(promise);
    auto plain = awaitOutcome(promise->wait());
    auto cancellable = awaitOutcome(promise->wait(source.token()));
    // Taken while the promise lives but awaited after it is gone; it has to report the break as
    // well.
    auto notYetAwaited = promise->wait();

    promise.reset();
    runUntilIdle();
    const bool resumedWhileACopyLived = plain.isReady() || cancellable.isReady();
    copy.reset();
    // Read before the event loop runs again: the waiters are not resumed from within the
    // destructor.
    const bool resumedInsideTheDestruction = plain.isReady() || cancellable.isReady();
    // Comes after the break, so the wait with this token still ends with BrokenPromiseError and
    // not with a cancellation.
    source.cancel();

    EXPECT_FALSE(resumedWhileACopyLived);
    EXPECT_FALSE(resumedInsideTheDestruction);
    EXPECT_THROW(runToCompletion(std::move(plain)), BrokenPromiseError);
    EXPECT_THROW(runToCompletion(std::move(cancellable)), BrokenPromiseError);
    EXPECT_THROW(runToCompletion(awaitOutcome(std::move(notYetAwaited))), BrokenPromiseError);
}

TEST(PromiseTest, DestroyingASettledPromiseLeavesItsOutcomeToItsWaiters) {
    std::optional<Promise<int>> resolved(std::in_place);
    std::optional<Promise<int>> failed(std::in_place);
    auto valueWaiter = awaitOutcome(resolved->wait());
    auto errorWaiter = awaitOutcome(failed->wait());
    resolved->resolve(5);
    failed->fail(std::make_exception_ptr(std::runtime_error("refused")));

    // The event loop has not run since the settling, so the waiters are still suspended. They have
    // to get the 5 and the "refused" error although the promise is gone.
    resolved.reset();
    failed.reset();

    EXPECT_EQ(runToCompletion(std::move(valueWaiter)), 5);
    EXPECT_THROW(runToCompletion(std::move(errorWaiter)), std::runtime_error);
}

}  // namespace
}  // namespace quorla::runtime
