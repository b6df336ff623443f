/*
 * Tests spawned coroutine tasks and the handles that await or cancel them. A body starts only from
 * the event loop, so tests call runUntilIdle to bring it to its first suspension, then resolve a
 * promise, advance the fake clock or cancel, and look at the result. The later tests cover
 * lifetime: a task outlives its dropped handle, and a task whose owner may die holds that owner
 * weakly and checks it again after each await.
 */
#include "Runtime/TaskHandle.h"

#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include <QObject>
#include <QPointer>

#include <gtest/gtest.h>

#include "Runtime/CancellationError.h"
#include "Runtime/Promise.h"
#include "Runtime/testing/EventLoopDriving.h"
#include "Runtime/testing/FakeClock.h"

namespace quorla::runtime {
namespace {

// Both tasks are spawned before either is awaited, so two awaiters hang on the one handle at the
// same time. A difference between their values is reported here, and the first value is returned
// for the caller to check.
QCoro::Task<std::vector<std::string>> awaitBoth(TaskHandle<std::vector<std::string>> handle) {
    auto first = spawn(
        [handle]() -> QCoro::Task<std::vector<std::string>> { co_return co_await handle.value(); });
    auto second = spawn(
        [handle]() -> QCoro::Task<std::vector<std::string>> { co_return co_await handle.value(); });
    auto a = co_await first.value();
    auto b = co_await second.value();
    EXPECT_EQ(a, b);
    co_return a;
}

TEST(TaskHandleTest, BodyStartsAfterTheSpawningStep) {
    std::vector<std::string> steps;

    auto handle = spawn([&steps]() -> QCoro::Task<void> {
        steps.push_back("body");
        co_return;
    });
    steps.push_back("after spawn");
    runUntilIdle();

    EXPECT_EQ(steps, (std::vector<std::string>{"after spawn", "body"}));
    EXPECT_TRUE(handle.isFinished());
}

TEST(TaskHandleTest, EveryAwaiterGetsTheSameValue) {
    // Holds the body back until both awaiters are waiting, so they are served by the completion
    // and not by a value already there.
    Promise<void> gate;
    auto handle = spawn([gate]() -> QCoro::Task<std::vector<std::string>> {
        co_await gate.wait();
        co_return std::vector<std::string>{"a", "b"};
    });

    auto both = awaitBoth(handle);
    runUntilIdle();
    gate.resolve();

    EXPECT_EQ(runToCompletion(std::move(both)), (std::vector<std::string>{"a", "b"}));
    // A third awaiter arrives after the task has finished and still gets the value. The handle is
    // passed as a parameter because the coroutine frame keeps parameters, while captures live only
    // as long as the lambda object.
    EXPECT_EQ(runToCompletion([](auto h) -> QCoro::Task<std::vector<std::string>> {
                  co_return co_await h.value();
              }(handle)),
              (std::vector<std::string>{"a", "b"}));
}

TEST(TaskHandleTest, EveryAwaiterRethrowsTheBodysError) {
    auto handle = spawn([]() -> QCoro::Task<int> {
        throw std::runtime_error("boom");
        // Never reached, but it makes the lambda a coroutine; without it the throw would leave the
        // call itself instead of being stored in the task.
        co_return 0;
    });
    auto awaitValue = [](TaskHandle<int> h) -> QCoro::Task<int> { co_return co_await h.value(); };

    auto first = awaitValue(handle);
    auto second = awaitValue(handle);

    // Rethrowing to the first awaiter must not use the error up for the second.
    EXPECT_THROW(runToCompletion(std::move(first)), std::runtime_error);
    EXPECT_THROW(runToCompletion(std::move(second)), std::runtime_error);
}

TEST(TaskHandleTest, CancelWakesAPendingSleepWithCancellationError) {
    FakeClock clock;
    bool sawCancellation = false;
    auto handle = spawn([&clock, &sawCancellation](CancellationToken token) -> QCoro::Task<void> {
        try {
            // The clock is never advanced in this test, so only the cancellation can end this
            // sleep.
            co_await clock.sleep(60000, token);
        } catch (const CancellationError&) {
            sawCancellation = true;
        }
    });
    runUntilIdle();
    ASSERT_EQ(clock.sleeperCount(), 1U);

    handle.cancel();
    runUntilIdle();

    // The body catches the error and ends normally, yet the handle still reports that it was
    // cancelled.
    EXPECT_TRUE(handle.isCancelled());
    EXPECT_TRUE(sawCancellation);
    EXPECT_TRUE(handle.isFinished());
    EXPECT_EQ(clock.sleeperCount(), 0U);
}

TEST(TaskHandleTest, DroppingTheHandleDoesNotCancel) {
    FakeClock clock;
    bool woke = false;
    {
        auto handle = spawn([&clock, &woke](CancellationToken token) -> QCoro::Task<void> {
            co_await clock.sleep(1000, token);
            woke = true;
        });
        // Brings the body to its sleep, so the handle is dropped while the task is suspended and
        // not before it began.
        runUntilIdle();
    }

    clock.advanceBy(1000);

    EXPECT_TRUE(woke);
}

TEST(TaskHandleTest, CancellingAParentReachesOnlyWhatItForwards) {
    FakeClock clock;
    CancellationSource parent;
    // Turns the way the sleep ended into a value: true for cancelled, false for a deadline
    // reached.
    auto sleepUntilCancelled = [&clock](CancellationToken token) -> QCoro::Task<bool> {
        try {
            co_await clock.sleep(1000, token);
            co_return false;
        } catch (const CancellationError&) {
            co_return true;
        }
    };
    auto forwarded = spawn(sleepUntilCancelled);
    auto independent = spawn(sleepUntilCancelled);
    // The only link to the parent: the callback holds a copy of one handle, and the other task is
    // given none.
    auto forward = parent.token().onCancel([forwarded] { forwarded.cancel(); });
    runUntilIdle();

    parent.cancel();
    runUntilIdle();
    // Ends the independent sleep by its deadline; otherwise awaiting that task below would have
    // nothing to complete it.
    clock.advanceBy(1000);

    auto cancelled = [](TaskHandle<bool> h) -> QCoro::Task<bool> { co_return co_await h.value(); };
    EXPECT_TRUE(runToCompletion(cancelled(forwarded)));
    EXPECT_FALSE(runToCompletion(cancelled(independent)));
    EXPECT_FALSE(independent.isCancelled());
}

// The owner of a debounced action: its task holds it weakly and re-checks it after the await.
class Debouncer : public std::enable_shared_from_this<Debouncer> {
public:
    // Keeps references, so the clock and the counter must outlive this object, and the clock its
    // tasks too.
    Debouncer(Clock& clock, int& firings) : clock_(clock), firings_(firings) {}

