// The account driver's side of the widget's own push: the completion under a lease, the claim of
// a leased or queued entry, and the put-back to the queue.
#include <optional>
#include <string>

#include "Domain/Core/RawValue.h"
#include "Domain/Task/TaskLogic.h"
#include "LocalDBModel/Outbox/OutboxRowDecoder.h"
#include "LocalDBModel/Projection/TaskProjectionConverter.h"
#include "LocalDBModel/Repository/LocalRepositoryWriteError.h"
#include "LocalDBModel/SyncStore/SyncStoreAnswers.h"
#include "Persistence/Access/SqlArguments.h"
#include "Persistence/Access/SqlColumnReaders.h"
#include "Persistence/Account/SqlAccountDriver.h"
#include "Persistence/Account/SqlAccountTransaction.h"
#include "Persistence/Outbox/SqlOutboxAppend.h"
#include "Persistence/Outbox/SqlTaskOutboxTransaction.h"
#include "Persistence/Rows/AccountRowDecoders.h"
#include "Persistence/Rows/ProjectionRowDecoders.h"
#include "Persistence/Widget/StoredTaskAssembly.h"
#include "Persistence/Widget/WidgetAccessChecks.h"
#include "Persistence/Widget/WidgetCompletionError.h"

namespace quorla::persistence {
namespace {

// Called ahead of the write, so an invalid lease is refused without touching the database.
void requireValidLease(const local_db::WidgetTaskMutationLease& lease) {
    if (!lease.isValid()) {
        throw WidgetCompletionError::invalidLease;
    }
}

// The pending task entry of the operation in `state`, none without such a row; a row the outbox
// decoder refuses throws its `LocalOutboxCorruptError`.
std::optional<local_db::DecodedTaskOutboxRow> readPendingWidgetEntry(
    SqlConnection& writer, const sync::LocalOperationId& operationId, sync::OutboxStatus state) {
    // The state is part of the lookup, so an entry that has moved to another state counts as
    // absent rather than as an error. Which delivery holds it is left to the callers to compare.
    const auto row =
        writer.fetchOne("SELECT * FROM outbox WHERE local_operation_id = ? AND state = ?",
                        {boundText(operationId.value), boundRawValue(state)});
    if (!row) {
        return std::nullopt;
    }
    // A missing row and an undecodable one are kept apart: the first gives none, the second
    // throws.
    auto decoded =
        local_db::OutboxRowDecoder::decodePendingTaskOutboxRow(decodeTaskOutboxRow(*row));
    if (!decoded) {
        throw decoded.error();
    }
    return std::move(*decoded);
}

// Whether a row of either outbox of the workspace comes before `sequence`.
bool hasEarlierPendingMutation(SqlConnection& writer, const domain::WorkspaceId& workspaceId,
                               std::int64_t sequence) {
    // Both outboxes are compared on one sequence, so a list change can hold back a task change.
    // With the entry at 12, a list entry at 9 gives true; the entry itself does not count, as the
    // comparison is strict.
    const auto workspace = boundText(workspaceId.value);
    const auto before = boundInteger(sequence);
    const auto row = writer.fetchOne(
        "SELECT COUNT(*) FROM (\n"
        "    SELECT sequence FROM outbox WHERE workspace_id = ? AND sequence < ?\n"
        "    UNION ALL SELECT sequence FROM list_outbox WHERE workspace_id = ? AND sequence < ?\n"
        ")",
        {workspace, before, workspace, before});
    // An aggregate without grouping yields one row even when nothing matches, so the dereference
    // holds. The count has no alias, hence the lookup by whatever name the first column carries.
    return readIntegerColumn(*row, row->columnNames().front()) != 0;
}

}  // namespace

// Completes the task locally and hands back its mutation, already stored as in flight under the
// given lease, for the caller to push. A task that is already completed gives none and leaves both
// the row and the outbox as they are.
std::optional<sync::InFlightTaskOutboxEntry> SqlAccountDriver::completeWidgetTask(
    const domain::UserId& userId, const domain::WorkspaceId& workspaceId,
    const domain::TaskId& taskId, const sync::LocalOperationId& operationId,
    const local_db::WidgetTaskMutationLease& lease) {
    requireValidLease(lease);
    std::optional<sync::InFlightTaskOutboxEntry> result;
    write([&](SqlConnection& writer, SqlTaskCommentCountChanges& changes) {
        requireWorkspaceAccess(writer, userId, workspaceId, *unreadable_);
        const auto row = writer.fetchOne("SELECT * FROM tasks WHERE workspace_id = ? AND id = ?",
                                         {boundText(workspaceId.value), boundText(taskId.value)});
        if (!row) {
            throw WidgetCompletionError::taskMissing;
        }
        // The status is compared as its stored raw value before the task is assembled, so a
        // repeated completion ends early and does not append a second entry.
        const auto record = decodeTaskRow(*row);
        if (record.status.value == domain::toRawValue(domain::TaskStatus::completed)) {
            return;
        }
        const auto task = assembleStoredTask(writer, record, *unreadable_);
        requireStoredList(writer, workspaceId, task.listId, *unreadable_);
        // No completion instant is passed, so the row is completed without one, and the sequence
        // stored with it below stands in for ordering.
        const auto completed = local_db::valueOrThrow(
            domain::TaskLogic::setTaskStatus(task, domain::TaskStatus::completed, std::nullopt));
        const sync::TaskMutation mutation{
            .command = {sync::SetTaskStatusCommand{.status = domain::TaskStatus::completed}},
            .localOperationId = operationId,
            .taskId = taskId,
            .workspaceId = workspaceId};
        // Must come directly before the row update, which reads the last inserted row id as this
        // entry's sequence; another insert in between would give the task a wrong sequence.
        // Storing the entry as in flight with the lease, not as queued, ties it to this push from
        // the start.
        appendTaskOutboxEntry(writer, {mutation, sync::OutboxStatus::inFlight}, lease);
        // The task list orders completions without an instant yet by this sequence, written with
        // the row's other columns.
        if (SqlAccountTransaction(writer, changes, *unreadable_)
                .updateTaskRowAfterStatusChange(*row,
                                                local_db::ProjectionConverter::toTaskProjection(
                                                    completed, local_db::kCurrentProjectionVersion),
                                                boundInteger(writer.lastInsertRowId())) != 1) {
            // Exactly one row has to change. Any other count fails the completion, so no mutation
            // is handed out for a row that was not updated.
            throw local_db::LocalRepositoryWriteError::transactionFailed();
        }
        // Set last, so a result exists only once both the entry and the row have been written.
        result = sync::InFlightTaskOutboxEntry{mutation};
    });
    return result;
}

// Gives the mutation to push, or none when the entry is not available. With claimQueued the entry
// must be queued and is moved under the lease; without it the entry must already be held by this
// very lease, and nothing is written.
std::optional<sync::InFlightTaskOutboxEntry> SqlAccountDriver::prepareWidgetTaskMutation(
    const sync::LocalOperationId& operationId, const local_db::WidgetTaskMutationLease& lease,
    bool claimQueued) {
    requireValidLease(lease);
    const local_db::TaskOutboxDelivery widget{local_db::WidgetDelivery{lease}};
    // The delivery the entry must have now; the same value is used for the lookup, the comparison
    // and the start of the transition.
    const auto expected =
        claimQueued ? local_db::TaskOutboxDelivery{local_db::QueuedDelivery{}} : widget;
    return pool_->write([&](SqlConnection& writer) -> std::optional<sync::InFlightTaskOutboxEntry> {
        const auto entry = readPendingWidgetEntry(writer, operationId, expected.state());
        // The state alone does not tell whose entry it is, so the whole delivery is compared: one
        // in flight under a different lease gives none. An earlier pending change in the workspace
        // also gives none, so that changes are not pushed out of order.
        if (!entry || entry->delivery != expected ||
            hasEarlierPendingMutation(writer, entry->entry.mutation.workspaceId, entry->sequence)) {
            return std::nullopt;
        }
        // The claim shares one write with the checks above, and it names the expected delivery as
        // its starting point.
        if (claimQueued) {
            SqlTaskCommentCountChanges unchanged;
            SqlTaskOutboxTransaction(writer, unchanged, *unreadable_)
                .transitionDelivery({operationId}, expected, widget);
        }
        return sync::InFlightTaskOutboxEntry{entry->entry.mutation};
    });
}

// Puts an entry back to the queue after a push, but only while this lease still holds it. An entry
// that is gone, already queued or under another lease is left alone, so a late call cannot take it
// from its new holder.
void SqlAccountDriver::retryWidgetTaskMutation(const sync::LocalOperationId& operationId,
                                               const local_db::WidgetTaskMutationLease& lease) {
    const local_db::TaskOutboxDelivery widget{local_db::WidgetDelivery{lease}};
    pool_->write([&](SqlConnection& writer) {
        const auto entry =
            readPendingWidgetEntry(writer, operationId, sync::OutboxStatus::inFlight);
        // The lookup finds entries in flight under any delivery, so the comparison is what limits
        // the put-back to this lease.
        if (entry && entry->delivery == widget) {
            SqlTaskCommentCountChanges unchanged;
            SqlTaskOutboxTransaction(writer, unchanged, *unreadable_)
                .transitionDelivery({operationId}, widget,
                                    local_db::TaskOutboxDelivery{local_db::QueuedDelivery{}});
        }
    });
}

}  // namespace quorla::persistence
