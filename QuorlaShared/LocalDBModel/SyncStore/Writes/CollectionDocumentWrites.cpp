/*
 * Stores one list, task or comments document: its raw form first, then the rows derived from it
 * with confirmed placements, confirmed deletions and pending outbox entries laid on top.
 * `resolveAgainstStored` decides which form of the document counts, the incoming one, a stored
 * tombstone or one rewritten with a newer placement. `writeCollectionDocument` then applies the
 * deletions that keep even the raw form out, writes the raw row, applies the deletions that remove
 * only rows, and finally acts on the conversion case. `DocumentLedgerReads` remembers ledger
 * answers for one document, while a `PageReads` can serve several.
 */
#include <expected>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>
#include <variant>

#include "Domain/Core/Identifiers.h"
#include "FirestoreContract/Documents/ListDocument.h"
#include "FirestoreContract/Documents/TaskDocument.h"
#include "FirestoreContract/FirestoreRawDocument.h"
#include "LocalDBModel/Projection/TaskProjectionConverter.h"
#include "LocalDBModel/Rows/LocalUnreadableRow.h"
#include "LocalDBModel/SyncStore/InvalidStoredData.h"
#include "LocalDBModel/SyncStore/Ledgers/ConfirmedPlacementLogic.h"
#include "LocalDBModel/SyncStore/SyncStoreAnswers.h"
#include "LocalDBModel/SyncStore/Writes/InitialSyncWrites.h"
#include "SyncContract/List/ListMutationProjection.h"
#include "SyncContract/Task/TaskMutationLogic.h"

