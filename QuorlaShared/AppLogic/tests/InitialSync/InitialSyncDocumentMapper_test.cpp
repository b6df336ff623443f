/*
 * Pins how remote documents become inputs for the local store and how stored rows turn back into
 * the same results. Bodies come from the real serializers, are wrapped as received documents and
 * then mapped; each input pairs a conversion (active, deleted or failed) with a raw row that keeps
 * the payload as received. Some tests then send such a raw row through
 * rebuildProjectionFromRawDocument and compare it with the mapping, so a change to one path has to
 * be made in the other as well. The first two tests cover the order of documents and the cursor
 * taken from a page of them.
 */
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "AppLogic/InitialSync/InitialSyncDocumentMapper.h"
#include "Domain/testing/TaskFixtures.h"
#include "Domain/testing/WorkspaceFixtures.h"
#include "FirestoreContract/Documents/AttachmentCacheEvictionLedgerDocument.h"
#include "FirestoreContract/Documents/ListDocument.h"
#include "FirestoreContract/Documents/TaskCommentsDocument.h"
#include "FirestoreContract/Documents/TaskDocument.h"
#include "FirestoreContract/Documents/UserDocument.h"
#include "FirestoreContract/Documents/WorkspaceDocument.h"
#include "FirestoreContract/FirestoreRawDocument.h"
#include "FirestoreContract/UserConfig/UserConfigDocument.h"
#include "FirestoreContract/testing/TaskDocumentSamples.h"
#include "FirestoreContract/testing/UserConfigSamples.h"
#include "LocalDBModel/SyncStore/Ledgers/ConfirmedPlacementLogic.h"

