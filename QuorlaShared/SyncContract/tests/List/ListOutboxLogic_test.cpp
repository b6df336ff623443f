/*
 * Takes one list mutation through the outbox states, from queued to in flight and back to queued,
 * and checks that the mutation itself comes through unchanged. Each state is a type of its own, so
 * the order of the steps is enforced by the signatures, and the static assertions keep it that
 * way.
 */
#include "SyncContract/List/ListOutboxLogic.h"

#include <gtest/gtest.h>

#include <type_traits>

#include "SyncContract/Outbox/OutboxBatchValue.h"

namespace quorla::sync {
namespace {

TEST(ListOutboxLogicTest, StateChangesCarryTheMutationOverUnchanged) {
    const ListMutation mutation{
        .command = {DeleteListAndMoveTasksCommand{
            domain::ListId{"dest"},
            {ProvisionalTaskOrder{domain::OrderKey{"a"}, domain::TaskId{"t"}}}}},
        .listId = domain::ListId{"list"},
        .localOperationId = LocalOperationId{"op"},
        .workspaceId = domain::WorkspaceId{"ws"}};

    const QueuedListOutboxEntry queued = ListOutboxLogic::createListOutboxEntry(mutation);
    const InFlightListOutboxEntry inFlight = ListOutboxLogic::markListOutboxEntryInFlight(queued);
    const QueuedListOutboxEntry retried = ListOutboxLogic::retryInFlightListOutboxEntry(inFlight);

    EXPECT_EQ(queued.mutation, mutation);
    EXPECT_EQ(inFlight.mutation, mutation);
    // The whole entry is compared, so a retry must leave no trace of the attempt: state and
    // mutation are both as they were before sending.
    EXPECT_EQ(retried, queued);
    EXPECT_EQ(queued.state, OutboxStatus::queued);
    EXPECT_EQ(inFlight.state, OutboxStatus::inFlight);
    EXPECT_EQ(localOperationIdOf(queued), LocalOperationId{"op"});
}

static_assert(OutboxBatchEntry<QueuedListOutboxEntry>);

// An entry of the wrong state is refused when compiling, not when running.
static_assert(!std::is_invocable_v<decltype(&ListOutboxLogic::markListOutboxEntryInFlight),
                                   InFlightListOutboxEntry>);
static_assert(!std::is_invocable_v<decltype(&ListOutboxLogic::retryInFlightListOutboxEntry),
                                   QueuedListOutboxEntry>);

}  // namespace
}  // namespace quorla::sync