namespace quorla::local_db::InitialSyncWrites {
namespace {

using InvalidStoredData = InitialSyncWrites::InvalidStoredData;

// The stored tombstone as a document of its kind.
LocalCollectionDocumentInput storedTombstone(const LocalRawDocumentRecord& stored) {
    LocalSyncRawDocumentInput raw = rawDocumentInput(stored);
    switch (stored.entityKind) {
        case LocalSyncEntityKind::list:
            return {LocalListDocumentInput{.conversion = {LocalSnapshotDeleted{}},
                                           .raw = std::move(raw)}};
        case LocalSyncEntityKind::task:
            return {LocalTaskDocumentInput{.conversion = {LocalSnapshotDeleted{}},
                                           .raw = std::move(raw)}};
        // Only list and task snapshots have a deleted case, so a stored tombstone of another kind
        // cannot be expressed as a document and is invalid stored data.
        case LocalSyncEntityKind::user:
        case LocalSyncEntityKind::workspace:
        case LocalSyncEntityKind::comments:
            break;
    }
    throw InvalidStoredData::invalid();
}

// The placement of the document's raw form: the one its parser handed on, else decoded from it.
std::expected<std::optional<LocalRawPlacementRecord>, ConfirmedPlacementError> incomingPlacement(
    const LocalCollectionDocumentInput& document, const LocalRawDocumentRecord& record) {
    // The pointer keeps two situations apart: null for an input type without a `placement` member,
    // as with comments, and a pointer to an empty optional for a list or task whose parser handed
    // none on. Both end in decoding the raw form.
    const std::optional<LocalRawPlacementRecord>* parsed = std::visit(
        []<class Input>(const Input& input) -> const std::optional<LocalRawPlacementRecord>* {
            if constexpr (requires { input.placement; }) {
                return &input.placement;
            } else {
                return nullptr;
            }
        },
        document.value);
    // The handed-on placement counts only for an active record with a workspace. In every other
    // state `fromRaw` decides, so its rules for such records are not bypassed.
    if (parsed != nullptr && parsed->has_value() &&
        record.recordState == LocalSyncRecordState::active && record.workspaceId) {
        return **parsed;
    }
    return ConfirmedPlacementLogic::fromRaw(record);
}

bool isFailedConversion(const LocalCollectionDocumentInput& document) {
    return std::visit(
        [](const auto& input) {
            return std::holds_alternative<LocalSnapshotFailed>(input.conversion.value);
        },
        document.value);
}

// `Document` is named by the caller and `Entity` deduced from the argument. `placement` stays
// absent, because one read from the earlier raw form would not match the rewritten one.
template <class Document, class Entity>
LocalCollectionDocumentInput activeDocument(Entity entity, LocalSyncRawDocumentInput raw) {
    return {Document{.conversion = {LocalSnapshotActive<Entity>{std::move(entity)}},
                     .raw = std::move(raw)}};
}

// `document` carried by the rewritten raw form, its entity parsed again from that form.
LocalCollectionDocumentInput reparsed(const LocalCollectionDocumentInput& document,
                                      const LocalRawDocumentRecord& rewritten) {
    LocalSyncRawDocumentInput raw = rawDocumentInput(rewritten);
    // The parsers below need the workspace, so a raw form without one is refused before its
    // payload is decoded.
    if (!raw.workspaceId) {
        throw InvalidStoredData::invalid();
    }
    const firestore::FirestoreMap body =
        valueOrThrow(firestore::decodeFirestoreRawDocument(raw.taggedPayload.value));
    const std::string& documentId = raw.documentId.value;
    // The variant case picks the parser. The entity has to be parsed again because its placement
    // must agree with the rewritten raw form that is stored next to it.
    if (std::holds_alternative<LocalListDocumentInput>(document.value)) {
        auto parsed =
            valueOrThrow(firestore::parseListDocument(*raw.workspaceId, documentId, body));
        return activeDocument<LocalListDocumentInput>(std::move(parsed.entity), std::move(raw));
    }
    if (std::holds_alternative<LocalTaskDocumentInput>(document.value)) {
        auto parsed =
            valueOrThrow(firestore::parseTaskDocument(*raw.workspaceId, documentId, body));
        return activeDocument<LocalTaskDocumentInput>(std::move(parsed.entity), std::move(raw));
    }
    return document;
}

// The confirmed deletion of the `kind` document at `path` in `workspaceId`. A ledger row there
// that names another kind or workspace does not read as that deletion: it is reported, kept as
// stored and ignored, rather than failing every page and rebuild of the document.
std::optional<LocalConfirmedDeletionRecord> confirmedDeletionOf(
    LocalInitialSyncTransaction& transaction, PageReads& reads, const std::string& path,
    LocalSyncEntityKind kind, const domain::WorkspaceId& workspaceId) {
    auto deletion = reads.confirmedDeletion(path);
    if (deletion &&
        (deletion->entityKind != kind || deletion->workspaceId.value != workspaceId.value)) {
        transaction.reportUnreadableRow(
            {.table = "confirmed_deletions",
             .key = unreadableRowKey({{"document_path", path}}),
             .reason = "recorded for another kind or workspace than the document at its path"});
        return std::nullopt;
    }
    return deletion;
}

// The confirmed placement and deletion at one document path, each read at most once while the
// document is written: none of the writes between their uses changes those ledgers. A read for
// another path, kind or workspace goes to the reads the transaction's documents share, as do the
// outbox reads.
class DocumentLedgerReads {
public:
    DocumentLedgerReads(LocalInitialSyncTransaction& transaction, PageReads& reads)
        : transaction_(transaction), reads_(reads) {}

    PageReads& shared() { return reads_; }

    // Passed straight through by reference to the shared reads; nothing is kept here, so callers
    // copy the entries they want to own.
    const std::vector<DecodedListOutboxRow>& listOutboxRows(
        const domain::WorkspaceId& workspaceId) {
        return reads_.listOutboxRows(workspaceId);
    }

    std::optional<LocalConfirmedPlacementRecord> placement(const std::string& path) {
        // `!placement_` means nothing was read yet; a read that found no row also counts as read.
        // For a list, `resolveAgainstStored` asks first and `writeActiveList` gets the same answer
        // without a second read.
        if (!placement_ || placementPath_ != path) {
            placement_ = reads_.confirmedPlacement(path);
            placementPath_ = path;
        }
        return *placement_;
    }