namespace quorla::app_logic {
namespace {

using firestore::FirestoreMap;
using firestore::FirestoreValue;
using firestore::testing::documentTime;
using InitialSyncDocumentMapper::compareRemoteDocuments;
using InitialSyncDocumentMapper::cursorFromLastDocument;
using InitialSyncDocumentMapper::rebuildProjectionFromRawDocument;
using InitialSyncDocumentMapper::toCollectionInput;
using InitialSyncDocumentMapper::toUserConfigSnapshotInput;
using InitialSyncDocumentMapper::toUserSnapshotInput;
using InitialSyncDocumentMapper::toWorkspaceSnapshotInput;
using local_db::LocalDeletableSnapshot;
using local_db::LocalSnapshot;
using local_db::LocalSnapshotActive;
using local_db::LocalSnapshotDeleted;
using local_db::LocalSnapshotFailed;
using local_db::LocalSyncEntityKind;
using local_db::LocalSyncRecordState;
using sync::SyncCollection;

// Fills in the instant and the identifier alone, which is enough for comparing documents and for
// taking a cursor.
RemoteDocumentSnapshot documentAt(std::int64_t seconds, std::int64_t nanoseconds, std::string id) {
    return {.data = {},
            .documentId = std::move(id),
            .documentPath = {},
            .fromCache = false,
            .taggedPayload = {},
            .updatedAt = {.seconds = seconds, .nanoseconds = nanoseconds}};
}

TEST(InitialSyncDocumentMapperTest, OrdersByInstantThenIdentifierInUtf16Units) {
    struct Case {
        const char* name;
        RemoteDocumentSnapshot first;
        RemoteDocumentSnapshot second;
    };
    // An astral character starts in UTF-16 with a surrogate unit, 0xD800 to 0xDBFF, which is below
    // the halfwidth forms from 0xFF61 on. Its UTF-8 bytes start with 0xF0, above 0xEF, so a plain
    // comparison of the strings would turn the first case round. In the cases about time the
    // identifiers are z and a, so that an order by identifier would fail there.
    const Case cases[] = {
        {"astral before halfwidth", documentAt(5, 0, "\xF0\x9F\x98\x80"),
         documentAt(5, 0, "\xEF\xBD\xA1")},
        {"prefix first", documentAt(5, 0, "a"), documentAt(5, 0, "ab")},
        {"upper case first", documentAt(5, 0, "Z"), documentAt(5, 0, "a")},
        {"nanoseconds before identifier", documentAt(1, 999999999, "z"), documentAt(2, 0, "a")},
        {"seconds first", documentAt(5, 1, "z"), documentAt(5, 2, "a")},
        {"before 1970", documentAt(-1, 0, "z"), documentAt(0, 0, "a")},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.name);
        EXPECT_TRUE(compareRemoteDocuments(each.first, each.second));
        // Checked both ways, since a comparison that answers true in both directions is not a
        // strict order and must not be given to a standard sort.
        EXPECT_FALSE(compareRemoteDocuments(each.second, each.first));
    }
    // Equal documents do not come before each other, as a strict order requires.
    EXPECT_FALSE(compareRemoteDocuments(documentAt(5, 0, "a"), documentAt(5, 0, "a")));
}

TEST(InitialSyncDocumentMapperTest, TakesTheCursorFromTheLastDocumentAsPassed) {
    const domain::WorkspaceId workspace{"w1"};
    // The later instant, 9, stands first, so the cursor at 1 s and 5 ns shows that the last
    // element is taken as it is. Nothing is sorted here: a caller has to pass the documents in
    // order.
    const std::vector<RemoteDocumentSnapshot> unsorted{documentAt(9, 0, "late"),
                                                       documentAt(1, 5, "early")};

    const auto cursor = cursorFromLastDocument(workspace, sync::SyncCollection::tasks, unsorted);

    ASSERT_TRUE(cursor.has_value());
    EXPECT_EQ(cursor->value(), (sync::SyncCursor{.collection = sync::SyncCollection::tasks,
                                                 .documentId = sync::SyncDocumentId{"early"},
                                                 .updatedAt = {.seconds = 1, .nanoseconds = 5},
                                                 .workspaceId = workspace}));
    // No documents is a success without a cursor, so there are two levels to check: the outer says
    // that nothing went wrong, the inner that there is no position.
    const auto none = cursorFromLastDocument(workspace, sync::SyncCollection::lists, {});
    ASSERT_TRUE(none.has_value());
    EXPECT_FALSE(none->has_value());
    // An empty identifier cannot mark a position and is an error, unlike the empty page above.
    EXPECT_EQ(cursorFromLastDocument(workspace, sync::SyncCollection::lists,
                                     std::vector{documentAt(1, 0, "")})
                  .error()
                  .code,
              "EMPTY_SYNC_DOCUMENT_ID");
}

// Every case a conversion can take, comparable, whichever mapping produced it.
using AnyConversion = decltype(local_db::LocalProjectionRebuildConversion::value);

const domain::WorkspaceId kWorkspace{"w-1"};
constexpr std::int64_t kReceivedAt = 1700000999000;

// Builds a document as a listener hands it on, with the payload encoded from the very body it
// carries. It is marked as coming from the cache, and the mappings convert it all the same:
// leaving cached documents out is not their task.
RemoteDocumentSnapshot receivedDocument(std::string path, std::string id, FirestoreMap data) {
    // Encoded before the body is moved into the result below; the other way round, the payload
    // would be made from a moved-from map.
    std::string tagged = firestore::encodeFirestoreRawDocument(data).value();
    return {.data = std::move(data),
            .documentId = std::move(id),
            .documentPath = std::move(path),
            .fromCache = true,
            .taggedPayload = std::move(tagged),
            .updatedAt = {.seconds = 1700000300, .nanoseconds = 7}};
}

// Works on its own copy, so one body can serve both the case that parses and the case that lacks a
// field.
FirestoreMap bodyWithout(FirestoreMap body, std::string_view key) {
    body.remove(key);
    return body;
}

// A body with nothing but the mark cannot be parsed as an entity, which shows whether the mark is
// read apart from the parse.
FirestoreMap recordStateOnly(const char* state) {
    return FirestoreMap{{"recordState", FirestoreValue{state}}};
}

// Uses kWorkspace, which must stay defined above it: within one source file such objects are
// initialised from top to bottom.
const domain::User kUser{
    .id = domain::UserId{"u1"}, .personalWorkspaceId = kWorkspace, .workspaceIds = {kWorkspace}};

FirestoreMap userBody() {
    return firestore::serializeUserDocument({kUser}, documentTime(1), documentTime(2));
}

domain::Workspace sampleWorkspace() {
    using domain::MembershipRole;
    return domain::makeWorkspace(
        kWorkspace, domain::WorkspaceKind::personal,
        {domain::testing::membershipOf("u1", MembershipRole::owner, "w-1")}, "Mine", true);
}

// Zero bytes used and no limits correspond to default figures, which is what the cases without
// figures of their own expect.
FirestoreMap workspaceBody() {
    return firestore::serializeWorkspaceDocument(
               {.workspace = sampleWorkspace(), .attachmentBytesUsed = 0}, documentTime(1),
               documentTime(2))
        .value();
}

const domain::List kList{.id = domain::ListId{"l-1"},
                         .name = domain::ListName{"Work"},
                         .orderKey = domain::OrderKey{"b1~x"},
                         .workspaceId = kWorkspace};

FirestoreMap listBody() {
    return firestore::serializeListDocument(kList, documentTime(1), documentTime(2), 3);
}

// The tombstone holds times, a reason and a number but no list identifier or name, so nothing of
// the list itself can be converted from it.
FirestoreMap listTombstoneBody() {
    return firestore::serializeListTombstoneDocument(documentTime(4), documentTime(5),
                                                     firestore::ListDeletionReason::userDeleted, 6);
}

FirestoreMap taskBody() {
    return firestore::serializeTaskDocument(domain::testing::fullTask(), documentTime(1),
                                            documentTime(2), 3)
        .value();
}

FirestoreMap taskTombstoneBody() {
    return firestore::serializeTaskTombstoneDocument(documentTime(4), documentTime(5),
                                                     firestore::TaskDeletionReason::userDeleted, 6);
}

// The task identifier has to match the document identifier t-1 used in the cases, because the
// comments are converted under the identifier of their document.
const domain::TaskComments kComments{
    .comments = {}, .taskId = domain::TaskId{"t-1"}, .workspaceId = kWorkspace};

FirestoreMap commentsBody() {
    return firestore::serializeTaskCommentsDocument(kComments, documentTime(1), documentTime(2))
        .value();
}

TEST(InitialSyncDocumentMapperTest, MapsTheUserDocumentBesideACompleteRawRow) {
    struct Case {
        const char* name;
        FirestoreMap body;
        LocalSnapshot<domain::User> conversion;
    };
    // The failure code names the field that stopped the parse: without workspaceIds it ends in
    // that name.
    const Case cases[] = {
        {"parses", userBody(), {LocalSnapshotActive<domain::User>{kUser}}},
        {"fails",
         bodyWithout(userBody(), "workspaceIds"),
         {LocalSnapshotFailed{"INVALID_FIRESTORE_DOCUMENT:workspaceIds"}}},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.name);
        const auto snapshot = receivedDocument("users/u1", "u1", each.body);

        const auto input = toUserSnapshotInput(snapshot, kReceivedAt);

        EXPECT_EQ(input.conversion, each.conversion);
        // The same row is expected in both cases: a document that does not parse is still kept
        // whole and marked active. It has no workspace, as a user does not belong to one. The
        // local timestamp names nanoseconds before seconds, the remote one the other way round,
        // and designated initialisers have to follow the declared order.
        EXPECT_EQ(input.raw, (local_db::LocalSyncRawDocumentInput{
                                 .documentId = "u1",
                                 .documentPath = "users/u1",
                                 .entityKind = LocalSyncEntityKind::user,
                                 .receivedAtMilliseconds = kReceivedAt,
                                 .recordState = LocalSyncRecordState::active,
                                 .taggedPayload = snapshot.taggedPayload,
                                 .updatedAt = {.nanoseconds = 7, .seconds = 1700000300},
                                 .workspaceId = std::nullopt}));
    }
}

