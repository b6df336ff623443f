/*
 * Carries tasks, lists and comments between the store's document bodies and the domain's entities.
 * A read goes from path to store to parser, and for tasks and lists the outcome says whether the
 * document is absent, deleted, unreadable or live. A write goes the other way: the body is
 * serialized first and put only when there is one. Documents are written whole, so callers hand
 * back the creation stamp they read and the placement revision they want stored. No function here
 * opens or commits a transaction; each works through the reader or writer it is given.
 */
#include "LocalServer/Rules/WorkspaceDocuments.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

#include <QLoggingCategory>

#include "Domain/Core/DomainError.h"
#include "Domain/List/ListErrorCodes.h"
#include "Domain/List/ListLogic.h"
#include "Domain/Text/UnicodeText.h"
#include "FirestoreContract/Documents/ListDocument.h"
#include "FirestoreContract/Documents/TaskCommentsDocument.h"
#include "FirestoreContract/Documents/TaskDocument.h"
#include "FirestoreContract/FirestoreDocumentPath.h"
#include "LocalServer/Store/ServerStore.h"
#include "RPCContract/Common/UuidV4.h"

namespace quorla::local_server {
namespace {

Q_LOGGING_CATEGORY(documentsLog, "quorla.local-server.push")

template <class T, class E>
T pathOrThrow(std::expected<T, E> path) {
    // Callers build paths only from identifiers whose own path they have already read.
    if (!path) {
        // A failure here is a broken precondition and not an answer for the client, so it leaves
        // as an exception instead of through the callers' return values.
        throw std::invalid_argument("an identifier does not make a document path");
    }
    return std::move(*path);
}

// Logs the path and the field the parser stopped at, not the value found there.
void reportUnreadable(const std::string& path, const std::string& field) {
    qCWarning(documentsLog, "the stored document %s does not read at %s; it is left as it is",
              path.c_str(), field.c_str());
}

// Shared by readTask and readList. `parse` must give an expected whose `value` is a variant with
// the alternatives Deleted and Active. The order of the checks decides the outcome: no path or no
// document, then a refused body, then a tombstone, then the live entity.
template <class Entity, class Parse>
StoredEntity<Entity> readEntity(
    const StoreReader& reader,
    const std::expected<std::string, firestore::FirestoreDocumentPathError>& path, Parse parse) {
    // An identifier that makes no path can have no document, so it reads as absent instead of
    // throwing as pathOrThrow does. Callers may therefore pass an identifier they have not checked
    // yet.
    if (!path) {
        return NoDocument{};
    }
    const auto stored = reader.document(*path);
    if (!stored) {
        return NoDocument{};
    }
    auto parsed = parse(stored->body);
    if (!parsed) {
        reportUnreadable(*path, parsed.error().field);
        return UnreadableDocument{};
    }
    using Parsed = std::decay_t<decltype(*parsed)>;
    // Only the placement revision of a tombstone is passed on.
    if (auto* deleted = std::get_if<typename Parsed::Deleted>(&parsed->value)) {
        return DeletedDocument{.placementRevision = deleted->placementRevision};
    }
    // std::get throws for any alternative but Active, so a further kind of parsed document would
    // need its own branch above.
    return std::move(std::get<typename Parsed::Active>(parsed->value).parsed);
}

// The last segment of the path: "a/b/c" gives "c". Without a slash, rfind gives npos, adding 1
// wraps it to 0, and the whole string comes back.
std::string documentIdOf(const std::string& path) {
    return path.substr(path.rfind('/') + 1);
}

// Loads and parses no task body, unlike readListTasks. The list is named by the workspace's path
// as parent together with the list's identifier, the same pair readListTasks asks the index with.
std::optional<domain::OrderKey> edgeKey(const StoreReader& reader,
                                        const domain::WorkspaceId& workspaceId,
                                        const domain::ListId& listId, StoreReader::ListEdge edge) {
    const auto parent = pathOrThrow(firestore::workspaceDocumentPath(workspaceId));
    auto key = reader.edgeOrderKeyOfList(parent, listId.value, edge);
    return key ? std::optional(domain::OrderKey{std::move(*key)}) : std::nullopt;
}

}  // namespace

// Uses the sync parser, which also understands tombstones. The lambda holds the identifiers by
// reference, which works because readEntity calls it before returning.
StoredEntity<domain::Task> readTask(const StoreReader& reader,
                                    const domain::WorkspaceId& workspaceId,
                                    const domain::TaskId& taskId) {
    return readEntity<domain::Task>(reader, firestore::taskDocumentPath(workspaceId, taskId),
                                    [&](const firestore::FirestoreMap& body) {
                                        return firestore::parseTaskSyncDocument(workspaceId,
                                                                                taskId.value, body);
                                    });
}

// A deleted list comes back as DeletedDocument with its revision, where readLiveLists just does
// not return it.
StoredEntity<domain::List> readList(const StoreReader& reader,
                                    const domain::WorkspaceId& workspaceId,
                                    const domain::ListId& listId) {
    return readEntity<domain::List>(reader, firestore::listDocumentPath(workspaceId, listId),
                                    [&](const firestore::FirestoreMap& body) {
                                        return firestore::parseListSyncDocument(workspaceId,
                                                                                listId.value, body);
                                    });
}

// The record state is filtered in the query because parseListDocument gives a live list or an
// error and has no result for a tombstone.
std::vector<firestore::ParsedPlacedFirestoreEntity<domain::List>> readLiveLists(
    const StoreReader& reader, const domain::WorkspaceId& workspaceId) {
    std::vector<firestore::ParsedPlacedFirestoreEntity<domain::List>> lists;
    reader.forEachDocument(
        "SELECT name, body, create_time_us, update_time_us, change_sequence FROM documents"
        " WHERE parent = ? AND collection = 'lists' AND record_state = 'ACTIVE'",
        {local_db::SQLiteValue::text(pathOrThrow(firestore::workspaceDocumentPath(workspaceId)))},
        [&](StoredDocument&& document) {
            auto parsed = firestore::parseListDocument(workspaceId, documentIdOf(document.path),
                                                       document.body);
            if (!parsed) {
                reportUnreadable(document.path, parsed.error().field);
                // Leaves the callback for this row only, so one unreadable list does not cost the
                // others.
                return;
            }
            lists.push_back(std::move(*parsed));
        });
    // The query has no ORDER BY; sibling order is made here, with the same domain comparison
    // readListTasks uses.
    std::ranges::sort(lists, [](const auto& left, const auto& right) {
        return domain::precedesInSiblingOrder(left.entity, right.entity);
    });
    return lists;
}

// The index names the list's active tasks and each body is then fetched by its path, so the cost
// is one document read per task.
std::vector<firestore::ParsedPlacedFirestoreEntity<domain::Task>> readListTasks(
    const StoreReader& reader, const domain::WorkspaceId& workspaceId,
    const domain::ListId& listId) {
    const auto parent = pathOrThrow(firestore::workspaceDocumentPath(workspaceId));
    std::vector<firestore::ParsedPlacedFirestoreEntity<domain::Task>> tasks;
    for (const auto& indexed : reader.activeTasksOfList(parent, listId.value)) {
        const auto stored = reader.document(indexed.path);
        // An index entry without a document is passed over silently, as there is no body whose
        // field could be reported.
        if (!stored) {
            continue;
        }
        auto parsed =
            firestore::parseTaskDocument(workspaceId, documentIdOf(indexed.path), stored->body);
        if (!parsed) {
            reportUnreadable(indexed.path, parsed.error().field);
            continue;
        }
        tasks.push_back(std::move(*parsed));
    }
    // Sorted by the parsed entities, so the result does not rest on the order in which the index
    // gave the paths.
    std::ranges::sort(tasks, [](const auto& left, const auto& right) {
        return domain::precedesInSiblingOrder(left.entity, right.entity);
    });
    return tasks;
}

// In a list with a finished task followed by two open ones, this gives the key of the second task
// and lastTaskKey that of the third.
std::optional<domain::OrderKey> firstOpenTaskKey(const StoreReader& reader,
                                                 const domain::WorkspaceId& workspaceId,
                                                 const domain::ListId& listId) {
    return edgeKey(reader, workspaceId, listId, StoreReader::ListEdge::firstOpen);
}

std::optional<domain::OrderKey> lastTaskKey(const StoreReader& reader,
                                            const domain::WorkspaceId& workspaceId,
                                            const domain::ListId& listId) {
    return edgeKey(reader, workspaceId, listId, StoreReader::ListEdge::last);
}

// No value means unreadable, not empty. A caller that took it for an empty collection and wrote
// that back would replace the stored comments.
std::optional<StoredComments> readComments(const StoreReader& reader,
                                           const domain::WorkspaceId& workspaceId,
                                           const domain::TaskId& taskId,
                                           const firestore::FirestoreTimestampValue& now) {
    // Throws for identifiers that make no path, unlike readTask, so the task's path must have been
    // checked before.
    const auto path = pathOrThrow(firestore::taskCommentsDocumentPath(workspaceId, taskId));
    const auto stored = reader.document(path);
    if (!stored) {
        // Nothing is stored by this read. `now` becomes the creation stamp only if the caller
        // passes the result on to writeComments.
        return StoredComments{
            .comments = {.comments = {}, .taskId = taskId, .workspaceId = workspaceId},
            .createdAt = now};
    }
    auto parsed = firestore::parseTaskCommentsDocument(workspaceId, taskId, stored->body);
    if (!parsed) {
        reportUnreadable(path, parsed.error().field);
        return std::nullopt;
    }
    return StoredComments{.comments = std::move(parsed->entity), .createdAt = parsed->createdAt};
}

// The body is built entirely from the arguments. For a task that already exists, `createdAt` has
// to be the stamp read with it, or its creation time changes.
bool writeTask(StoreWriter& writer, const domain::Task& task,
               const firestore::FirestoreTimestampValue& createdAt,
               const firestore::FirestoreTimestampValue& updatedAt,
               std::int64_t placementRevision) {
    const auto body =
        firestore::serializeTaskDocument(task, createdAt, updatedAt, placementRevision);
    if (!body) {
        return false;
    }
    writer.put(pathOrThrow(firestore::taskDocumentPath(task.workspaceId, task.id)), *body);
    return true;
}

bool writeTasks(StoreWriter& writer, const std::vector<TaskWrite>& writes,
                const firestore::FirestoreTimestampValue& updatedAt) {
    // All bodies are built before the first put. If the second of three tasks cannot be
    // serialized, the function returns with one body in memory and none written; putting inside
    // the first loop would leave the first task changed. An empty `writes` succeeds and writes
    // nothing.
    std::vector<std::pair<std::string, firestore::FirestoreMap>> bodies;
    for (const auto& write : writes) {
        auto body = firestore::serializeTaskDocument(write.task, write.createdAt, updatedAt,
                                                     write.placementRevision);
        if (!body) {
            return false;
        }
        bodies.emplace_back(
            pathOrThrow(firestore::taskDocumentPath(write.task.workspaceId, write.task.id)),
            std::move(*body));
    }
    for (const auto& [path, body] : bodies) {
        writer.put(path, body);
    }
    return true;
}

// The tombstone goes to the task's own path, so a later readTask gives DeletedDocument with this
// revision. The comments are not touched here; removeComments does that.
void writeTaskTombstone(StoreWriter& writer, const domain::WorkspaceId& workspaceId,
                        const domain::TaskId& taskId,
                        const firestore::FirestoreTimestampValue& deletedAt,
                        std::int64_t placementRevision) {
    writer.put(
        pathOrThrow(firestore::taskDocumentPath(workspaceId, taskId)),
        firestore::serializeTaskTombstoneDocument(
            deletedAt, deletedAt, firestore::TaskDeletionReason::userDeleted, placementRevision));
}

// Returns nothing because the list serializer gives a body directly, where the task and comments
// serializers can refuse.
void writeList(StoreWriter& writer, const domain::List& list,
               const firestore::FirestoreTimestampValue& createdAt,
               const firestore::FirestoreTimestampValue& updatedAt,
               std::int64_t placementRevision) {
    writer.put(pathOrThrow(firestore::listDocumentPath(list.workspaceId, list.id)),
               firestore::serializeListDocument(list, createdAt, updatedAt, placementRevision));
}

// Marks only the list's own document. The tasks in it keep their documents until the caller deals
// with them.
void writeListTombstone(StoreWriter& writer, const domain::WorkspaceId& workspaceId,
                        const domain::ListId& listId,
                        const firestore::FirestoreTimestampValue& deletedAt,
                        std::int64_t placementRevision) {
    writer.put(
        pathOrThrow(firestore::listDocumentPath(workspaceId, listId)),
        firestore::serializeListTombstoneDocument(
            deletedAt, deletedAt, firestore::ListDeletionReason::userDeleted, placementRevision));
}

// The path comes from the identifiers inside the collection, and the creation stamp travels with
// it from readComments, so an edit keeps the original one.
bool writeComments(StoreWriter& writer, const StoredComments& comments,
                   const firestore::FirestoreTimestampValue& updatedAt) {
    const auto body =
        firestore::serializeTaskCommentsDocument(comments.comments, comments.createdAt, updatedAt);
    if (!body) {
        return false;
    }
    writer.put(pathOrThrow(firestore::taskCommentsDocumentPath(comments.comments.workspaceId,
                                                               comments.comments.taskId)),
               *body);
    return true;
}

// The document is removed outright, with no tombstone of its own. The result of the removal is
// dropped, so the caller does not learn whether there were comments.
void removeComments(StoreWriter& writer, const domain::WorkspaceId& workspaceId,
                    const domain::TaskId& taskId) {
    (void)writer.remove(pathOrThrow(firestore::taskCommentsDocumentPath(workspaceId, taskId)));
}

std::int64_t raisedPlacementRevision(std::int64_t revision) {
    // Clamped before the addition, so even the largest int64 cannot overflow. 7 gives 8;
    // 9007199254740991 is first lowered to 9007199254740990 and comes back as 9007199254740991, so
    // at the top the revision stops rising.
    return std::min(revision, kLastPlacementRevision - 1) + 1;
}

std::expected<domain::OrderKey, domain::DomainError> orderKeyBetween(
    const std::optional<domain::OrderKey>& lower, const std::optional<domain::OrderKey>& upper,
    const std::string& suffix) {
    auto key = domain::ListLogic::createFractionalOrderKey(lower, upper, suffix);
    // Only a refused suffix is worth a second try; a key or any other error goes back at once.
    if (key || key.error().code != domain::kInvalidOrderKeySuffix) {
        return key;
    }
    // The random suffix differs from call to call, so repeating a request with a refused suffix
    // gives another key. An error of this second try is returned as it is.
    return domain::ListLogic::createFractionalOrderKey(
        lower, upper,
        rpc_contract::makeUuidV4(rpc_contract::systemUuidRandomBytes,
                                 rpc_contract::UuidLetterCase::lower));
}

}  // namespace quorla::local_server
