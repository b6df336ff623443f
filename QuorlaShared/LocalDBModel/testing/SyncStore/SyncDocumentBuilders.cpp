/*
 * Builds sync-store inputs that pair a raw document with the outcome of converting it. A domain
 * value is serialized to a Firestore map, encoded into the payload by rawDocument, and joined with
 * a conversion whose kind and active or deleted state must match the raw part. rebuildConversionOf
 * goes the other way, from a stored payload through decoding and parsing to a conversion. Values
 * that cannot be serialized or encoded raise std::invalid_argument, while unreadable stored
 * payloads become failed conversions.
 */
#include "LocalDBModel/testing/SyncStore/SyncDocumentBuilders.h"

#include <stdexcept>
#include <utility>

#include "FirestoreContract/Documents/ListDocument.h"
#include "FirestoreContract/Documents/TaskCommentsDocument.h"
#include "FirestoreContract/Documents/TaskDocument.h"
#include "FirestoreContract/FirestoreRawDocument.h"

namespace quorla::local_db::testing {
namespace {

// Used both inside the serialized body and in the raw input's updatedAt, so the two agree.
// Documents built here therefore never differ by update time, just by content, revision, state or
// receive time.
constexpr std::int64_t kUpdatedAtSeconds = 1700000000;

// value() throws if create refuses the pair, so the constant has to stay within the range that
// create accepts. The zero nanoseconds match those written in rawDocument.
firestore::FirestoreTimestampValue updatedAt() {
    return firestore::FirestoreTimestampValue::create(kUpdatedAtSeconds, 0).value();
}

// Does not compare its arguments with one another: the caller has to pass an id, path, kind and
// state that belong to `body`.
LocalSyncRawDocumentInput rawDocument(const firestore::FirestoreMap& body, std::string documentId,
                                      std::string documentPath, LocalSyncEntityKind kind,
                                      const domain::WorkspaceId& workspaceId,
                                      LocalSyncRecordState state,
                                      std::int64_t receivedAtMilliseconds) {
    auto payload = firestore::encodeFirestoreRawDocument(body);
    // Throwing ends the test's arrangement with the encoder's own message, and it guards the
    // dereference of the payload below.
    if (!payload) {
        throw std::invalid_argument(payload.error().message);
    }
    return LocalSyncRawDocumentInput{
        .documentId = std::move(documentId),
        .documentPath = std::move(documentPath),
        .entityKind = kind,
        .receivedAtMilliseconds = receivedAtMilliseconds,
        .recordState = state,
        .taggedPayload = std::move(*payload),
        .updatedAt = LocalSyncTimestamp{.nanoseconds = 0, .seconds = kUpdatedAtSeconds},
        .workspaceId = workspaceId};
}

// Reduces a parse result to three outcomes. A parse error becomes a failure with one fixed code,
// whatever its details, the first alternative becomes an active snapshot, and the remaining case
// becomes a deletion.
template <class Entity>
LocalDeletableSnapshot<Entity> syncConversion(
    const std::expected<firestore::ParsedFirestoreSyncDocument<Entity>,
                        firestore::FirestoreDocumentParseError>& parsed) {
    if (!parsed) {
        return {LocalSnapshotFailed{.errorCode = "INVALID_FIRESTORE_DOCUMENT"}};
    }
    // Selects by position, not by type, so this depends on the live document being the first
    // alternative of the parsed value.
    if (const auto* active = std::get_if<0>(&parsed->value)) {
        return {LocalSnapshotActive<Entity>{active->parsed.entity}};
    }
    return {LocalSnapshotDeleted{}};
}

}  // namespace

// Workspace "W1" and task "T1" give "workspaces/W1/tasks/T1". Ids are inserted unchanged, so a
// slash in one would add a path segment.
std::string taskDocumentPathOf(const domain::Task& task) {
    return "workspaces/" + task.workspaceId.value + "/tasks/" + task.id.value;
}

std::string listDocumentPathOf(const domain::List& list) {
    return "workspaces/" + list.workspaceId.value + "/lists/" + list.id.value;
}

LocalSyncRawDocumentInput taskRawDocument(const domain::Task& task, std::int64_t revision,
                                          std::int64_t receivedAtMilliseconds) {
    // Serializing a task can fail, so the result is checked before it is dereferenced. The list
    // serializer used below returns its map directly and needs no such check.
    const auto body = firestore::serializeTaskDocument(task, updatedAt(), updatedAt(), revision);
    if (!body) {
        throw std::invalid_argument("task outside the timestamp bounds");
    }
    return rawDocument(*body, task.id.value, taskDocumentPathOf(task), LocalSyncEntityKind::task,
                       task.workspaceId, LocalSyncRecordState::active, receivedAtMilliseconds);
}

LocalSyncRawDocumentInput listRawDocument(const domain::List& list, std::int64_t revision,
                                          std::int64_t receivedAtMilliseconds) {
    return rawDocument(firestore::serializeListDocument(list, updatedAt(), updatedAt(), revision),
                       list.id.value, listDocumentPathOf(list), LocalSyncEntityKind::list,
                       list.workspaceId, LocalSyncRecordState::active, receivedAtMilliseconds);
}

// The conversion holds the given task itself, not one parsed back from the payload. The receive
// time is the declared default of 1000, as in the other builders that take no receive time.
LocalCollectionDocumentInput activeTaskDocument(const domain::Task& task, std::int64_t revision) {
    return {LocalTaskDocumentInput{.conversion = {LocalSnapshotActive<domain::Task>{task}},
                                   .raw = taskRawDocument(task, revision)}};
}

LocalCollectionDocumentInput activeListDocument(const domain::List& list, std::int64_t revision) {
    return {LocalListDocumentInput{.conversion = {LocalSnapshotActive<domain::List>{list}},
                                   .raw = listRawDocument(list, revision)}};
}

LocalCollectionDocumentInput activeCommentsDocument(const domain::TaskComments& comments) {
    const auto body = firestore::serializeTaskCommentsDocument(comments, updatedAt(), updatedAt());
    if (!body) {
        throw std::invalid_argument("comment outside the timestamp bounds");
    }
    // A comments document takes the id of its task: task "T1" in workspace "W1" is stored at
    // "workspaces/W1/comments/T1". Unlike tasks and lists, it takes no revision.
    return {LocalCommentsDocumentInput{
        .conversion = {LocalSnapshotActive<domain::TaskComments>{comments}},
        .raw = rawDocument(
            *body, comments.taskId.value,
            "workspaces/" + comments.workspaceId.value + "/comments/" + comments.taskId.value,
            LocalSyncEntityKind::comments, comments.workspaceId, LocalSyncRecordState::active,
            1000)}};
}

// Only the task's id and workspace id are used. The body is a tombstone without the task's
// content, and both the conversion and the record state say deleted.
LocalCollectionDocumentInput deletedTaskDocument(const domain::Task& task, std::int64_t revision) {
    const firestore::FirestoreMap body = firestore::serializeTaskTombstoneDocument(
        updatedAt(), updatedAt(), firestore::TaskDeletionReason::userDeleted, revision);
    return {LocalTaskDocumentInput{
        .conversion = {LocalSnapshotDeleted{}},
        .raw = rawDocument(body, task.id.value, taskDocumentPathOf(task), LocalSyncEntityKind::task,
                           task.workspaceId, LocalSyncRecordState::deleted, 1000)}};
}

LocalCollectionDocumentInput deletedListDocument(const domain::List& list, std::int64_t revision) {
    const firestore::FirestoreMap body = firestore::serializeListTombstoneDocument(
        updatedAt(), updatedAt(), firestore::ListDeletionReason::userDeleted, revision);
    return {LocalListDocumentInput{
        .conversion = {LocalSnapshotDeleted{}},
        .raw = rawDocument(body, list.id.value, listDocumentPathOf(list), LocalSyncEntityKind::list,
                           list.workspaceId, LocalSyncRecordState::deleted, 1000)}};
}

LocalProjectionRebuildConversion rebuildConversionOf(const LocalRawDocumentRecord& record) {
    const LocalSnapshotFailed unreadable{.errorCode = "INVALID_RAW_DOCUMENT"};
    // Decoded once for all kinds, but the result is examined only for tasks and lists. The other
    // kinds end as failures whether or not their payload decodes.
    const auto body = firestore::decodeFirestoreRawDocument(record.taggedPayload.value);
    // The record's workspace id is optional, so its absence is handled before the dereference.
    const domain::WorkspaceId workspaceId{record.workspaceId ? record.workspaceId->value : ""};
    switch (record.entityKind) {
        case LocalSyncEntityKind::task:
            // The failure is wrapped in the task's own snapshot type, so the returned conversion
            // still tells which kind of document failed. Lists do the same with theirs.
            if (!body) {
                return {LocalDeletableSnapshot<domain::Task>{unreadable}};
            }
            return {syncConversion(
                firestore::parseTaskSyncDocument(workspaceId, record.documentId.value, *body))};
        case LocalSyncEntityKind::list:
            if (!body) {
                return {LocalDeletableSnapshot<domain::List>{unreadable}};
            }
            return {syncConversion(
                firestore::parseListSyncDocument(workspaceId, record.documentId.value, *body))};
        case LocalSyncEntityKind::user:
            return {LocalSnapshot<domain::User>{unreadable}};
        case LocalSyncEntityKind::workspace:
            return {LocalSnapshot<domain::Workspace>{unreadable}};
        // Leaves the switch for the final return, which also gives the function a result after the
        // switch. With no default label, compilers that check enum switches can point out a newly
        // added kind.
        case LocalSyncEntityKind::comments:
            break;
    }
    return {LocalSnapshot<domain::TaskComments>{unreadable}};
}

}  // namespace quorla::local_db::testing