TEST(InitialSyncDocumentMapperTest, MapsAWorkspaceUnderTheArgumentWithItsLedger) {
    // The events fill the generations above the compacted one: 3 is compacted, 4 and 5 are events,
    // and 5 is the ledger's own generation.
    const firestore::ParsedAttachmentCacheEvictionLedger documentLedger{
        .compactedThroughGeneration = 3,
        .events = {{.attachmentId = domain::testing::validAttachment('b').id, .generation = 4},
                   {.attachmentId = domain::testing::validAttachment('a').id, .generation = 5}},
        .generation = 5};
    // The workspace serializer is not given the ledger, so it is put into the finished body under
    // its key.
    FirestoreMap withLedger = workspaceBody();
    withLedger.set(
        firestore::kAttachmentCacheEvictionLedgerKey,
        FirestoreValue{firestore::serializeAttachmentCacheEvictionLedger(documentLedger)});
    local_db::LocalWorkspaceFigures published{
        .attachmentBytesUsed = 2048,
        .limits = {},
        .aiExtractionUsage = domain::WorkspaceAIExtractionUsage{
            .month = "2026-01", .textMonthlyCount = 3, .imageMonthlyCount = 1}};
    // Added after the initialiser because limits starts out empty. The same figures go into the
    // body below and into the expectation, so each has to survive the way through the document.
    published.limits.values.emplace("aiTextMonthlyCount", domain::WorkspaceLimitValue::finite(30));
    const FirestoreMap withFigures =
        firestore::serializeWorkspaceDocument({.workspace = sampleWorkspace(),
                                               .attachmentBytesUsed = 2048,
                                               .limits = published.limits,
                                               .aiExtractionUsage = published.aiExtractionUsage},
                                              documentTime(1), documentTime(2))
            .value();
    struct Case {
        const char* name;
        FirestoreMap body;
        // Two kinds of nothing: an empty ledger means a readable document that has none, while no
        // value means that the document could not be read and says nothing about evictions.
        std::optional<sync::AttachmentCacheEvictionLedger> ledger;
        LocalSnapshot<domain::Workspace> conversion;
        // Defaults to empty figures, which is also what a document that fails to parse must give.
        local_db::LocalWorkspaceFigures figures{};
    };
    const Case cases[] = {
        {.name = "no ledger",
         .body = workspaceBody(),
         .ledger = sync::AttachmentCacheEvictionLedger{},
         .conversion = {LocalSnapshotActive<domain::Workspace>{sampleWorkspace()}}},
        {.name = "ledger",
         .body = withLedger,
         .ledger =
             sync::AttachmentCacheEvictionLedger{
                 .compactedThroughGeneration = 3,
                 .events =
                     {{.attachmentId = documentLedger.events[0].attachmentId, .generation = 4},
                      {.attachmentId = documentLedger.events[1].attachmentId, .generation = 5}},
                 .generation = 5},
         .conversion = {LocalSnapshotActive<domain::Workspace>{sampleWorkspace()}}},
        {.name = "figures",
         .body = withFigures,
         .ledger = sync::AttachmentCacheEvictionLedger{},
         .conversion = {LocalSnapshotActive<domain::Workspace>{sampleWorkspace()}},
         .figures = published},
        {.name = "fails",
         .body = bodyWithout(workspaceBody(), "name"),
         .ledger = std::nullopt,
         .conversion = {LocalSnapshotFailed{"INVALID_FIRESTORE_DOCUMENT:name"}}},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.name);

        // The document calls itself other while the argument is w-1. The converted workspace and
        // the row's workspace follow the argument; the row's document identifier keeps what was
        // received.
        const auto input = toWorkspaceSnapshotInput(
            kWorkspace, receivedDocument("workspaces/other", "other", each.body), kReceivedAt);

        EXPECT_EQ(input.attachmentCacheEvictionLedger, each.ledger);
        EXPECT_EQ(input.conversion, each.conversion);
        EXPECT_EQ(input.figures, each.figures);
        EXPECT_EQ(input.raw.documentId, "other");
        EXPECT_EQ(input.raw.entityKind, LocalSyncEntityKind::workspace);
        EXPECT_EQ(input.raw.recordState, LocalSyncRecordState::active);
        EXPECT_EQ(input.raw.workspaceId, kWorkspace);
    }
}

