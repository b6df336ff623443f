/*
 * Checks how many entries from the front of a batch may be pushed without overtaking an earlier
 * change in the same workspace. The count takes the batch as operation ids, looks up their
 * workspace and sequence in the positions of their own outbox, and compares these with the other
 * outbox too. It stops at the first entry that is held back. Inconsistent own positions give a
 * localOutbox error instead of a count.
 */
#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "AppLogic/Push/MutationPushOrderingLogic.h"

namespace quorla::app_logic {
namespace {

local_db::LocalOutboxPosition position(const std::string& id, const std::string& workspace,
                                       std::int64_t sequence) {
    return {.localOperationId = sync::LocalOperationId{id},
            .workspaceId = domain::WorkspaceId{workspace},
            .sequence = sequence};
}

std::vector<sync::LocalOperationId> operations(const std::vector<std::string>& ids) {
    std::vector<sync::LocalOperationId> result;
    for (const auto& id : ids) {
        result.push_back(sync::LocalOperationId{id});
    }
    return result;
}

TEST(MutationPushOrderingLogicTest, CountsThePrefixThatNoEarlierPendingMutationHoldsBack) {
    struct Case {
        const char* name;
        std::vector<std::string> batch;
        std::vector<local_db::LocalOutboxPosition> own;
        std::vector<local_db::LocalOutboxPosition> other;
        std::size_t expected;
    };
    // With X in W1 at sequence 13, A (10) precedes it and B belongs to W2, so both pass. C (15)
    // comes after X and is held, which gives 2.
    const std::vector<local_db::LocalOutboxPosition> abc{
        position("A", "W1", 10), position("B", "W2", 12), position("C", "W1", 15)};
    // An own entry blocks only if it is earlier, in the same workspace and outside the batch. C
    // alone is held by A, but the batch A, C passes whole because A travels ahead of it. For an
    // entry of the other outbox an equal sequence already blocks: 10 against 10 gives 0, and 11
    // gives 1. In the last row B would be free on its own, but the count is a prefix and ends at
    // C.
    const std::vector<Case> cases{
        {"an empty batch", {}, {}, {}, 0},
        {"the other outbox holds a W1 change between A and C",
         {"A", "B", "C"},
         abc,
         {position("X", "W1", 13)},
         2},
        {"the other outbox only holds changes of other workspaces",
         {"A", "B", "C"},
         abc,
         {position("X", "W3", 1)},
         3},
        {"an equal other sequence holds back",
         {"A"},
         {position("A", "W1", 10)},
         {position("X", "W1", 10)},
         0},
        {"a later other sequence does not",
         {"A"},
         {position("A", "W1", 10)},
         {position("X", "W1", 11)},
         1},
        {"an earlier own entry inside the batch does not hold back",
         {"A", "C"},
         {position("A", "W1", 10), position("C", "W1", 15)},
         {},
         2},
        {"an earlier own entry outside the batch does",
         {"C"},
         {position("A", "W1", 10), position("C", "W1", 15)},
         {},
         0},
        {"a held first entry ends the count whatever follows",
         {"C", "B"},
         {position("A", "W1", 10), position("B", "W2", 12), position("C", "W1", 15)},
         {},
         0},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.name);
        const auto batch = operations(row.batch);

        const auto count = MutationPushOrderingLogic::pushableCount(batch, row.own, row.other);

        // The count is dereferenced next, so an error has to stop the test here.
        ASSERT_TRUE(count.has_value());
        EXPECT_EQ(*count, row.expected);
    }
}

TEST(MutationPushOrderingLogicTest, RefusesInconsistentOwnPositions) {
    struct Case {
        const char* name;
        std::vector<std::string> batch;
        std::vector<local_db::LocalOutboxPosition> own;
    };
    // The duplicate is refused even though the batch is empty, so the own positions are validated
    // as a whole and not only when an entry is looked up. Without that, an empty batch would
    // simply count 0.
    const std::vector<Case> cases{
        {"an operation twice, even for an empty batch",
         {},
         {position("A", "W1", 1), position("A", "W2", 2)}},
        {"a batch entry without a position", {"A", "B"}, {position("A", "W1", 1)}},
        {"no own position at all", {"A"}, {}},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.name);
        const auto batch = operations(row.batch);

        const auto count = MutationPushOrderingLogic::pushableCount(batch, row.own, {});

        EXPECT_EQ(count, std::unexpected(PushWorkerError::localOutbox));
    }
}

}  // namespace
}  // namespace quorla::app_logic
