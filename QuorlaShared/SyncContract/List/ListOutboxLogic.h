// The state changes of a list outbox entry: queued when made, in flight while pushed, queued again
// when the push failed before it was settled.
#pragma once

#include "SyncContract/List/ListMutation.h"
#include "SyncContract/Outbox/OutboxEntry.h"

namespace quorla::sync {

using QueuedListOutboxEntry = OutboxEntry<ListMutation, QueuedOutboxState>;
using InFlightListOutboxEntry = OutboxEntry<ListMutation, InFlightOutboxState>;

// Each carries the mutation over unchanged; only the state the entry's type records changes, so
// only a queued entry can go in flight and only an in-flight one can be put back.
namespace ListOutboxLogic {

// The queued entry holding `mutation`.
[[nodiscard]] QueuedListOutboxEntry createListOutboxEntry(ListMutation mutation);

// The in-flight entry holding the queued entry's mutation.
[[nodiscard]] InFlightListOutboxEntry markListOutboxEntryInFlight(QueuedListOutboxEntry entry);

// The queued entry holding the in-flight entry's mutation, for a push that failed unsettled.
[[nodiscard]] QueuedListOutboxEntry retryInFlightListOutboxEntry(InFlightListOutboxEntry entry);

}  // namespace ListOutboxLogic
}  // namespace quorla::sync