// Each kind of input has its own conversion type. Widening them all to the one variant lets a
// single table compare lists, tasks and comments, and a conversion of the wrong kind compares as
// unequal.
AnyConversion collectionConversion(const local_db::LocalCollectionDocumentInput& input) {
    return std::visit([](const auto& document) { return AnyConversion{document.conversion}; },
                      input.value);
}

std::optional<local_db::LocalRawPlacementRecord> handedPlacement(
    const local_db::LocalCollectionDocumentInput& input) {
    return std::visit(
        []<class Input>(const Input& document) -> std::optional<local_db::LocalRawPlacementRecord> {
            // Decided for each type at compile time: an input type without a placement member
            // gives no value, where a plain access would not compile.
            if constexpr (requires { document.placement; }) {
                return document.placement;
            } else {
                return std::nullopt;
            }
        },
        input.value);
}

TEST(InitialSyncDocumentMapperTest, MapsCollectionDocumentsWithTheServersDeletionMark) {
    using ListSnapshot = LocalDeletableSnapshot<domain::List>;
    using TaskSnapshot = LocalDeletableSnapshot<domain::Task>;
    using CommentsSnapshot = LocalSnapshot<domain::TaskComments>;
    // The conversion and the record state are expected separately because they can disagree: a
    // document may fail to parse and still carry a readable deletion mark.
    struct Case {
        const char* name;
        SyncCollection collection;
        std::string id;
        FirestoreMap body;
        AnyConversion conversion;
        LocalSyncRecordState recordState;
    };
    const LocalSyncRecordState active = LocalSyncRecordState::active;
    const LocalSyncRecordState deleted = LocalSyncRecordState::deleted;
    // The record state comes from the mark itself and not from the parse. A task holding just
    // DELETED fails at updatedAt and is still stored as deleted; with deleted in lower case it
    // fails at recordState and stays active. Comments have no deletion at all, so for them even
    // DELETED is a failure on an active row. Without a task identifier they fail at $, not at a
    // named field.
    const Case cases[] = {
        {.name = "live list",
         .collection = SyncCollection::lists,
         .id = "l-1",
         .body = listBody(),
         .conversion = ListSnapshot{LocalSnapshotActive<domain::List>{kList}},
         .recordState = active},
        {.name = "list tombstone",
         .collection = SyncCollection::lists,
         .id = "l-1",
         .body = listTombstoneBody(),
         .conversion = ListSnapshot{LocalSnapshotDeleted{}},
         .recordState = deleted},
        {.name = "unreadable list without a record state",
         .collection = SyncCollection::lists,
         .id = "l-1",
         .body = bodyWithout(listBody(), "recordState"),
         .conversion = ListSnapshot{LocalSnapshotFailed{"INVALID_FIRESTORE_DOCUMENT:recordState"}},
         .recordState = active},
        {.name = "live task",
         .collection = SyncCollection::tasks,
         .id = "t-1",
         .body = taskBody(),
         .conversion = TaskSnapshot{LocalSnapshotActive<domain::Task>{domain::testing::fullTask()}},
         .recordState = active},
        {.name = "task tombstone",
         .collection = SyncCollection::tasks,
         .id = "t-1",
         .body = taskTombstoneBody(),
         .conversion = TaskSnapshot{LocalSnapshotDeleted{}},
         .recordState = deleted},
        {.name = "unreadable task marked deleted",
         .collection = SyncCollection::tasks,
         .id = "t-1",
         .body = recordStateOnly("DELETED"),
         .conversion = TaskSnapshot{LocalSnapshotFailed{"INVALID_FIRESTORE_DOCUMENT:updatedAt"}},
         .recordState = deleted},
        {.name = "lower-case mark is no deletion",
         .collection = SyncCollection::tasks,
         .id = "t-1",
         .body = recordStateOnly("deleted"),
         .conversion = TaskSnapshot{LocalSnapshotFailed{"INVALID_FIRESTORE_DOCUMENT:recordState"}},
         .recordState = active},
        {.name = "comments",
         .collection = SyncCollection::comments,
         .id = "t-1",
         .body = commentsBody(),
         .conversion = CommentsSnapshot{LocalSnapshotActive<domain::TaskComments>{kComments}},
         .recordState = active},
        {.name = "comments without a task",
         .collection = SyncCollection::comments,
         .id = "",
         .body = commentsBody(),
         .conversion = CommentsSnapshot{LocalSnapshotFailed{"INVALID_FIRESTORE_DOCUMENT:$"}},
         .recordState = active},
        {.name = "comments are never deleted",
         .collection = SyncCollection::comments,
         .id = "t-1",
         .body = recordStateOnly("DELETED"),
         .conversion =
             CommentsSnapshot{LocalSnapshotFailed{"INVALID_FIRESTORE_DOCUMENT:recordState"}},
         .recordState = active},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.name);
        // The x takes the place of the collection name: the collection is passed as an argument,
        // and the path is copied into the row without deciding anything.
        const auto snapshot = receivedDocument("workspaces/w-1/x/" + each.id, each.id, each.body);

        const auto input = toCollectionInput(kWorkspace, each.collection, snapshot, kReceivedAt);

        EXPECT_EQ(collectionConversion(input), each.conversion);
        // The row and the typed input each tell the kind, and the two must not drift apart.
        EXPECT_EQ(input.raw().entityKind, input.entityKind());
        EXPECT_EQ(input.raw().recordState, each.recordState);
        EXPECT_EQ(input.raw().workspaceId, kWorkspace);
        EXPECT_EQ(input.raw().documentPath, snapshot.documentPath);
        EXPECT_EQ(input.raw().taggedPayload, snapshot.taggedPayload);
    }
}

