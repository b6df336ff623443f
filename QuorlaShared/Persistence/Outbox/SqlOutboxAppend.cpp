/*
 * Adds mutations to the task and list outboxes, numbering both from one shared counter so that
 * entries of the two tables can be ordered against each other. Each append builds its payload
 * first, then asks for the next number within the insert itself. The number is not reserved until
 * a row uses it, so reading and inserting must happen in the same write transaction.
 */
#include "Persistence/Outbox/SqlOutboxAppend.h"

#include <string>

#include "LocalDBModel/Outbox/OutboxPayloadWriter.h"
#include "LocalDBModel/Repository/LocalRepositoryWriteError.h"
#include "Persistence/Access/SqlArguments.h"

namespace quorla::persistence {

std::int64_t nextOutboxSequence(SqlConnection& db) {
    // An insert into an AUTOINCREMENT table raises its sqlite_sequence row to at least the new
    // row's key, whoever chose the key, so that row alone is the largest number ever handed out.
    const auto row = db.fetchOne(
        "SELECT COALESCE(MAX(seq), 0) FROM sqlite_sequence WHERE name IN ('outbox', "
        "'list_outbox')");
    // If outbox stands at 7 and list_outbox at 12, the result is 13, whichever table gets the row.
    // With no row ever inserted COALESCE gives 0, and the first number is 1.
    const auto* largest = row ? std::get_if<std::int64_t>(&row->values().front().value) : nullptr;
    return (largest ? *largest : 0) + 1;
}

void appendTaskOutboxEntry(SqlConnection& db,
                           const sync::PendingOutboxEntry<sync::TaskMutation>& entry,
                           const std::optional<local_db::WidgetTaskMutationLease>& lease) {
    const bool inFlight = entry.state == sync::OutboxStatus::inFlight;
    // Checked before anything is written; it also guarantees that the lease dereferenced below is
    // present.
    if (inFlight != lease.has_value()) {
        throw local_db::LocalRepositoryWriteError::transactionFailed();
    }
    const auto delivery = inFlight ? local_db::TaskOutboxDelivery{local_db::WidgetDelivery{*lease}}
                                   : local_db::TaskOutboxDelivery{local_db::QueuedDelivery{}};
    const auto payload = local_db::writeTaskOutboxPayload(
        local_db::LocalTaskOutboxPayload{.mutation = entry.mutation, .delivery = delivery});
    const auto& mutation = entry.mutation;
    db.execute(
        "INSERT INTO outbox (sequence, local_operation_id, workspace_id, task_id, state, "
        "command_kind, tagged_payload)\n"
        "VALUES (?, ?, ?, ?, ?, ?, ?)",
        {boundInteger(nextOutboxSequence(db)), boundText(mutation.localOperationId.value),
         boundText(mutation.workspaceId.value), boundText(mutation.taskId.value),
         boundRawValue(entry.state), boundText(std::string(mutation.command.kind())),
         boundText(payload)});
}

void appendListOutboxEntry(SqlConnection& db, const sync::ListMutation& mutation) {
    const auto payload = local_db::writeListOutboxPayload(mutation);
    // The ids and the command kind are stored beside the payload so that statements can select on
    // them without decoding it, as settleListPlacement does for moves.
    db.execute(
        "INSERT INTO list_outbox (sequence, local_operation_id, workspace_id, list_id, state, "
        "command_kind, tagged_payload)\n"
        "VALUES (?, ?, ?, ?, ?, ?, ?)",
        {boundInteger(nextOutboxSequence(db)), boundText(mutation.localOperationId.value),
         boundText(mutation.workspaceId.value), boundText(mutation.listId.value),
         boundRawValue(sync::OutboxStatus::queued), boundRawValue(mutation.command.kind()),
         boundText(payload)});
}

}  // namespace quorla::persistence
