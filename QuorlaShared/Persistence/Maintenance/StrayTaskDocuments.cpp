/*
 * Finds active stored task documents that have no task row and turns them back into tasks. One SQL
 * condition defines such a document for both the scan of a workspace and the check of a single
 * document. Each selected row then takes the same path: decode the row, parse the payload into the
 * server's task, read the task's outbox entries and apply them in sequence order. A step that
 * fails leaves out just that document, so a scan still gives the others.
 */
#include "Persistence/Maintenance/StrayTaskDocuments.h"

#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "FirestoreContract/Documents/TaskDocument.h"
#include "FirestoreContract/FirestoreDocumentPath.h"
#include "FirestoreContract/FirestoreRawDocument.h"
#include "LocalDBModel/Outbox/OutboxRowDecoder.h"
#include "LocalDBModel/SyncStore/SyncStoreAnswers.h"
#include "Persistence/Access/SqlArguments.h"
#include "Persistence/Rows/AccountRowDecoders.h"
#include "Persistence/Rows/RowDecoding.h"
#include "Persistence/Rows/SyncRowDecoders.h"
#include "SyncContract/Task/TaskMutationLogic.h"

namespace quorla::persistence {
namespace {

// The task's pending entries in sequence order, or none when one of its rows does not decode.
std::optional<std::vector<sync::PendingOutboxEntry<sync::TaskMutation>>> pendingEntriesOfStrayTask(
    SqlConnection& db, const domain::WorkspaceId& workspaceId, const std::string& taskId) {
    // Stays empty when nothing is pending, which is a valid answer: the server's task then stands
    // as it is. Only a missing value means failure.
    std::vector<sync::PendingOutboxEntry<sync::TaskMutation>> entries;
    for (const SqlRow& row : db.fetchAll(
             "SELECT * FROM outbox WHERE workspace_id = ? AND task_id = ? ORDER BY sequence ASC",
             {boundText(workspaceId.value), boundText(taskId)})) {
        auto decoded =
            local_db::OutboxRowDecoder::decodePendingTaskOutboxRow(decodeTaskOutboxRow(row));
        if (!decoded) {
            // One bad row gives up the whole list, since applying the entries around a gap could
            // show a task state that no one made.
            return std::nullopt;
        }
        entries.push_back(std::move(decoded->entry));
    }
    return entries;
}

// The parsed server task of a stored document, or none when it cannot be read back.
std::optional<domain::Task> parsedStrayTask(const domain::WorkspaceId& workspaceId,
                                            const local_db::LocalRawDocumentReadResult& read) {
    // The read result is a variant; anything but a record carries no payload to parse.
    const auto* record = std::get_if<local_db::LocalRawDocumentRecord>(&read.value);
    if (record == nullptr) {
        return std::nullopt;
    }
    const auto body = firestore::decodeFirestoreRawDocument(record->taggedPayload.value);
    if (!body) {
        return std::nullopt;
    }
    // The payload is parsed under the workspace and document id of its record.
    auto parsed = firestore::parseTaskDocument(workspaceId, record->documentId.value, *body);
    if (!parsed) {
        return std::nullopt;
    }
    return std::move(parsed->entity);
}

// The stray task of one selected raw document row, as readStrayActiveTasks says.
std::optional<domain::Task> strayTaskOfRow(SqlConnection& db,
                                           const domain::WorkspaceId& workspaceId,
                                           const SqlRow& row, SqlUnreadableRows& unreadable) {
    const auto read = readableRow(row, kRawDocumentsTable, unreadable, decodeRawDocumentRow);
    const auto server = read ? parsedStrayTask(workspaceId, *read) : std::nullopt;
    if (!server) {
        return std::nullopt;
    }
    const auto entries = pendingEntriesOfStrayTask(db, workspaceId, server->id.value);
    if (!entries) {
        return std::nullopt;
    }
    // The row is not decoded again here. This second pass through readableRow serves its error
    // handling: when an entry does not apply, valueOrThrow throws and the raw document's row is
    // reported, as for one that does not decode.
    const auto pending = readableRow(row, kRawDocumentsTable, unreadable, [&](const SqlRow&) {
        return local_db::valueOrThrow(
            sync::TaskMutationLogic::applyPendingTaskMutations(*server, *entries));
    });
    // There are two levels: the outer value is missing when applying failed, the inner one when a
    // pending deletion removes the task. Either way there is no task to give.
    if (!pending || !*pending) {
        return std::nullopt;
    }
    return std::move(**pending);
}

// Starts with AND, so it must follow a WHERE condition, and it needs the table to be named `raw`.
// Both queries append it, which keeps the single check in agreement with the scan; a difference
// would make a remembered stray come or go with the kind of read.
constexpr std::string_view kStrayCondition =
    " AND raw.entity_kind = 'TASK' AND raw.record_state = 'ACTIVE'\n"
    "    AND NOT EXISTS (SELECT 1 FROM tasks WHERE tasks.workspace_id = raw.workspace_id AND "
    "tasks.id = raw.document_id)";

}  // namespace

std::vector<domain::Task> readStrayActiveTasks(SqlConnection& db,
                                               const domain::WorkspaceId& workspaceId,
                                               SqlUnreadableRows& unreadable) {
    // All rows are fetched before the first is handled, as each one then queries the outbox on the
    // same connection.
    const auto rows = db.fetchAll(
        "SELECT raw.* FROM firestore_raw_documents AS raw\n"
        "WHERE raw.workspace_id = ?" +
            std::string(kStrayCondition) + "\nORDER BY raw.document_id ASC",
        {boundText(workspaceId.value)});
    std::vector<domain::Task> tasks;
    for (const SqlRow& row : rows) {
        if (auto task = strayTaskOfRow(db, workspaceId, row, unreadable)) {
            tasks.push_back(std::move(*task));
        }
    }
    return tasks;
}

std::optional<domain::Task> readStrayActiveTask(SqlConnection& db,
                                                const domain::WorkspaceId& workspaceId,
                                                const std::string& documentId,
                                                SqlUnreadableRows& unreadable) {
    // The id is wrapped without a check of its own, as it may come from a trigger's note; writing
    // the path is what rejects a bad one.
    const auto path = firestore::taskDocumentPath(workspaceId, domain::TaskId{documentId});
    if (!path) {
        // No stored document has a path that cannot be written.
        return std::nullopt;
    }
    // The stray condition applies here too, so a document whose task has a row by now gives none,
    // although its path is found.
    const auto row = db.fetchOne(
        "SELECT raw.* FROM firestore_raw_documents AS raw\n"
        "WHERE raw.document_path = ? AND raw.workspace_id = ?" +
            std::string(kStrayCondition),
        {boundText(*path), boundText(workspaceId.value)});
    return row ? strayTaskOfRow(db, workspaceId, *row, unreadable) : std::nullopt;
}

}  // namespace quorla::persistence