// The placement handed to the store stands in for the one it would decode from the raw form, so
// the two must agree wherever one is handed on; a document without one leaves the store to decode.
TEST(InitialSyncDocumentMapperTest, HandsOnThePlacementTheStoreWouldDecode) {
    struct Case {
        const char* name;
        SyncCollection collection;
        FirestoreMap body;
        // True for the two live documents. Tombstones and unreadable bodies give no placement,
        // even if the fields it needs may still be in the raw form.
        bool handsOn;
    };
    const Case cases[] = {
        {"live list", SyncCollection::lists, listBody(), true},
        {"list tombstone", SyncCollection::lists, listTombstoneBody(), false},
        {"unreadable list", SyncCollection::lists, bodyWithout(listBody(), "name"), false},
        {"live task", SyncCollection::tasks, taskBody(), true},
        {"task tombstone", SyncCollection::tasks, taskTombstoneBody(), false},
        {"unreadable task", SyncCollection::tasks, bodyWithout(taskBody(), "title"), false},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.name);
        const auto snapshot = receivedDocument("workspaces/w-1/x/d-1", "d-1", each.body);

        const auto input = toCollectionInput(kWorkspace, each.collection, snapshot, kReceivedAt);
        // Turns the input into the form of a stored row, from which both the rebuilding and the
        // store's own decoding start.
        const auto record = local_db::rawDocumentRecord(input.raw());
        const auto rebuilt = rebuildProjectionFromRawDocument(record);

        const auto handed = handedPlacement(input);
        // An assertion, so that a wrong presence ends the test here instead of skipping the
        // comparison with the store below.
        ASSERT_EQ(handed.has_value(), each.handsOn);
        EXPECT_EQ(rebuilt.placement, handed);
        if (handed) {
            // Compares with the decoder used on the store's side. Where no placement was handed
            // on, nothing is decoded here.
            const auto decoded = local_db::ConfirmedPlacementLogic::fromRaw(record);
            ASSERT_TRUE(decoded.has_value());
            EXPECT_EQ(*decoded, handed);
        }
    }
}

