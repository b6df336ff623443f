// Appends to the task and list outboxes on the connection of an open write transaction, which the
// functions neither begin nor end.
#pragma once

#include <cstdint>
#include <optional>

#include "LocalDBModel/Outbox/WidgetTaskMutationLease.h"
#include "Persistence/Access/SqlConnection.h"
#include "SyncContract/List/ListMutation.h"
#include "SyncContract/Outbox/OutboxEntry.h"
#include "SyncContract/Task/TaskMutation.h"

namespace quorla::persistence {

// One more than the largest sequence either outbox ever handed out, rows since deleted included
// (both tables count with AUTOINCREMENT, whose sqlite_sequence rows keep that number), so the two
// outboxes share one order.
[[nodiscard]] std::int64_t nextOutboxSequence(SqlConnection& db);

// Inserts the entry with the next sequence; its payload carries the widget delivery under `lease`
// for an in-flight entry and the queued delivery for a queued one. A queued entry with a lease or
// an in-flight one without throws `LocalRepositoryWriteError::transactionFailed()`.
void appendTaskOutboxEntry(SqlConnection& db,
                           const sync::PendingOutboxEntry<sync::TaskMutation>& entry,
                           const std::optional<local_db::WidgetTaskMutationLease>& lease);

// Inserts the mutation, queued, with the next sequence.
void appendListOutboxEntry(SqlConnection& db, const sync::ListMutation& mutation);

}  // namespace quorla::persistence
