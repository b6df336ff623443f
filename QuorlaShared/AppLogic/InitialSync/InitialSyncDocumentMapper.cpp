/*
 * Turns Firestore snapshots into inputs for the local stores, and rebuilds the same conversions
 * from raw rows stored earlier. A received document yields a conversion, which holds an active
 * entity, a deletion or a failure code, together with a raw row that keeps the payload as it came.
 * A parse failure is returned as a value, so the raw row still reaches the store. Rebuilding tries
 * a direct read for active tasks and otherwise decodes the payload and uses the parsers that
 * received documents go through. The functions share no mutable state and can be called in any
 * order.
 */
#include "AppLogic/InitialSync/InitialSyncDocumentMapper.h"

#include <expected>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>
#include <variant>

#include "Domain/Text/UnicodeText.h"
#include "Domain/Time/Instant.h"
#include "FirestoreContract/Documents/DocumentReading.h"
#include "FirestoreContract/Documents/ListDocument.h"
#include "FirestoreContract/Documents/TaskCommentsDocument.h"
#include "FirestoreContract/Documents/TaskDocument.h"
#include "FirestoreContract/Documents/UserDocument.h"
#include "FirestoreContract/Documents/WorkspaceDocument.h"
#include "FirestoreContract/Documents/WrittenTaskDocument.h"
#include "FirestoreContract/FirestoreDocumentPath.h"
#include "FirestoreContract/FirestoreRawDocument.h"
#include "FirestoreContract/ParsedFirestoreSyncDocument.h"
#include "FirestoreContract/UserConfig/UserConfigDocument.h"
#include "LocalDBModel/SyncStore/SyncStoreErrorCodes.h"
#include "SyncContract/Cursor/CursorLogic.h"
#include "SyncContract/Eviction/AttachmentCacheEvictionLogic.h"