// Takes a plain function pointer, so the lambdas passed in cannot capture. Each call starts from a
// new full task, and no change leaks into another case.
domain::Task taskWith(void (*change)(domain::Task&)) {
    domain::Task task = domain::testing::fullTask();
    change(task);
    return task;
}

// The changed task still has to be one that the serializer accepts, since its result is unwrapped
// without a check.
FirestoreMap bodyOf(const domain::Task& task) {
    return firestore::serializeTaskDocument(task, documentTime(1), documentTime(2), 3).value();
}

// A stored task converts as the document it was received as maps: the same snapshot, the same
// bytes of every text the projection keeps, and the same placement.
TEST(InitialSyncDocumentMapperTest, ConvertsAStoredTaskAsItsReceivedDocument) {
    struct Case {
        const char* name;
        FirestoreMap body;
        // True unless a case says otherwise: the last three but one expect no task on either path,
        // and they still have to agree on the rest.
        bool active = true;
    };
    const Case cases[] = {
        {"every field", taskBody()},
        {"only the required fields", bodyOf(domain::testing::minimalTask())},
        {"texts with escapes and other scripts", bodyOf(taskWith([](domain::Task& task) {
             // Quotes and a tab need escaping in the payload, and the other letters take two and
             // three bytes each. A hex escape takes in every hex digit after it, so a letter from
             // a to f must not follow one directly.
             task.title = domain::TaskTitle{"Say \"hi\"\tto \xC3\xA9t\xC3\xA9 \xE6\x97\xA5"};
             // A line break, a backslash and a control character: each has to be escaped on the
             // way into the payload and come back as the same single byte.
             task.note = domain::TaskNote{"line\nnext \\ \x01"};
             // The letter and its accent are two characters here. They must not be joined into one
             // on either path, or the bytes would differ.
             task.subtasks.front().text = domain::SubtaskText{"e\xCC\x81"};
         }))},
        {"open with a due and no rule", bodyOf(taskWith([](domain::Task& task) {
             // Completion and recurrence are cleared together with the dates that belong to them,
             // which leaves an open task that still has its due.
             task.status = domain::TaskStatus::open;
             task.completedAt.reset();
             task.recurrenceEditedAt.reset();
             task.recurrence.reset();
             task.recurrenceDue.reset();
         }))},
        {"several subtasks and reminders", bodyOf(taskWith([](domain::Task& task) {
             // A second element in each list shows that both paths read past the first and keep
             // the order.
             task.subtasks.push_back({.completed = false,
                                      .id = domain::SubtaskId{"s-2"},
                                      .orderKey = domain::OrderKey{"O~t"},
                                      .text = domain::SubtaskText{"next"},
                                      .textReadingJa = domain::CanonicalText{"つぎ"}});
             task.reminders.push_back(domain::testing::reminder("r2", 60));
         }))},
        {"tombstone", taskTombstoneBody(), false},
        {"marked deleted", recordStateOnly("DELETED"), false},
        {"unreadable", bodyWithout(taskBody(), "title"), false},
        {"a key the task does not have",
         [] {
             // A key unknown to the task does not make it unreadable: the case expects an active
             // task on both paths.
             FirestoreMap body = taskBody();
             body.set("unknown", FirestoreValue{"x"});
             return body;
         }()},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.name);
        const auto snapshot = receivedDocument("workspaces/w-1/tasks/t-1", "t-1", each.body);
        const auto input =
            toCollectionInput(kWorkspace, SyncCollection::tasks, snapshot, kReceivedAt);
        const auto record = local_db::rawDocumentRecord(input.raw());

        const auto rebuilt = rebuildProjectionFromRawDocument(record);

        EXPECT_EQ(rebuilt.value, collectionConversion(input));
        EXPECT_EQ(rebuilt.placement, handedPlacement(input));
        // A task row says nothing about the usage or limits of its workspace, so the rebuilding
        // must leave them out instead of giving empty ones.
        EXPECT_FALSE(rebuilt.workspaceFigures.has_value());
        // These pointers lead into input and rebuilt and are valid while those two live. They are
        // null when there is no active task.
        const auto* received = local_db::activeEntity(
            std::get<local_db::LocalTaskDocumentInput>(input.value).conversion);
        const auto* stored =
            local_db::activeEntity(std::get<LocalDeletableSnapshot<domain::Task>>(rebuilt.value));
        // Both checks are assertions because the code below follows the pointers: a mismatch has
        // to end the test before a null one is used.
        ASSERT_EQ(received != nullptr, each.active);
        ASSERT_EQ(stored != nullptr, each.active);
        if (each.active) {
            // Compares the plain strings, which pins the texts byte by byte in addition to the
            // comparison of the whole conversion above.
            EXPECT_EQ(stored->title.value, received->title.value);
            EXPECT_EQ(stored->note.has_value(), received->note.has_value());
            if (stored->note) {
                EXPECT_EQ(stored->note->value, received->note->value);
            }
            // The sizes have to match before the loop, which uses one index for both lists.
            ASSERT_EQ(stored->subtasks.size(), received->subtasks.size());
            for (std::size_t index = 0; index < stored->subtasks.size(); ++index) {
                EXPECT_EQ(stored->subtasks[index].text.value, received->subtasks[index].text.value);
            }
        }
    }
}

