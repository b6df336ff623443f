// Rows of the task outbox table `outbox` and the list outbox table `list_outbox`, every column as
// the storage driver read it. Nothing is validated here: the row decoder turns a row into a typed
// entry or reports it corrupt.
#pragma once

#include <nlohmann/json_fwd.hpp>

#include "LocalDBModel/Access/SQLiteValue.h"

namespace quorla::local_db {

// One `outbox` row. As written: `command_kind` the command's kind text, `local_operation_id`,
// `sequence` an integer from the counter both outboxes share, `state` "QUEUED" or "IN_FLIGHT",
// `tagged_payload` the task payload JSON (mutation and delivery), `task_id`, `workspace_id`.
struct LocalTaskOutboxRow {
    SQLiteValue commandKind;
    SQLiteValue localOperationId;
    SQLiteValue sequence;
    SQLiteValue state;
    SQLiteValue taggedPayload;
    SQLiteValue taskId;
    SQLiteValue workspaceId;

    bool operator==(const LocalTaskOutboxRow&) const = default;
};

// One `list_outbox` row. As written: `command_kind` one of the five list kinds, `list_id`,
// `local_operation_id`, `sequence` (shared counter), `state` (the only column that changes),
// `tagged_payload` the list mutation JSON itself, `workspace_id`.
struct LocalListOutboxRow {
    SQLiteValue commandKind;
    SQLiteValue listId;
    SQLiteValue localOperationId;
    SQLiteValue sequence;
    SQLiteValue state;
    SQLiteValue taggedPayload;
    SQLiteValue workspaceId;

    bool operator==(const LocalListOutboxRow&) const = default;
};

// One object whose keys are the field names in field order, each value in its SQLiteValue form.
// Reading requires every key and ignores any other.
void to_json(nlohmann::ordered_json& json, const LocalTaskOutboxRow& row);
void from_json(const nlohmann::ordered_json& json, LocalTaskOutboxRow& row);
void to_json(nlohmann::ordered_json& json, const LocalListOutboxRow& row);
void from_json(const nlohmann::ordered_json& json, LocalListOutboxRow& row);

}  // namespace quorla::local_db
