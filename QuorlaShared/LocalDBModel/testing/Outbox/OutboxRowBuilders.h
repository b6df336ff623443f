// Outbox rows as the storage driver would read them back after writing the given mutation, for
// tests of row decoding and of the outbox repositories.
#pragma once

#include <cstdint>
#include <string>

#include "Domain/Core/RawValue.h"
#include "LocalDBModel/Outbox/LocalOutboxRows.h"
#include "LocalDBModel/Outbox/OutboxPayloadWriter.h"
#include "SyncContract/List/ListMutation.h"
#include "SyncContract/Task/TaskMutation.h"

namespace quorla::local_db::testing {

// A task row holding `mutation` with `delivery` (queued unless given), its state column agreeing.
inline LocalTaskOutboxRow taskOutboxRow(const sync::TaskMutation& mutation, std::int64_t sequence,
                                        TaskOutboxDelivery delivery = {QueuedDelivery{}}) {
    const auto state = delivery.state();
    return LocalTaskOutboxRow{
        .commandKind = SQLiteValue::text(std::string(mutation.command.kind())),
        .localOperationId = SQLiteValue::text(mutation.localOperationId.value),
        .sequence = SQLiteValue::integer(sequence),
        .state = SQLiteValue::text(std::string(domain::toRawValue(state))),
        .taggedPayload = SQLiteValue::text(writeTaskOutboxPayload({mutation, std::move(delivery)})),
        .taskId = SQLiteValue::text(mutation.taskId.value),
        .workspaceId = SQLiteValue::text(mutation.workspaceId.value)};
}

// A list row holding `mutation` in `state` (queued unless given).
inline LocalListOutboxRow listOutboxRow(const sync::ListMutation& mutation, std::int64_t sequence,
                                        sync::OutboxStatus state = sync::OutboxStatus::queued) {
    return LocalListOutboxRow{
        .commandKind = SQLiteValue::text(std::string(domain::toRawValue(mutation.command.kind()))),
        .listId = SQLiteValue::text(mutation.listId.value),
        .localOperationId = SQLiteValue::text(mutation.localOperationId.value),
        .sequence = SQLiteValue::integer(sequence),
        .state = SQLiteValue::text(std::string(domain::toRawValue(state))),
        .taggedPayload = SQLiteValue::text(writeListOutboxPayload(mutation)),
        .workspaceId = SQLiteValue::text(mutation.workspaceId.value)};
}

// A mutation of `listId` in "workspace-1" (or `workspaceId`) under the operation `operationId`.
inline sync::ListMutation listMutation(const std::string& operationId, const std::string& listId,
                                       sync::ListMutationCommand command,
                                       const std::string& workspaceId = "workspace-1") {
    return sync::ListMutation{.command = std::move(command),
                              .listId = domain::ListId{listId},
                              .localOperationId = sync::LocalOperationId{operationId},
                              .workspaceId = domain::WorkspaceId{workspaceId}};
}

}  // namespace quorla::local_db::testing