TEST(InitialSyncDocumentMapperTest, MakesUpATombstoneWithoutAConfigurationDocument) {
    // With no document to read, the row is made up from the arguments: the user gives the
    // identifier and the path, and 42 is passed through as the time of receipt. The time of update
    // is zero because no server time exists.
    const auto input = toUserConfigSnapshotInput(std::nullopt, domain::UserId{"u1"}, 42);

    EXPECT_EQ(input, (local_db::ApplyLocalUserConfigSnapshotInput{
                         .conversion = {LocalSnapshotDeleted{}},
                         .raw = {.documentId = "u1",
                                 .documentPath = "userConfigs/u1",
                                 .entityKind = local_db::LocalUserConfigEntityKind::userConfig,
                                 .receivedAtMilliseconds = 42,
                                 .recordState = LocalSyncRecordState::deleted,
                                 .taggedPayload = R"({"type":"map","value":[]})",
                                 .updatedAt = {.nanoseconds = 0, .seconds = 0},
                                 .workspaceId = std::nullopt}}));
    // Ties the literal above to the encoder: the made-up payload has to be exactly what an empty
    // map encodes to, or the row would not match one written from a real empty document.
    EXPECT_EQ(firestore::encodeFirestoreRawDocument(FirestoreMap{}), input.raw.taggedPayload.value);
}

TEST(InitialSyncDocumentMapperTest, MapsAConfigurationDocumentAsActiveOrFailed) {
    const firestore::UserConfig config = firestore::testing::fullUserConfig();
    const FirestoreMap body =
        firestore::serializeUserConfigDocument(config, documentTime(1), documentTime(2)).value();
    struct Case {
        const char* name;
        FirestoreMap body;
        LocalDeletableSnapshot<firestore::UserConfig> conversion;
    };
    // A mark of DELETED is no deletion for a configuration, unlike for a list or a task. The body
    // simply fails at its first missing field, and the row stays active; deletion is expressed by
    // having no document, as in the test above.
    const Case cases[] = {
        {"parses", body, {LocalSnapshotActive<firestore::UserConfig>{config}}},
        {"fails",
         bodyWithout(body, "completedTaskVisibility"),
         {LocalSnapshotFailed{"INVALID_FIRESTORE_DOCUMENT:completedTaskVisibility"}}},
        {"marked deleted",
         recordStateOnly("DELETED"),
         {LocalSnapshotFailed{"INVALID_FIRESTORE_DOCUMENT:completedTaskVisibility"}}},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.name);
        const auto snapshot = receivedDocument("userConfigs/user-1", "user-1", each.body);

        const auto input = toUserConfigSnapshotInput(snapshot, config.userId, kReceivedAt);

        EXPECT_EQ(input.conversion, each.conversion);
        // One expected row for the three cases, since neither the failed parse nor the mark
        // changes what is stored.
        EXPECT_EQ(input.raw, (local_db::LocalUserConfigRawDocumentInput{
                                 .documentId = "user-1",
                                 .documentPath = "userConfigs/user-1",
                                 .entityKind = local_db::LocalUserConfigEntityKind::userConfig,
                                 .receivedAtMilliseconds = kReceivedAt,
                                 .recordState = LocalSyncRecordState::active,
                                 .taggedPayload = snapshot.taggedPayload,
                                 .updatedAt = {.nanoseconds = 7, .seconds = 1700000300},
                                 .workspaceId = std::nullopt}));
    }
}

// The record state is active whatever the body says, so a tombstone passed in here shows that the
// rebuilding goes by the payload and not by that column. The kind and the body are not matched
// against each other; the caller has to pair them.
local_db::LocalRawDocumentRecord storedRow(LocalSyncEntityKind kind, const FirestoreMap& body,
                                           std::string id,
                                           std::optional<domain::CanonicalText> workspaceId) {
    return {.documentId = std::move(id),
            .documentPath = "stored/path",
            .entityKind = kind,
            .receivedAtMilliseconds = kReceivedAt,
            .recordState = LocalSyncRecordState::active,
            .taggedPayload = firestore::encodeFirestoreRawDocument(body).value(),
            .updatedAtNanoseconds = 9,
            .updatedAtSeconds = 1700000400,
            .workspaceId = std::move(workspaceId)};
}

// Spoils one column of an otherwise good row, so that the expected failure can have no other
// cause. It works on a copy, with a function pointer that allows no captures.
local_db::LocalRawDocumentRecord rowWithChange(local_db::LocalRawDocumentRecord record,
                                               void (*change)(local_db::LocalRawDocumentRecord&)) {
    change(record);
    return record;
}

