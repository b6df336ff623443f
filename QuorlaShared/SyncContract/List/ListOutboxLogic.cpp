/*
 * Moves a list mutation between the queued and in-flight entry types by taking each entry by value
 * and moving its mutation into a new entry of the other type.
 */
#include "SyncContract/List/ListOutboxLogic.h"

#include <utility>

namespace quorla::sync::ListOutboxLogic {

QueuedListOutboxEntry createListOutboxEntry(ListMutation mutation) {
    return QueuedListOutboxEntry{std::move(mutation)};
}

InFlightListOutboxEntry markListOutboxEntryInFlight(QueuedListOutboxEntry entry) {
    return InFlightListOutboxEntry{std::move(entry.mutation)};
}

QueuedListOutboxEntry retryInFlightListOutboxEntry(InFlightListOutboxEntry entry) {
    return QueuedListOutboxEntry{std::move(entry.mutation)};
}

}  // namespace quorla::sync::ListOutboxLogic
