/*
 * Checks that a loop over nextUntilCancelled ends quietly, with the values it has seen, both when
 * the stream finishes and when its token is cancelled before or during a wait.
 */
#include "Runtime/NextUntilCancelled.h"

#include <optional>
#include <vector>

#include <gtest/gtest.h>

#include "Runtime/TaskHandle.h"
#include "Runtime/testing/EventLoopDriving.h"

namespace quorla::runtime {
namespace {

using IntStream = AsyncStream<int>;

// Every value until the loop ends; a CancellationError escaping it would fail the task.
QCoro::Task<std::vector<int>> loopUntilCancelled(IntStream stream, CancellationToken token) {
    std::vector<int> seen;
    // The optional is tested, not the number, so a value of 0 would not end the loop.
    while (const auto value = co_await nextUntilCancelled(stream, token)) {
        seen.push_back(*value);
    }
    co_return seen;
}

TEST(NextUntilCancelledTest, GivesTheValuesThenNothingOnceTheStreamEnds) {
    auto [stream, continuation] = IntStream::create();
    continuation.yield(1);
    continuation.yield(2);
    continuation.finish();

    EXPECT_EQ(runToCompletion(loopUntilCancelled(std::move(stream), {})), (std::vector<int>{1, 2}));
}

TEST(NextUntilCancelledTest, ACancelledTokenEndsTheLoopWithoutThrowing) {
    auto [stream, continuation] = IntStream::create();
    continuation.yield(1);
    CancellationSource source;
    source.cancel();

    // The 1 was queued before the loop began, yet the result is empty: a cancelled token goes
    // ahead of waiting values.
    EXPECT_EQ(runToCompletion(loopUntilCancelled(std::move(stream), source.token())),
              std::vector<int>{});
}

TEST(NextUntilCancelledTest, ACancellationDuringTheWaitEndsTheLoopWithoutThrowing) {
    auto [stream, continuation] = IntStream::create();
    // The stream is moved out of the closure, which therefore has to be mutable and can serve one
    // run.
    auto reader = spawn([s = std::move(stream)](CancellationToken token) mutable {
        return loopUntilCancelled(std::move(s), token);
    });
    runUntilIdle();
    continuation.yield(1);
    runUntilIdle();

    reader.cancel();
    // Comes after the cancellation, so the reader returns just the 1 it had already taken.
    continuation.yield(2);

    EXPECT_EQ(runToCompletion([](auto handle) -> QCoro::Task<std::vector<int>> {
                  co_return co_await handle.value();
              }(reader)),
              std::vector<int>{1});
}

}  // namespace
}  // namespace quorla::runtime
