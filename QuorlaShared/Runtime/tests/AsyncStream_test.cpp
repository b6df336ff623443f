/*
 * Checks the contract between an AsyncStream's consumer and its continuation: order, buffering,
 * the ways a stream ends, and that its termination handler runs once. The tests yield values by
 * hand and read them through two small coroutines, one that takes a single value and one that owns
 * the stream and reads it to its end. Where a reader must already be waiting, the test runs the
 * loop until idle before it yields.
 */
#include "Runtime/AsyncStream.h"

#include <optional>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "Runtime/CancellationError.h"
#include "Runtime/ConcurrentNextError.h"
#include "Runtime/TaskHandle.h"
#include "Runtime/testing/EventLoopDriving.h"

namespace quorla::runtime {
namespace {

using Stream = AsyncStream<int>;

// Reads until the end; std::nullopt in the result marks a CancellationError.
QCoro::Task<std::vector<std::optional<int>>> readAll(Stream stream, CancellationToken token) {
    std::vector<std::optional<int>> seen;
    try {
        // The optional is tested, not the number in it, so a value of 0 would not end the loop.
        while (auto value = co_await stream.next(token)) {
            seen.push_back(*value);
        }
    } catch (const CancellationError&) {
        seen.push_back(std::nullopt);
    }
    co_return seen;
}

// Holds the stream by reference, so the stream must outlive the task; this lets a test take one
// value at a time and keep the stream.
QCoro::Task<std::optional<int>> nextOf(Stream& stream, CancellationToken token = {}) {
    co_return co_await stream.next(token);
}

TEST(AsyncStreamTest, DeliversBufferedValuesInOrderThenEndsAfterFinish) {
    auto [stream, continuation] = Stream::create();
    int terminations = 0;
    continuation.onTermination([&terminations] { ++terminations; });

    continuation.yield(1);
    continuation.yield(2);
    continuation.finish();
    // Comes after finish(), so it is dropped: the reads below see 1, 2 and then the end.
    continuation.yield(3);

    // Termination is told at finish(), while two values still wait to be read.
    EXPECT_EQ(terminations, 1);
    EXPECT_EQ(runToCompletion(nextOf(stream)), 1);
    EXPECT_EQ(runToCompletion(nextOf(stream)), 2);
    EXPECT_EQ(runToCompletion(nextOf(stream)), std::nullopt);
    // Asking again after the end answers the end again instead of waiting.
    EXPECT_EQ(runToCompletion(nextOf(stream)), std::nullopt);
    EXPECT_EQ(terminations, 1);
}

TEST(AsyncStreamTest, HandsValuesToAWaitingConsumerInOrder) {
    auto [stream, continuation] = Stream::create();
    // The closure owns the stream and moves it on into the coroutine, which needs a mutable
    // lambda.
    auto reader = spawn([s = std::move(stream)]() mutable { return readAll(std::move(s), {}); });
    runUntilIdle();

    continuation.yield(1);
    // The loop does not run between the two yields, so this value arrives before the reader woken
    // by the first has asked again; it must be kept for the next read.
    continuation.yield(2);
    runUntilIdle();
    continuation.yield(3);
    continuation.finish();

    EXPECT_EQ(runToCompletion([](auto h) -> QCoro::Task<std::vector<std::optional<int>>> {
                  co_return co_await h.value();
              }(reader)),
              (std::vector<std::optional<int>>{1, 2, 3}));
}

TEST(AsyncStreamTest, CancelWakesPendingNextWithCancellationErrorAndTerminatesOnce) {
    auto [stream, continuation] = Stream::create();
    int terminations = 0;
    continuation.onTermination([&terminations] { ++terminations; });
    auto reader = spawn([s = std::move(stream)](CancellationToken token) mutable {
        return readAll(std::move(s), token);
    });
    runUntilIdle();
    continuation.yield(1);
    runUntilIdle();

    reader.cancel();
    // Counted before the loop runs again: cancel() itself terminates the stream, not the reader
    // when it resumes.
    EXPECT_EQ(terminations, 1);
    // The stream is over, so the value is not delivered and the finish() below does not count as a
    // second termination.
    continuation.yield(2);
    continuation.finish();

    EXPECT_EQ(runToCompletion([](auto h) -> QCoro::Task<std::vector<std::optional<int>>> {
                  co_return co_await h.value();
              }(reader)),
              (std::vector<std::optional<int>>{1, std::nullopt}));
    EXPECT_EQ(terminations, 1);
}

TEST(AsyncStreamTest, NextWithACancelledTokenTerminatesWithoutWaiting) {
    auto [stream, continuation] = Stream::create();
    int terminations = 0;
    continuation.onTermination([&terminations] { ++terminations; });
    // This value is ready to be read, yet the result holds only the cancellation mark: a cancelled
    // token goes before the buffer.
    continuation.yield(1);
    CancellationSource source;
    source.cancel();

    auto seen = runToCompletion(readAll(std::move(stream), source.token()));

    EXPECT_EQ(seen, (std::vector<std::optional<int>>{std::nullopt}));
    EXPECT_EQ(terminations, 1);
}

TEST(AsyncStreamTest, NewestOnlyDropsOlderBufferedValues) {
    auto [stream, continuation] = Stream::create(StreamBuffering::newestOnly);

    // Nobody reads yet, so 2 replaces 1 and 3 replaces 2.
    continuation.yield(1);
    continuation.yield(2);
    continuation.yield(3);
    EXPECT_EQ(runToCompletion(nextOf(stream)), 3);
    continuation.yield(4);
    // Finishing keeps the one buffered value: 4 is read before the end.
    continuation.finish();

    EXPECT_EQ(runToCompletion(nextOf(stream)), 4);
    EXPECT_EQ(runToCompletion(nextOf(stream)), std::nullopt);
}

TEST(AsyncStreamTest, DroppingTheConsumerTerminatesTheStream) {
    auto created = Stream::create();
    auto continuation = created.second;
    int terminations = 0;
    continuation.onTermination([&terminations] { ++terminations; });
    continuation.yield(1);

    { auto dropped = std::move(created.first); }
    // The consumer's end has terminated the stream already, with a value unread; neither this nor
    // the finish() below may run the handler again.
    continuation.yield(2);
    continuation.finish();

    EXPECT_EQ(terminations, 1);
}

TEST(AsyncStreamTest, ReleasingEveryContinuationFinishesTheStream) {
    auto created = Stream::create();
    auto reader =
        spawn([s = std::move(created.first)]() mutable { return readAll(std::move(s), {}); });
    runUntilIdle();
    {
        // Moved out of the pair so that no continuation outlives the block; one left over would
        // keep the stream open and the read below waiting.
        auto continuation = std::move(created.second);
        auto copy = continuation;
        // The value goes in through the copy and still arrives, followed by the end once both
        // continuations are gone.
        copy.yield(5);
    }

    EXPECT_EQ(runToCompletion([](auto h) -> QCoro::Task<std::vector<std::optional<int>>> {
                  co_return co_await h.value();
              }(reader)),
              (std::vector<std::optional<int>>{5}));
}

TEST(AsyncStreamTest, ASecondConcurrentNextThrowsAtOnceAndTheFirstStillGetsTheNextValue) {
    CancellationSource cancelled;
    cancelled.cancel();
    const struct {
        const char* name;
        // With a cancelled token two errors are possible. The concurrent call is what gets
        // reported, and the stream must not terminate, since the first reader still waits on it.
        CancellationToken secondToken;
    } cases[] = {{"no token", {}}, {"cancelled token", cancelled.token()}};
    for (const auto& row : cases) {
        SCOPED_TRACE(row.name);
        auto [stream, continuation] = Stream::create();
        int terminations = 0;
        continuation.onTermination([&terminations] { ++terminations; });
        // A QCoro task runs at once up to its first suspension, so this read is already waiting
        // when the second one is made.
        auto first = nextOf(stream);

        auto second = nextOf(stream, row.secondToken);
        // Taken before the yield, so the value cannot be what completed the second read.
        const bool refusedAtOnce = second.isReady();
        continuation.yield(4);

        EXPECT_TRUE(refusedAtOnce);
        EXPECT_THROW(runToCompletion(std::move(second)), ConcurrentNextError);
        EXPECT_EQ(runToCompletion(std::move(first)), 4);
        EXPECT_EQ(terminations, 0);
    }
}

// The producer belongs to the main thread: one told from a database's committing thread raced the
// consumer's cancellation there, which only a sanitizer saw, and then only now and again.
TEST(AsyncStreamDeathTest, AProducerUsedOnAnotherThreadStopsABuildWithAssertions) {
#ifdef NDEBUG
    GTEST_SKIP() << "checked only in builds with assertions";
#endif
    // The thread starts inside the statement under test, so it lives in the death test's child
    // process.
    const auto yieldOnAnotherThread = [] {
        auto created = Stream::create();
        std::thread([&created] { created.second.yield(1); }).join();
    };
    EXPECT_DEATH(yieldOnAnotherThread(), "AsyncStream::yield: called off the main thread");
}

}  // namespace
}  // namespace quorla::runtime