namespace quorla::app_logic::InitialSyncDocumentMapper {
namespace {

using firestore::FirestoreDocumentParseError;
using local_db::LocalSnapshotActive;
using local_db::LocalSnapshotDeleted;
using local_db::LocalSnapshotFailed;
using local_db::LocalSyncEntityKind;
using local_db::LocalSyncRecordState;

// The tagged text of an empty map, the body of a configuration document that does not exist.
constexpr char kEmptyMapTaggedPayload[] = R"({"type":"map","value":[]})";

// Joins code and field with a colon, so code `c` at field `f` is stored as `c:f`.
LocalSnapshotFailed parseFailure(const FirestoreDocumentParseError& error) {
    return {error.code + ":" + error.field};
}

// The raw row of a received snapshot, in the kinds of either store.
template <class Kind>
local_db::LocalRawDocumentInput<Kind> receivedRawRow(const RemoteDocumentSnapshot& snapshot,
                                                     Kind entityKind,
                                                     LocalSyncRecordState recordState,
                                                     std::optional<domain::WorkspaceId> workspaceId,
                                                     std::int64_t receivedAtMilliseconds) {
    // The payload text is kept unchanged, even for a document that failed to parse, which lets
    // rebuildProjectionFromRawDocument convert the row again later.
    return {
        .documentId = snapshot.documentId,
        .documentPath = snapshot.documentPath,
        .entityKind = entityKind,
        .receivedAtMilliseconds = receivedAtMilliseconds,
        .recordState = recordState,
        .taggedPayload = snapshot.taggedPayload,
        .updatedAt = {.nanoseconds = snapshot.updatedAt.nanoseconds,
                      .seconds = snapshot.updatedAt.seconds},
        .workspaceId = std::move(workspaceId),
    };
}

// The entity that `take` moves out of a successful parse as `active`, else the parse error as
// `failed`.
template <template <class> class Snapshot, class Parsed, class Take>
auto conversionOf(std::expected<Parsed, FirestoreDocumentParseError> parsed, Take take) {
    using Entity = std::invoke_result_t<Take, Parsed&&>;
    // Both branches return the same Snapshot<Entity> type, as the deduced return type demands; the
    // entity type comes from what `take` returns.
    if (!parsed) {
        return Snapshot<Entity>{parseFailure(parsed.error())};
    }
    return Snapshot<Entity>{LocalSnapshotActive<Entity>{take(std::move(*parsed))}};
}

// The plain `auto` return makes this yield a value and not a reference, so conversionOf deduces
// the entity type itself. Returning `decltype(auto)` would give it a reference type.
constexpr auto takeEntity = [](auto&& parsed) { return std::move(parsed.entity); };

// The placement fields of an active list or task, as the store reads them from its raw form.
struct ParsedPlacement {
    // Set for tasks and left empty for lists.
    std::optional<domain::CanonicalText> listId;
    domain::CanonicalText orderKey;
    std::int64_t placementRevision = 0;
};

// What a list or task sync document decides beside its conversion.
struct SyncDocumentRead {
    // Goes into the raw row and can be `deleted` while the conversion is a failure, because the
    // two are decided separately.
    LocalSyncRecordState recordState = LocalSyncRecordState::active;
    // Present just for a document that parsed as active.
    std::optional<ParsedPlacement> placement = std::nullopt;
};

// Copies its values out of the parse, so it has to run before the entity is moved away.
template <class Entity>
ParsedPlacement parsedPlacement(const firestore::ParsedPlacedFirestoreEntity<Entity>& parsed) {
    ParsedPlacement placement{.listId = std::nullopt,
                              .orderKey = domain::CanonicalText{parsed.entity.orderKey.value},
                              .placementRevision = parsed.placementRevision};
    // The branch is compiled for tasks alone, so the template does not require other entities to
    // have a listId.
    if constexpr (std::is_same_v<Entity, domain::Task>) {
        placement.listId = domain::CanonicalText{parsed.entity.listId.value};
    }
    return placement;
}

template <class Entity>
using ParsedSyncDocument =
    std::expected<firestore::ParsedFirestoreSyncDocument<Entity>, FirestoreDocumentParseError>;

// A list or task read as a sync document into `conversion`, which holds an active entity on entry
// so that a parsed one moves straight into its place. The server's deletion mark decides the raw
// state even when the rest of the body no longer parses; a tombstone always carries it.
template <class Entity>
SyncDocumentRead readSyncDocument(ParsedSyncDocument<Entity> parsed,
                                  const firestore::FirestoreMap& data,
                                  local_db::LocalDeletableSnapshot<Entity>& conversion) {
    const LocalSyncRecordState recordState =
        firestore::hasRecordState(data, firestore::kFirestoreRecordStateDeleted)
            ? LocalSyncRecordState::deleted
            : LocalSyncRecordState::active;
    // A body that carries the deletion mark but does not parse ends as a failed conversion with
    // the state `deleted`; the same body without the mark ends as failed and `active`. Neither
    // gets a placement.
    if (!parsed) {
        conversion.value = parseFailure(parsed.error());
        return {.recordState = recordState};
    }
    using Active = typename firestore::ParsedFirestoreSyncDocument<Entity>::Active;
    if (auto* active = std::get_if<Active>(&parsed->value)) {
        // Taken first, because the next statement moves the entity it reads.
        auto placement = parsedPlacement(active->parsed);
        // std::get throws if `conversion` does not hold the active case on entry. Callers meet
        // this by passing a freshly constructed one.
        std::get<LocalSnapshotActive<Entity>>(conversion.value).entity =
            std::move(active->parsed.entity);
        return {.recordState = recordState, .placement = std::move(placement)};
    }
    // A successful parse that is not the active case is a tombstone. It replaces the blank entity,
    // and the state is set to `deleted` directly.
    conversion.value = LocalSnapshotDeleted{};
    return {.recordState = LocalSyncRecordState::deleted};
}

// A workspace document without a ledger gets an empty one. The caller leaves the ledger unset for
// a workspace that failed to parse, so the two cases stay apart.
sync::AttachmentCacheEvictionLedger evictionLedgerOf(
    const std::optional<firestore::ParsedAttachmentCacheEvictionLedger>& parsed) {
    if (!parsed) {
        return sync::AttachmentCacheEvictionLogic::createEmptyAttachmentCacheEvictionLedger();
    }
    sync::AttachmentCacheEvictionLedger ledger{
        .compactedThroughGeneration = parsed->compactedThroughGeneration,
        .events = {},
        .generation = parsed->generation,
    };
    ledger.events.reserve(parsed->events.size());
    for (const auto& event : parsed->events) {
        ledger.events.push_back(
            {.attachmentId = event.attachmentId, .generation = event.generation});
    }
    return ledger;
}

// The placement a list or task hands on, so the store need not decode the payload again for it.
std::optional<local_db::LocalRawPlacementRecord> placementRecord(
    std::optional<ParsedPlacement> placement, const domain::CanonicalText& documentPath,
    LocalSyncEntityKind kind, const domain::WorkspaceId& workspaceId) {
    // Deleted and failed documents come without a placement and hand none on.
    if (!placement) {
        return std::nullopt;
    }
    return local_db::LocalRawPlacementRecord{
        .documentPath = documentPath,
        .entityKind = kind,
        .workspaceId = domain::CanonicalText{workspaceId.value},
        .listId = std::move(placement->listId),
        .orderKey = std::move(placement->orderKey),
        .placementRevision = placement->placementRevision};
}

// A list or task document with its raw row, built where it is returned: the entity, the bulk of
// it, moves once out of its parse.
template <class Input, class Entity>
local_db::LocalCollectionDocumentInput syncDocumentInput(const domain::WorkspaceId& workspaceId,
                                                         const RemoteDocumentSnapshot& snapshot,
                                                         LocalSyncEntityKind kind,
                                                         std::int64_t receivedAtMilliseconds,
                                                         ParsedSyncDocument<Entity> parsed) {
    using Value = decltype(local_db::LocalCollectionDocumentInput::value);
    // Constructs the wanted alternative in place with its default conversion, which has to be the
    // active case for readSyncDocument to move an entity into it.
    local_db::LocalCollectionDocumentInput document{.value = Value(std::in_place_type<Input>)};
    Input& input = std::get<Input>(document.value);
    // The document is read before its raw row is made, because the row's record state comes out of
    // this read.
    auto read = readSyncDocument<Entity>(std::move(parsed), snapshot.data, input.conversion);
    input.raw =
        receivedRawRow(snapshot, kind, read.recordState, workspaceId, receivedAtMilliseconds);
    // Follows the raw row because it takes the document path from there.
    input.placement =
        placementRecord(std::move(read.placement), input.raw.documentPath, kind, workspaceId);
    return document;
}

// The comments of the task named by `documentId`.
local_db::LocalSnapshot<domain::TaskComments> commentsConversion(
    const domain::WorkspaceId& workspaceId, const std::string& documentId,
    const firestore::FirestoreMap& data) {
    // A comments document is named after its task, so an id that makes no valid task id becomes a
    // failed conversion. It is reported at `$`, not at a field of the body.
    auto taskId = domain::Identifiers::createTaskId(documentId);
    if (!taskId) {
        const FirestoreDocumentParseError noTask(documentId,
                                                 firestore::FirestoreEntityKind::comments, "$");
        return {parseFailure(noTask)};
    }
    return conversionOf<local_db::LocalSnapshot>(
        firestore::parseTaskCommentsDocument(workspaceId, *taskId, data), takeEntity);
}

// The body of a stored row and its update time, or none when the row cannot be read back.
struct StoredBody {
    firestore::FirestoreMap data;
    domain::Instant updatedAt;
};

// Both the update time and the payload must be readable. The time is checked first, which spares
// decoding the payload of a row that is refused anyway.
std::optional<StoredBody> storedBody(const local_db::LocalRawDocumentRecord& record) {
    auto updatedAt =
        domain::InstantLogic::createInstant(static_cast<double>(record.updatedAtSeconds),
                                            static_cast<double>(record.updatedAtNanoseconds));
    if (!updatedAt) {
        return std::nullopt;
    }
    auto data = firestore::decodeFirestoreRawDocument(record.taggedPayload.value);
    if (!data) {
        return std::nullopt;
    }
    // `data` is moved, so the decoded body is not copied on its way to the parser.
    return StoredBody{.data = std::move(*data), .updatedAt = *updatedAt};
}

// The received snapshot a stored user or workspace row came from, whose mappings read all of it.
RemoteDocumentSnapshot storedSnapshot(const local_db::LocalRawDocumentRecord& record,
                                      StoredBody body) {
    // The row was stored from a received document, so it is presented as one that did not come
    // from the cache. Ids, path and payload are copied, while the decoded body is moved in.
    return RemoteDocumentSnapshot{.data = std::move(body.data),
                                  .documentId = record.documentId.value,
                                  .documentPath = record.documentPath.value,
                                  .fromCache = false,
                                  .taggedPayload = record.taggedPayload.value,
                                  .updatedAt = body.updatedAt};
}

// A conversion in the case of `Snapshot`, its entity active and not yet read.
template <class Snapshot>
local_db::LocalProjectionRebuildConversion unreadConversion() {
    using Value = decltype(local_db::LocalProjectionRebuildConversion::value);
    // Value-constructs the alternative named by `Snapshot`. Both readers of stored rows fetch its
    // active case with std::get and would throw if the default were another one.
    return {.value = Value(std::in_place_type<Snapshot>),
            .placement = std::nullopt,
            .workspaceFigures = std::nullopt};
}

// A stored list or task with the placement its raw form carries, built where it is returned.
template <class Entity>
local_db::LocalProjectionRebuildConversion storedSyncDocument(
    ParsedSyncDocument<Entity> parsed, const firestore::FirestoreMap& data,
    const local_db::LocalRawDocumentRecord& record, const domain::WorkspaceId& workspaceId) {
    using Snapshot = local_db::LocalDeletableSnapshot<Entity>;
    // The conversion is filled in place. Its workspace figures stay empty, as they belong to
    // workspace rows.
    auto conversion = unreadConversion<Snapshot>();
    auto read =
        readSyncDocument<Entity>(std::move(parsed), data, std::get<Snapshot>(conversion.value));
    // Just the placement is taken from `read`; the record state found there is not part of a
    // rebuild conversion.
    conversion.placement = placementRecord(std::move(read.placement), record.documentPath,
                                           record.entityKind, workspaceId);
    return conversion;
}

// Reads a stored active task straight from its text into the task and placement of
// `conversion`, as made by unreadConversion, just as storedBody, parseTaskSyncDocument and
// storedSyncDocument would; false where the general path has to decide.
bool readStoredActiveTask(
    const local_db::LocalRawDocumentRecord& record,
    const std::expected<domain::WorkspaceId, domain::DomainError>& workspaceId,
    local_db::LocalProjectionRebuildConversion& conversion) {
    // The time itself is not kept. It is checked because storedBody refuses a row whose time
    // cannot be read, and without this test the direct read would accept a row that the general
    // path reports as unreadable.
    const bool updatedAtReads =
        domain::InstantLogic::createInstant(static_cast<double>(record.updatedAtSeconds),
                                            static_cast<double>(record.updatedAtNanoseconds))
            .has_value();
    if (record.entityKind != LocalSyncEntityKind::task || !workspaceId || !updatedAtReads) {
        return false;
    }
    // `conversion` must hold the task alternative in its active case, or these two std::get calls
    // throw.
    auto& snapshot = std::get<local_db::LocalDeletableSnapshot<domain::Task>>(conversion.value);
    domain::Task& task = std::get<LocalSnapshotActive<domain::Task>>(snapshot.value).entity;
    // The task is written straight into `conversion`. If this returns nothing, whatever it left
    // there does not matter, because the caller replaces the whole conversion.
    const auto frame = firestore::readWrittenActiveTask(*workspaceId, record.documentId.value,
                                                        record.taggedPayload.value, task);
    if (!frame) {
        return false;
    }
    // Emplaced after the read has succeeded, so a refused row is left without a placement. The
    // fields have to match what parsedPlacement and placementRecord produce, or a task would be
    // placed differently depending on the path that read it.
    local_db::LocalRawPlacementRecord& placement = conversion.placement.emplace();
    placement.documentPath = record.documentPath;
    placement.entityKind = record.entityKind;
    placement.workspaceId = domain::CanonicalText{workspaceId->value};
    placement.listId = domain::CanonicalText{task.listId.value};
    placement.orderKey = domain::CanonicalText{task.orderKey.value};
    placement.placementRevision = frame->placementRevision;
    return true;
}

// The failure has to sit in the variant alternative that belongs to the row's kind, so each kind
// names its own type although the error code is the same.
local_db::LocalProjectionRebuildConversion unreadableRow(LocalSyncEntityKind kind) {
    const LocalSnapshotFailed failed{local_db::kInvalidRawDocument};
    switch (kind) {
        case LocalSyncEntityKind::user:
            return {local_db::LocalSnapshot<domain::User>{failed}};
        case LocalSyncEntityKind::workspace:
            return {local_db::LocalSnapshot<domain::Workspace>{failed}};
        case LocalSyncEntityKind::list:
            return {local_db::LocalDeletableSnapshot<domain::List>{failed}};
        case LocalSyncEntityKind::task:
            return {local_db::LocalDeletableSnapshot<domain::Task>{failed}};
        // Leaves the switch for the final return, which also gives the function a result for a
        // value outside the enumeration.
        case LocalSyncEntityKind::comments:
            break;
    }
    return {local_db::LocalSnapshot<domain::TaskComments>{failed}};
}

// Every stored row but an active task in its written form.
local_db::LocalProjectionRebuildConversion generalConversion(
    const local_db::LocalRawDocumentRecord& record,
    const std::expected<domain::WorkspaceId, domain::DomainError>& workspaceId) {
    const LocalSyncEntityKind kind = record.entityKind;
    // The body is checked before the kind, so a row that cannot be decoded is reported as
    // unreadable whatever it holds.
    auto body = storedBody(record);
    if (!body) {
        return unreadableRow(kind);
    }
    // Handled ahead of the workspace id check, because a user row is stored without a workspace id
    // and would otherwise be turned away as unreadable.
    if (kind == LocalSyncEntityKind::user) {
        return {toUserSnapshotInput(storedSnapshot(record, std::move(*body)),
                                    record.receivedAtMilliseconds)
                    .conversion};
    }
    // The remaining kinds all belong to a workspace and cannot be converted without its id. The
    // dereferences of `workspaceId` below depend on this check.
    if (!workspaceId) {
        return unreadableRow(kind);
    }
    // Lists, tasks and comments, nearly every stored row, are converted from the body alone: the
    // raw row a received document also gets would copy the payload only to be dropped.
    const std::string& documentId = record.documentId.value;
    switch (kind) {
        case LocalSyncEntityKind::workspace: {
            // Goes through the mapper for received documents, so the figures come from the same
            // parse. `body` is moved from here and must not be read again in this case.
            auto input =
                toWorkspaceSnapshotInput(*workspaceId, storedSnapshot(record, std::move(*body)),
                                         record.receivedAtMilliseconds);
            // Conversion and figures are kept; the raw row and the eviction ledger of `input` are
            // dropped.
            return {.value = std::move(input.conversion),
                    .placement = std::nullopt,
                    .workspaceFigures = std::move(input.figures)};
        }
        case LocalSyncEntityKind::list:
            // The body is passed twice: to the parser, and to storedSyncDocument, which looks for
            // the deletion mark even if the parse has failed.
            return storedSyncDocument<domain::List>(
                firestore::parseListSyncDocument(*workspaceId, documentId, body->data), body->data,
                record, *workspaceId);
        case LocalSyncEntityKind::task:
            return storedSyncDocument<domain::Task>(
                firestore::parseTaskSyncDocument(*workspaceId, documentId, body->data), body->data,
                record, *workspaceId);
        // Users have already returned above and are listed to keep the switch complete. Comments
        // leave the switch for the return below it.
        case LocalSyncEntityKind::user:
        case LocalSyncEntityKind::comments:
            break;
    }
    return {commentsConversion(*workspaceId, documentId, body->data)};
}

}  // namespace

// Orders by seconds, then nanoseconds, then document id. A document at 10 s and 5 ns comes before
// one at 10 s and 7 ns whatever their ids are. Equal documents give false both ways, as std::sort
// requires of a comparison.
bool compareRemoteDocuments(const RemoteDocumentSnapshot& lhs, const RemoteDocumentSnapshot& rhs) {
    if (lhs.updatedAt.seconds != rhs.updatedAt.seconds) {
        return lhs.updatedAt.seconds < rhs.updatedAt.seconds;
    }
    if (lhs.updatedAt.nanoseconds != rhs.updatedAt.nanoseconds) {
        return lhs.updatedAt.nanoseconds < rhs.updatedAt.nanoseconds;
    }
    // Code unit order differs from the byte order of UTF-8 for characters outside the basic plane.
    // U+1F600 starts with the unit D83D and so precedes U+FF5E here, while its first UTF-8 byte F0
    // sorts after EF. Comparing with `<` on the strings would change the order of such ids.
    return domain::utf16CodeUnitsPrecede(lhs.documentId, rhs.documentId);
}

// The cursor is taken from the last element, so `documents` must already be in the order of
// compareRemoteDocuments; otherwise the cursor could lie before documents in the same batch.
std::expected<std::optional<sync::SyncCursor>, domain::DomainError> cursorFromLastDocument(
    const domain::WorkspaceId& workspaceId, sync::SyncCollection collection,
    std::span<const RemoteDocumentSnapshot> documents) {
    // No documents means no cursor, returned as a success holding nullopt. A caller has to tell
    // this apart from the error createSyncCursor may return.
    if (documents.empty()) {
        return std::nullopt;
    }
    const auto& last = documents.back();
    return sync::CursorLogic::createSyncCursor({
        .collection = collection,
        .documentId = last.documentId,
        .updatedAt = last.updatedAt,
        .workspaceId = workspaceId,
    });
}

local_db::ApplyLocalUserSnapshotInput toUserSnapshotInput(const RemoteDocumentSnapshot& snapshot,
                                                          std::int64_t receivedAtMilliseconds) {
    // The parse carries more than the user, so the lambda takes the nested `user` where takeEntity
    // would take the whole entity.
    return {.conversion = conversionOf<local_db::LocalSnapshot>(
                firestore::parseUserDocument(snapshot.documentId, snapshot.data),
                [](auto&& parsed) { return std::move(parsed.entity.user); }),
            .raw = receivedRawRow(snapshot, LocalSyncEntityKind::user, LocalSyncRecordState::active,
                                  std::nullopt, receivedAtMilliseconds)};
}

local_db::ApplyLocalWorkspaceSnapshotInput toWorkspaceSnapshotInput(
    const domain::WorkspaceId& workspaceId, const RemoteDocumentSnapshot& snapshot,
    std::int64_t receivedAtMilliseconds) {
    // The row is made before parsing because both outcomes need it. Its state is `active` even for
    // a body that fails to parse, as no deletion mark is looked for in workspace documents.
    auto raw = receivedRawRow(snapshot, LocalSyncEntityKind::workspace,
                              LocalSyncRecordState::active, workspaceId, receivedAtMilliseconds);
    // The id comes from the caller and not from the snapshot, so the entity is parsed for the
    // workspace that was asked for.
    auto parsed = firestore::parseWorkspaceDocument(workspaceId.value, snapshot.data);
    if (!parsed) {
        // The ledger is left unset and the figures keep their defaults, so a failed parse is not
        // mistaken for a workspace with an empty ledger.
        return {.attachmentCacheEvictionLedger = std::nullopt,
                .conversion = {parseFailure(parsed.error())},
                .raw = std::move(raw)};
    }
    // `parsed` is taken apart by moves, each from a different member, so it is used up once this
    // value has been built.
    return {
        .attachmentCacheEvictionLedger = evictionLedgerOf(parsed->attachmentCacheEvictionLedger),
        .conversion = {LocalSnapshotActive<domain::Workspace>{std::move(parsed->entity.workspace)}},
        .raw = std::move(raw),
        .figures = {.attachmentBytesUsed = parsed->entity.attachmentBytesUsed,
                    .limits = std::move(parsed->entity.limits),
                    .aiExtractionUsage = std::move(parsed->entity.aiExtractionUsage)}};
}

// The collection picks the input alternative. Lists and tasks take their record state from the
// body and carry a placement; comments have neither a deletion case nor a placement and are stored
// as active rows.
local_db::LocalCollectionDocumentInput toCollectionInput(const domain::WorkspaceId& workspaceId,
                                                         sync::SyncCollection collection,
                                                         const RemoteDocumentSnapshot& snapshot,
                                                         std::int64_t receivedAtMilliseconds) {
    switch (collection) {
        case sync::SyncCollection::lists:
            return syncDocumentInput<local_db::LocalListDocumentInput, domain::List>(
                workspaceId, snapshot, LocalSyncEntityKind::list, receivedAtMilliseconds,
                firestore::parseListSyncDocument(workspaceId, snapshot.documentId, snapshot.data));
        case sync::SyncCollection::tasks:
            return syncDocumentInput<local_db::LocalTaskDocumentInput, domain::Task>(
                workspaceId, snapshot, LocalSyncEntityKind::task, receivedAtMilliseconds,
                firestore::parseTaskSyncDocument(workspaceId, snapshot.documentId, snapshot.data));
        // Leaves the switch for the comments input below, which therefore also serves as the
        // result for a value outside the enumeration.
        case sync::SyncCollection::comments:
            break;
    }
    return {local_db::LocalCommentsDocumentInput{
        .conversion = commentsConversion(workspaceId, snapshot.documentId, snapshot.data),
        .raw = receivedRawRow(snapshot, LocalSyncEntityKind::comments, LocalSyncRecordState::active,
                              workspaceId, receivedAtMilliseconds)}};
}

local_db::ApplyLocalUserConfigSnapshotInput toUserConfigSnapshotInput(
    const std::optional<RemoteDocumentSnapshot>& snapshot, const domain::UserId& userId,
    std::int64_t receivedAtMilliseconds) {
    using local_db::LocalUserConfigEntityKind;
    // Without a document there is nothing to copy a row from, so one is built from the user id:
    // for `u1` the path is the userConfigs collection followed by `/u1`. Payload and conversion
    // agree on a deletion, and the update time is zero because no server time exists.
    if (!snapshot) {
        return {
            .conversion = {LocalSnapshotDeleted{}},
            .raw = {.documentId = userId.value,
                    .documentPath = std::string(firestore::FirestoreCollectionPaths::userConfigs) +
                                    "/" + userId.value,
                    .entityKind = LocalUserConfigEntityKind::userConfig,
                    .receivedAtMilliseconds = receivedAtMilliseconds,
                    .recordState = LocalSyncRecordState::deleted,
                    .taggedPayload = kEmptyMapTaggedPayload,
                    .updatedAt = {.nanoseconds = 0, .seconds = 0},
                    .workspaceId = std::nullopt}};
    }
    // Here the id comes from the snapshot; `userId` serves the absent document alone. A
    // configuration that fails to parse is still stored, with an active raw row.
    return {
        .conversion = conversionOf<local_db::LocalDeletableSnapshot>(
            firestore::parseUserConfigDocument(snapshot->documentId, snapshot->data), takeEntity),
        .raw = receivedRawRow(*snapshot, LocalUserConfigEntityKind::userConfig,
                              LocalSyncRecordState::active, std::nullopt, receivedAtMilliseconds)};
}

local_db::LocalProjectionRebuildConversion rebuildProjectionFromRawDocument(
    const local_db::LocalRawDocumentRecord& record) {
    // An invalid or absent workspace id is not an error yet. The result is passed on as it is,
    // because user rows can do without one, and each path decides for itself.
    const auto workspaceId = domain::Identifiers::createWorkspaceId(
        record.workspaceId ? record.workspaceId->value : std::string());
    // Nearly every stored row is an active task in its written form: its task is read where it
    // is returned, and any other row replaces it.
    auto conversion = unreadConversion<local_db::LocalDeletableSnapshot<domain::Task>>();
    if (!readStoredActiveTask(record, workspaceId, conversion)) {
        // The assignment replaces the conversion as a whole, including its variant alternative, so
        // nothing from the refused direct read remains.
        conversion = generalConversion(record, workspaceId);
    }
    return conversion;
}

}  // namespace quorla::app_logic::InitialSyncDocumentMapper
