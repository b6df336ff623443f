/*
 * Plants task and list outbox rows with one parameterised insert each, copying the sequence from
 * the record instead of leaving it to the database.
 */
#include "Persistence/testing/OutboxRowInserts.h"

namespace quorla::persistence::testing {

void insertTaskOutboxRow(SqlConnection& connection, const local_db::LocalTaskOutboxRow& row) {
    // Parameters bind by position, so the values must follow the order of the named columns; two
    // swapped fields of one type would still compile.
    connection.execute(
        "INSERT INTO outbox (sequence, local_operation_id, workspace_id, task_id, state, "
        "command_kind, tagged_payload) VALUES (?, ?, ?, ?, ?, ?, ?)",
        {row.sequence, row.localOperationId, row.workspaceId, row.taskId, row.state,
         row.commandKind, row.taggedPayload});
}

void insertListOutboxRow(SqlConnection& connection, const local_db::LocalListOutboxRow& row) {
    connection.execute(
        "INSERT INTO list_outbox (sequence, local_operation_id, workspace_id, list_id, state, "
        "command_kind, tagged_payload) VALUES (?, ?, ?, ?, ?, ?, ?)",
        {row.sequence, row.localOperationId, row.workspaceId, row.listId, row.state,
         row.commandKind, row.taggedPayload});
}

}  // namespace quorla::persistence::testing