TEST(InitialSyncDocumentMapperTest, RebuildsTheConversionOfAStoredRowInItsKind) {
    using enum LocalSyncEntityKind;
    // The failure of a row that cannot be used at all: its time, its payload or its workspace is
    // bad. A readable row whose body does not parse gives INVALID_FIRESTORE_DOCUMENT and a place
    // instead.
    const LocalSnapshotFailed unreadable{"INVALID_RAW_DOCUMENT"};
    const domain::CanonicalText inWorkspace{"w-1"};
    struct Case {
        const char* name;
        local_db::LocalRawDocumentRecord record;
        AnyConversion conversion;
    };
    // The bad times are the first values past their limits: 1000000000 ns follows 999999999, and
    // 9007199254740992 is 2^53, one past 2^53-1. A lone brace is no complete payload. A missing
    // and an empty workspace are refused alike for the kinds that live in one, while the user row
    // has none and converts. The workspace row is stored under the identifier other and still
    // becomes w-1, the workspace of its row.
    const Case cases[] = {
        {"user", storedRow(user, userBody(), "u1", std::nullopt),
         LocalSnapshot<domain::User>{LocalSnapshotActive<domain::User>{kUser}}},
        {"workspace under the row's workspace",
         storedRow(workspace, workspaceBody(), "other", inWorkspace),
         LocalSnapshot<domain::Workspace>{
             LocalSnapshotActive<domain::Workspace>{sampleWorkspace()}}},
        {"list tombstone stored as active",
         storedRow(list, listTombstoneBody(), "l-1", inWorkspace),
         LocalDeletableSnapshot<domain::List>{LocalSnapshotDeleted{}}},
        {"task", storedRow(task, taskBody(), "t-1", inWorkspace),
         LocalDeletableSnapshot<domain::Task>{
             LocalSnapshotActive<domain::Task>{domain::testing::fullTask()}}},
        {"task tombstone stored as active",
         storedRow(task, taskTombstoneBody(), "t-1", inWorkspace),
         LocalDeletableSnapshot<domain::Task>{LocalSnapshotDeleted{}}},
        {"comments of an empty task id", storedRow(comments, commentsBody(), "", inWorkspace),
         LocalSnapshot<domain::TaskComments>{LocalSnapshotFailed{"INVALID_FIRESTORE_DOCUMENT:$"}}},
        {"comments failing to parse",
         storedRow(comments, recordStateOnly("DELETED"), "t-1", inWorkspace),
         LocalSnapshot<domain::TaskComments>{
             LocalSnapshotFailed{"INVALID_FIRESTORE_DOCUMENT:recordState"}}},
        {"nanoseconds beyond a second",
         rowWithChange(storedRow(task, taskBody(), "t-1", inWorkspace),
                       [](auto& row) { row.updatedAtNanoseconds = 1000000000; }),
         LocalDeletableSnapshot<domain::Task>{unreadable}},
        {"seconds beyond 2^53-1",
         rowWithChange(storedRow(workspace, workspaceBody(), "w-1", inWorkspace),
                       [](auto& row) { row.updatedAtSeconds = 9007199254740992; }),
         LocalSnapshot<domain::Workspace>{unreadable}},
        {"undecodable payload",
         rowWithChange(storedRow(user, userBody(), "u1", std::nullopt),
                       [](auto& row) { row.taggedPayload = "{"; }),
         LocalSnapshot<domain::User>{unreadable}},
        {"no workspace", storedRow(list, listBody(), "l-1", std::nullopt),
         LocalDeletableSnapshot<domain::List>{unreadable}},
        {"task without a workspace", storedRow(task, taskBody(), "t-1", std::nullopt),
         LocalDeletableSnapshot<domain::Task>{unreadable}},
        {"task in an empty workspace",
         storedRow(task, taskBody(), "t-1", domain::CanonicalText{""}),
         LocalDeletableSnapshot<domain::Task>{unreadable}},
        {"undecodable task payload",
         rowWithChange(storedRow(task, taskBody(), "t-1", inWorkspace),
                       [](auto& row) { row.taggedPayload = "{"; }),
         LocalDeletableSnapshot<domain::Task>{unreadable}},
        {"empty workspace", storedRow(comments, commentsBody(), "t-1", domain::CanonicalText{""}),
         LocalSnapshot<domain::TaskComments>{unreadable}},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.name);

        const auto conversion = rebuildProjectionFromRawDocument(each.record);

        // Compares the variant as a whole, so even a failed row has to come back as the snapshot
        // type of its own kind and not as a bare failure.
        EXPECT_EQ(conversion.value, each.conversion);
        EXPECT_EQ(conversion.entityKind(), each.record.entityKind);
    }
}

}  // namespace
}  // namespace quorla::app_logic