    void request() {
        // The deadline is fixed at the call, so time spent queued before the body starts does not
        // lengthen the wait. The clock is captured by reference on its own, so the body needs
        // nothing from the owner until it has locked it.
        task_ = spawn([weak = weak_from_this(), &clock = clock_,
                       deadline = clock_.nowMilliseconds() +
                                  750](CancellationToken token) -> QCoro::Task<void> {
            co_await clock.sleep(deadline, token);
            // Locked only after the await: a strong reference held across it would keep the owner
            // alive for the whole sleep. Once locked, it protects the owner during the increment.
            auto self = weak.lock();
            if (!self) {
                co_return;
            }
            ++self->firings_;
        });
    }

    [[nodiscard]] std::optional<TaskHandle<void>> task() const { return task_; }

private:
    Clock& clock_;
    int& firings_;
    std::optional<TaskHandle<void>> task_;
};

TEST(TaskHandleTest, ATaskWhoseSharedOwnerDiedDoesNothingAfterItsNextAwait) {
    FakeClock clock;
    int firings = 0;
    auto kept = std::make_shared<Debouncer>(clock, firings);
    auto released = std::make_shared<Debouncer>(clock, firings);
    kept->request();
    released->request();
    // Copied out because the reset below destroys the owner together with its own handle.
    const auto orphan = released->task();
    runUntilIdle();

    released.reset();
    clock.advanceBy(750);

    // Both tasks wake at 750 ms, but only the one whose owner is alive counts.
    EXPECT_EQ(firings, 1);
    ASSERT_TRUE(orphan.has_value());
    EXPECT_TRUE(orphan->isFinished());
    // The orphan ended by returning early, not through cancellation.
    EXPECT_FALSE(orphan->isCancelled());
}

TEST(TaskHandleTest, ATaskWhoseQObjectOwnerWasDeletedDoesNothingAfterItsNextAwait) {
    FakeClock clock;
    auto* owner = new QObject;
    auto task = spawn(
        [guarded = QPointer<QObject>(owner), &clock](CancellationToken token) -> QCoro::Task<bool> {
            co_await clock.sleep(100, token);
            // QPointer becomes null when its object is destroyed, so this check must follow the
            // await, during which the owner may go.
            if (!guarded) {
                co_return false;
            }
            guarded->setObjectName("after");
            co_return true;
        });
    runUntilIdle();

    delete owner;
    clock.advanceBy(100);

    EXPECT_TRUE(task.isFinished());
    EXPECT_FALSE(runToCompletion(
        [](TaskHandle<bool> h) -> QCoro::Task<bool> { co_return co_await h.value(); }(task)));
}

}  // namespace
}  // namespace quorla::runtime
