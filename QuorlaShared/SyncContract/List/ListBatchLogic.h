// Cutting the next push off the list outbox, where a deletion of a list with its tasks goes alone.
#pragma once

#include <algorithm>
#include <expected>
#include <iterator>
#include <vector>

#include "Domain/Core/DomainError.h"
#include "SyncContract/List/ListOutboxLogic.h"
#include "SyncContract/Outbox/BatchLogic.h"
#include "SyncContract/Outbox/OutboxBatchValue.h"

namespace quorla::sync::ListBatchLogic {

// BatchLogic::takeBatch over the queue up to its first deletion of a list with its tasks (either
// flag): the entries before it when there are any, else that deletion alone; the whole queue when
// there is none.
template <OutboxBatchMeasure<QueuedListOutboxEntry> Measure>
[[nodiscard]] std::expected<OutboxBatchValue<QueuedListOutboxEntry>, domain::DomainError>
takeListOutboxBatch(const std::vector<QueuedListOutboxEntry>& entries, Measure&& measure) {
    auto end = std::ranges::find_if(entries, [](const QueuedListOutboxEntry& entry) {
        return entry.mutation.command.kind() == ListMutationCommandKind::deleteListWithTasks;
    });
    if (end == entries.begin() && end != entries.end()) {
        end = std::next(end);
    }
    return BatchLogic::takeBatch(std::vector(entries.begin(), end), measure);
}

}  // namespace quorla::sync::ListBatchLogic