    std::optional<LocalConfirmedDeletionRecord> deletion(const std::string& path,
                                                         LocalSyncEntityKind kind,
                                                         const domain::WorkspaceId& workspaceId) {
        // Path, kind and workspace all belong to the key, because `confirmedDeletionOf` filters by
        // them and can answer differently for the same path. Only the last answer is held: a
        // comments document asks first for its task's deletion and then for its own path, and the
        // second read replaces the first.
        if (!deletion_ || deletionPath_ != path || deletionKind_ != kind ||
            deletionWorkspace_ != workspaceId.value) {
            deletion_ = confirmedDeletionOf(transaction_, reads_, path, kind, workspaceId);
            deletionPath_ = path;
            deletionKind_ = kind;
            deletionWorkspace_ = workspaceId.value;
        }
        return *deletion_;
    }

private:
    LocalInitialSyncTransaction& transaction_;
    PageReads& reads_;
    // The outer optional tells whether the ledger was read, the inner one whether it had a row.
    // With a single optional, a missing row would be read again at each use.
    std::optional<std::optional<LocalConfirmedPlacementRecord>> placement_;
    std::string placementPath_;
    std::optional<std::optional<LocalConfirmedDeletionRecord>> deletion_;
    std::string deletionPath_;
    // The initial value never matters, since an empty `deletion_` forces a read before the kind is
    // compared.
    LocalSyncEntityKind deletionKind_ = LocalSyncEntityKind::task;
    std::string deletionWorkspace_;
};

// Whether a confirmed deletion purges the document before its raw form is stored: a task whose
// deletion was confirmed by a mutation of sequence 0, or the comments of any confirmed-deleted
// task.
bool purgedBeforeStoring(LocalInitialSyncTransaction& transaction, DocumentLedgerReads& ledgers,
                         const LocalSyncRawDocumentInput& raw) {
    // The caller must have checked that a workspace is present, as `writeCollectionDocument` does.
    const domain::WorkspaceId& workspaceId = *raw.workspaceId;
    const std::string& documentId = raw.documentId.value;
    switch (raw.entityKind) {
        case LocalSyncEntityKind::task: {
            const auto deletion =
                ledgers.deletion(raw.documentPath.value, LocalSyncEntityKind::task, workspaceId);
            // With sequence 0 the task's rows go and its raw form is never written. With sequence
            // 7, say, the answer is false: the raw form is stored, and
            // `removedByConfirmedDeletion` removes the rows afterwards.
            if (!deletion || deletion->mutationSequence != 0) {
                return false;
            }
            transaction.deleteTask(workspaceId, documentId);
            break;
        }
        case LocalSyncEntityKind::comments:
            // Comments carry their task's id as document id, so for workspace w1 and document t1
            // the deletion is looked up at "workspaces/w1/tasks/t1". Any sequence counts here,
            // unlike for the task itself.
            if (!ledgers.deletion("workspaces/" + workspaceId.value + "/tasks/" + documentId,
                                  LocalSyncEntityKind::task, workspaceId)) {
                return false;
            }
            // Replacing with an empty set removes the comment rows the task still has.
            transaction.replaceComments(workspaceId, documentId, {});
            break;
        // A list has no early purge; its confirmed deletion takes effect only after the raw form
        // is stored.
        case LocalSyncEntityKind::user:
        case LocalSyncEntityKind::workspace:
        case LocalSyncEntityKind::list:
            return false;
    }
    // Clears the failure at the document's own path, which for comments is not the task path
    // looked up above.
    transaction.deleteSyncFailure(raw.documentPath.value);
    return true;
}

// `kind` must be `list` or `task`, since whatever is not a list is deleted as a task.
void deleteEntity(LocalInitialSyncTransaction& transaction, LocalSyncEntityKind kind,
                  const domain::WorkspaceId& workspaceId, const std::string& id) {
    if (kind == LocalSyncEntityKind::list) {
        transaction.deleteList(workspaceId, id);
    } else {
        transaction.deleteTask(workspaceId, id);
    }
}

// Removes the rows of a document the server confirmed deleted after its raw form was stored.
bool removedByConfirmedDeletion(LocalInitialSyncTransaction& transaction,
                                DocumentLedgerReads& ledgers,
                                const LocalSyncRawDocumentInput& raw) {
    // Deletions are recorded for lists and tasks only, so a comments document finds none of its
    // kind.
    if (!raw.workspaceId ||
        !ledgers.deletion(raw.documentPath.value, raw.entityKind, *raw.workspaceId)) {
        return false;
    }
    deleteEntity(transaction, raw.entityKind, *raw.workspaceId, raw.documentId.value);
    transaction.deleteSyncFailure(raw.documentPath.value);
    return true;
}

// Decodes the raw form that is being stored, which resolution may have rewritten, so a placement
// parsed from the received form is not used here.
std::optional<LocalRawPlacementRecord> rawPlacementOf(const LocalSyncRawDocumentInput& raw) {
    return valueOrThrow(ConfirmedPlacementLogic::fromRaw(rawDocumentRecord(raw)));
}

// Lays the pending list changes over the server's list, then the confirmed placement if the ledger
// has one, and writes a single row.
void writeActiveList(LocalInitialSyncTransaction& transaction, DocumentLedgerReads& ledgers,
                     const domain::List& list, const LocalSyncRawDocumentInput& raw) {
    const std::string& path = raw.documentPath.value;
    const auto pending = sync::ListMutationLogic::applyPendingListMutationsToList(
        list, sync::ListMutationTarget{.listId = list.id, .workspaceId = list.workspaceId},
        pendingListEntriesOf(ledgers.listOutboxRows(list.workspaceId)));
    // No list means that pending changes remove it, an expected outcome: the row goes although the
    // raw form stays stored.
    if (!pending) {
        transaction.deleteList(list.workspaceId, list.id.value);
        transaction.deleteSyncFailure(path);
        return;
    }
    std::optional<domain::List> placed = pending;
    if (const auto confirmed = ledgers.placement(path)) {
        const auto rawPlacement = rawPlacementOf(raw);
        // The same outbox rows again, now with their sequences, which the plain pending entries do
        // not carry.
        std::vector<sync::SequencedListOutboxEntry> sequenced;
        for (const DecodedListOutboxRow& row : ledgers.listOutboxRows(list.workspaceId)) {
            sequenced.push_back({.sequence = row.sequence, .entry = row.entry});
        }
        placed = sync::ListMutationLogic::applyAcknowledgedListMove(
            pending, rawPlacement ? std::optional(rawPlacement->listPlacement()) : std::nullopt,
            confirmed->listPlacement(), sequenced);
        // Here a missing result is an error, unlike above: a list went in, and placing it must
        // give a list back.
        if (!placed) {
            throw InvalidStoredData::invalid();
        }
    }
    transaction.upsertList(
        ProjectionConverter::toListProjection(*placed, kCurrentProjectionVersion));
    transaction.deleteSyncFailure(path);
}

// The task placed by its confirmed placement and the pending mutations that may still move it,
// with the workspace's pending list entries; none when the placement has no list.
std::optional<std::pair<domain::Task, std::vector<sync::PendingOutboxEntry<sync::ListMutation>>>>
confirmedTaskPlacement(DocumentLedgerReads& ledgers, const domain::Task& task,
                       const LocalSyncRawDocumentInput& raw) {
    const auto confirmed = ledgers.placement(raw.documentPath.value);
    // A ledger row may exist and still give no task placement; both cases return none, and the
    // caller then applies the pending list changes by themselves.
    const auto confirmedPlacement =
        confirmed ? confirmed->taskPlacement() : std::optional<sync::ConfirmedTaskPlacement>();
    if (!confirmedPlacement) {
        return std::nullopt;
    }
    // Task and list changes come from separate outboxes and are appended one group after the
    // other, so position in this vector is not their overall order; each entry carries its
    // sequence for that.
    std::vector<sync::PendingTaskPlacementMutation> mutations;
    for (DecodedTaskOutboxRow& row :
         readDecodedTaskRows(ledgers.shared(), task.workspaceId, task.id.value)) {
        mutations.push_back({sync::PendingTaskPlacementMutation::Task{
            .sequence = row.sequence, .entry = std::move(row.entry)}});
    }
    std::vector<sync::PendingOutboxEntry<sync::ListMutation>> listEntries;
    for (const DecodedListOutboxRow& row : ledgers.listOutboxRows(task.workspaceId)) {
        // List rows are copied, not moved, because they belong to the shared reads and later
        // documents may need them. The plain entries are returned as well, so that the caller can
        // run its deletion check without collecting them again.
        listEntries.push_back(row.entry);
        mutations.push_back({sync::PendingTaskPlacementMutation::List{.sequence = row.sequence,
                                                                      .entry = row.entry}});
    }
    const auto rawPlacement = rawPlacementOf(raw);
    auto placed = sync::TaskMutationLogic::applyAcknowledgedTaskPlacement(
        task, rawPlacement ? rawPlacement->taskPlacement() : std::nullopt, *confirmedPlacement,
        mutations);
    // The caller has already handled a task removed by its own pending entries, so no result here
    // counts as invalid data, not as a deletion.
    if (!placed) {
        throw InvalidStoredData::invalid();
    }
    return std::pair(std::move(*placed), std::move(listEntries));
}

// The rows of `projected`, task `taskId` of the document at `path` in `workspaceId` with its
// pending changes laid on top, and the end of the document's sync failure.
void writeTaskRows(LocalInitialSyncTransaction& transaction, const domain::Task& projected,
                   const domain::WorkspaceId& workspaceId, const std::string& taskId,
                   const std::string& path) {
    constexpr ProjectionVersion version = kCurrentProjectionVersion;
    transaction.upsertTask(ProjectionConverter::toTaskProjection(projected, version));
    // The child rows are replaced as a set, so a subtask, reminder or assignee that is no longer
    // in the task disappears with this write.
    transaction.replaceTaskChildRows(
        workspaceId, taskId,
        {.subtasks = ProjectionConverter::toSubtaskProjections(projected, version),
         .reminders = ProjectionConverter::toTaskReminderProjections(projected, version),
         .assignees = ProjectionConverter::toTaskAssigneeProjections(projected, version)});
    transaction.deleteSyncFailure(path);
}

// Works in a fixed order: the task's own pending entries, then its placement, then the check
// whether a pending list change deletes it. Each step takes the result of the one before, and a
// task found deleted loses its rows but keeps its stored raw form.
void writeActiveTask(LocalInitialSyncTransaction& transaction, DocumentLedgerReads& ledgers,
                     const domain::Task& task, const LocalSyncRawDocumentInput& raw) {
    const std::string& path = raw.documentPath.value;
    const std::string& taskId = task.id.value;
    // Without pending entries the server's task is the pending one, which then needs no copy.
    const auto entries = readPendingTaskEntries(ledgers.shared(), task.workspaceId, taskId);
    std::optional<domain::Task> withEntries;
    if (!entries.empty()) {
        withEntries =
            valueOrThrow(sync::TaskMutationLogic::applyPendingTaskMutations(task, entries));
        // The entries include one that removes the task, so there is nothing left to place or
        // write.
        if (!withEntries) {
            transaction.deleteTask(task.workspaceId, taskId);
            transaction.deleteSyncFailure(path);
            return;
        }
    }
    // Refers either to `withEntries` or to the parameter, so neither may be changed while
    // `pending` is still in use.
    const domain::Task& pending = withEntries ? *withEntries : task;
    auto placed = confirmedTaskPlacement(ledgers, pending, raw);
    if (!placed) {
        // Reached only without a confirmed task placement; otherwise `confirmedTaskPlacement` has
        // already taken the pending list entries into account.
        auto listEntries = pendingListEntriesOf(ledgers.listOutboxRows(pending.workspaceId));
        // Without pending list changes nothing moves or removes the task, which then needs no copy.
        if (listEntries.empty()) {
            writeTaskRows(transaction, pending, task.workspaceId, taskId, path);
            return;
        }
        // Moving out of `withEntries` leaves `pending` referring to a moved-from task, so from
        // here on only `placed` may be read. The parameter is const and is copied instead.
        domain::Task moved = sync::ListMutationLogic::applyPendingListMutationsToTask(
            withEntries ? std::move(*withEntries) : domain::Task(task), listEntries);
        placed.emplace(std::move(moved), std::move(listEntries));
    }
    const auto& [projected, listEntries] = *placed;
    // Asked of the task as placed, not as received, because a pending move may have put it in
    // another list.
    if (sync::ListMutationLogic::deletesTask(projected, listEntries)) {
        transaction.deleteTask(task.workspaceId, taskId);
        transaction.deleteSyncFailure(path);
        return;
    }
    writeTaskRows(transaction, projected, task.workspaceId, taskId, path);
}

void writeActiveComments(LocalInitialSyncTransaction& transaction, DocumentLedgerReads& ledgers,
                         const domain::TaskComments& comments,
                         const LocalSyncRawDocumentInput& raw) {
    // Pending comment changes sit in the outbox of the task, so they are read by the comments'
    // `taskId`.
    const auto pending = valueOrThrow(sync::TaskMutationLogic::applyPendingCommentMutations(
        comments,
        readPendingTaskEntries(ledgers.shared(), comments.workspaceId, comments.taskId.value)));
    // Stays empty both when no comments document remains and when it holds no comments; the
    // replacement below then clears the task's comment rows in either case.
    std::vector<CommentProjectionRecord> rows;
    if (pending) {
        rows.reserve(pending->comments.size());
        for (const domain::Comment& comment : pending->comments) {
            rows.push_back(
                ProjectionConverter::toCommentProjection(comment, kCurrentProjectionVersion));
        }
    }
    transaction.replaceComments(comments.workspaceId, comments.taskId.value, rows);
    transaction.deleteSyncFailure(raw.documentPath.value);
}

// These overloads let the visitor in `writeCollectionDocument` choose the writer by the entity's
// type, without a switch over kinds.
void writeActive(LocalInitialSyncTransaction& transaction, DocumentLedgerReads& ledgers,
                 const domain::List& list, const LocalSyncRawDocumentInput& raw) {
    writeActiveList(transaction, ledgers, list, raw);
}
void writeActive(LocalInitialSyncTransaction& transaction, DocumentLedgerReads& ledgers,
                 const domain::Task& task, const LocalSyncRawDocumentInput& raw) {
    writeActiveTask(transaction, ledgers, task, raw);
}
void writeActive(LocalInitialSyncTransaction& transaction, DocumentLedgerReads& ledgers,
                 const domain::TaskComments& comments, const LocalSyncRawDocumentInput& raw) {
    writeActiveComments(transaction, ledgers, comments, raw);
}

}  // namespace

namespace {

// What to store of an incoming document: another document in its place (the stored tombstone,
// or the document with a newer placement rewritten into its raw form), else the document itself
// with its raw row; and whether that raw form is the stored row as it is (the rebuild's case),
// which then needs no writing again.
struct ResolvedDocument {
    // Exactly one of `replacement` and `incomingRecord` is set in each result, so a replacement's
    // raw row has to be built from its own raw form.
    std::optional<LocalCollectionDocumentInput> replacement;
    std::optional<LocalRawDocumentRecord> incomingRecord;
    bool storedAsIs = false;
};

// A stored tombstone beats an active list or task. Otherwise the newest of the incoming, stored
// and confirmed placements is chosen, and the document is rewritten only if that choice differs
// from its own.
ResolvedDocument resolveAgainstStored(LocalInitialSyncTransaction& transaction,
                                      DocumentLedgerReads& ledgers,
                                      const LocalCollectionDocumentInput& document) {
    const LocalSyncRawDocumentInput& raw = document.raw();
    std::optional<LocalRawDocumentRecord> stored;
    // Comments and incoming deletions are not compared with the stored row, so `stored` stays
    // empty for them and their raw form is always treated as new.
    if (document.entityKind() != LocalSyncEntityKind::comments &&
        raw.recordState == LocalSyncRecordState::active) {
        stored = transaction.readRawDocument(raw.documentPath.value);
        // Without this, an active copy arriving after the deletion was stored would bring the list
        // or task back.
        if (stored && stored->recordState == LocalSyncRecordState::deleted) {
            return {.replacement = storedTombstone(*stored),
                    .incomingRecord = std::nullopt,
                    .storedAsIs = true};
        }
    }
    ResolvedDocument incomingAsIs{
        .replacement = std::nullopt, .incomingRecord = rawDocumentRecord(raw), .storedAsIs = false};
    const LocalRawDocumentRecord& record = *incomingAsIs.incomingRecord;
    incomingAsIs.storedAsIs = stored && *stored == record;
    const auto incoming = incomingPlacement(document, record);
    if (!incoming && isFailedConversion(document)) {
        // A document that failed its conversion writes no rows, so an unreadable placement in it
        // must not fail the page: it is stored as received with its failure.
        return incomingAsIs;
    }
    // A readable conversion with an unreadable placement throws here; only failed conversions were
    // let through above.
    const std::optional<LocalRawPlacementRecord> own = valueOrThrow(incoming);
    if (!own) {
        return incomingAsIs;
    }
    LocalRawPlacementRecord chosen = *own;
    // A stored copy equal to the incoming one carries the same placement; skip decoding it again.
    if (stored && !incomingAsIs.storedAsIs) {
        const auto storedPlacement = ConfirmedPlacementLogic::fromRaw(*stored);
        // The first test is whether the stored placement decodes, the second whether there is one.
        // An undecodable stored placement is passed over instead of failing the incoming document.
        // On equal revisions the stored placement wins.
        if (storedPlacement && *storedPlacement &&
            (*storedPlacement)->placementRevision >= own->placementRevision) {
            chosen = **storedPlacement;
        }
    }
    if (const auto confirmed = ledgers.placement(raw.documentPath.value);
        confirmed && confirmed->placementRevision >= chosen.placementRevision) {
        // Only these three fields come from the ledger; whatever else the placement record holds
        // stays as chosen so far. With the incoming document at revision 4 and both stored and
        // confirmed at 5, the stored placement is taken first and the confirmed one then overrides
        // it.
        chosen.listId = confirmed->listId;
        chosen.orderKey = confirmed->orderKey;
        chosen.placementRevision = confirmed->placementRevision;
    }
    // Compares the whole placement, not just the revision. If the incoming and confirmed
    // placements are both at revision 5 with the same list and order key, nothing is rewritten;
    // with another order key at revision 5, the document is.
    if (chosen == *own) {
        return incomingAsIs;
    }
    return {
        .replacement = reparsed(
            document, valueOrThrow(ConfirmedPlacementLogic::replacingRawPlacement(record, chosen))),
        .incomingRecord = std::nullopt,
        .storedAsIs = false};
}

}  // namespace

// Gives the form that `writeCollectionDocument` would go on with, without storing it or applying
// deletions and pending changes. Without a replacement the result is a copy of `document`.
LocalCollectionDocumentInput resolveCollectionDocument(
    LocalInitialSyncTransaction& transaction, const LocalCollectionDocumentInput& document) {
    PageReads reads(transaction);
    DocumentLedgerReads ledgers(transaction, reads);
    ResolvedDocument resolution = resolveAgainstStored(transaction, ledgers, document);
    return resolution.replacement ? std::move(*resolution.replacement) : document;
}

// For a single document with reads of its own. To write several in one transaction, pass one
// `PageReads` to the other overload so that they share outbox and ledger reads.
void writeCollectionDocument(LocalInitialSyncTransaction& transaction,
                             const LocalCollectionDocumentInput& document) {
    PageReads reads(transaction);
    writeCollectionDocument(reads, document);
}

void writeCollectionDocument(PageReads& reads, const LocalCollectionDocumentInput& document) {
    LocalInitialSyncTransaction& transaction = reads.transaction();
    DocumentLedgerReads ledgers(transaction, reads);
    const ResolvedDocument resolution = resolveAgainstStored(transaction, ledgers, document);
    // A reference into `resolution` or to the parameter; `resolution` has to stay alive to the end
    // of the function, because `raw` points into the same document.
    const LocalCollectionDocumentInput& resolved =
        resolution.replacement ? *resolution.replacement : document;
    const LocalSyncRawDocumentInput& raw = resolved.raw();
    // Must come before the raw row is written, since a purged document is not to leave one behind.
    if (raw.workspaceId && purgedBeforeStoring(transaction, ledgers, raw)) {
        return;
    }
    // Skipped when the row is already stored in this form, as for a tombstone found in the store;
    // the rows below are still brought up to date.
    if (!resolution.storedAsIs) {
        transaction.upsertRawDocument(resolution.incomingRecord ? *resolution.incomingRecord
                                                                : rawDocumentRecord(raw));
    }
    // Runs after the raw row is written, so that the document's raw form is kept even though its
    // rows are removed.
    if (removedByConfirmedDeletion(transaction, ledgers, raw)) {
        return;
    }
    // The outer visit opens the document type, the inner one its conversion case; the cases differ
    // by type, so each branch is settled at compile time.
    std::visit(
        [&](const auto& input) {
            std::visit(
                [&]<class Case>(const Case& conversion) {
                    if constexpr (std::is_same_v<Case, LocalSnapshotFailed>) {
                        // A failed conversion records its error code and touches no list, task or
                        // comment rows, so those from an earlier successful write remain.
                        transaction.writeSyncFailure(syncFailureRecord(raw, conversion.errorCode));
                    } else if constexpr (std::is_same_v<Case, LocalSnapshotDeleted>) {
                        // Rows are addressed by workspace and id, so a deletion without a
                        // workspace names nothing to delete and is refused.
                        if (!raw.workspaceId) {
                            throw InvalidStoredData::invalid();
                        }
                        deleteEntity(transaction, resolved.entityKind(), *raw.workspaceId,
                                     raw.documentId.value);
                        transaction.deleteSyncFailure(raw.documentPath.value);
                    } else {
                        writeActive(transaction, ledgers, conversion.entity, raw);
                    }
                },
                input.conversion.value);
        },
        resolved.value);
}

}  // namespace quorla::local_db::InitialSyncWrites
