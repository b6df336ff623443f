/*
 * Checks how takeOutboxBatch cuts a queue of outbox entries under a byte limit and a count limit.
 * Each test passes its own measuring callback in place of real encoding, so the sizes are chosen
 * numbers and the callback can also count how often it is asked.
 */
#include "SyncContract/Task/TaskOutboxBatch.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "Domain/testing/DomainTestSupport.h"
#include "SyncContract/testing/TaskMutationSamples.h"

namespace quorla::sync {
namespace {

using domain::testing::codeOf;

// Every entry deletes the same task, but the operation ids run op-0, op-1 and so on, which lets an
// equality check tell which entries were taken.
std::vector<QueuedTaskOutboxEntry> queuedTaskEntries(int count) {
    std::vector<QueuedTaskOutboxEntry> entries;
    for (int index = 0; index < count; ++index) {
        entries.push_back(OutboxLogic::createTaskOutboxEntry(testing::taskMutation(
            "op-" + std::to_string(index), "task-1", TaskMutationCommand{DeleteTaskCommand{}})));
    }
    return entries;
}

TEST(TaskOutboxBatchTest, CutsQueuedTaskEntriesByBothPushLimits) {
    const auto entries = queuedTaskEntries(3);
    const std::vector<std::int64_t> byteLengths{300000, 524288, 600000};

    const auto batch = BatchLogic::takeOutboxBatch(
        entries, [&](const std::vector<QueuedTaskOutboxEntry>& candidate) {
            // Index 0 holds the size for one entry. An empty candidate would wrap the subtraction
            // and make at() throw, failing the test.
            return byteLengths.at(candidate.size() - 1);
        });

    ASSERT_TRUE(batch.has_value());
    // Two entries measure exactly 524288 and are kept, so the limit is inclusive; the third would
    // bring 600000.
    EXPECT_EQ(batch->encodedByteLength, 524288);
    EXPECT_EQ(batch->entries, std::vector(entries.begin(), entries.begin() + 2));
}

TEST(TaskOutboxBatchTest, TakesAtMostFiftyAndRefusesAnEntryTooLargeAlone) {
    const auto entries = queuedTaskEntries(60);
    int calls = 0;

    const auto small = BatchLogic::takeOutboxBatch(
        entries, [&](const std::vector<QueuedTaskOutboxEntry>& candidate) {
            ++calls;
            return static_cast<std::int64_t>(candidate.size() * 10);
        });
    const auto tooLarge = BatchLogic::takeOutboxBatch(
        entries, [](const std::vector<QueuedTaskOutboxEntry>&) { return std::int64_t{524289}; });

    ASSERT_TRUE(small.has_value());
    EXPECT_EQ(small->entries.size(), 50u);
    // One measurement per added entry, and none for a fifty-first.
    EXPECT_EQ(calls, 50);
    EXPECT_EQ(codeOf(tooLarge), "MUTATION_EXCEEDS_PUSH_REQUEST_LIMIT");
}

}  // namespace
}  // namespace quorla::sync
