// How a sync store takes the user and workspace documents and resets a workspace, as a suite over
// a store factory: a test file includes it once and instantiates it with its store.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Domain/testing/WorkspaceFixtures.h"
#include "FirestoreContract/FirestoreRawDocument.h"
#include "LocalDBModel/Projection/WorkspaceProjectionConverter.h"
#include "LocalDBModel/SyncStore/LocalInitialSyncRepository.h"
#include "LocalDBModel/testing/Outbox/OutboxRowBuilders.h"
#include "LocalDBModel/testing/SyncStore/SyncStoreSuite.h"

namespace quorla::local_db::testing::snapshot_writes {

// Builds user and workspace snapshots, applies them through repository_ and checks the rows,
// queues, cursors and reports they leave in store_. An input pairs a conversion, which carries the
// decoded document or its failure, with the raw form to be stored beside it. User snapshots decide
// which workspaces remain accessible, workspace snapshots bring the eviction ledger and the
// figures, and a reset clears one workspace. The tests write this workspace's id as the literal
// "w" in paths, keys and rows too, so these have to change together.
inline const domain::WorkspaceId kSnapshotWorkspace{"w"};

// The payload is an empty map, as these tests take the content from the conversion and not from
// the raw form. A user document belongs to no workspace and passes nullopt for it.
inline LocalSyncRawDocumentInput rawOf(LocalSyncEntityKind kind, const char* documentId,
                                       const char* documentPath,
                                       std::optional<domain::WorkspaceId> workspaceId) {
    return LocalSyncRawDocumentInput{
        .documentId = documentId,
        .documentPath = documentPath,
        .entityKind = kind,
        .receivedAtMilliseconds = 700,
        .recordState = LocalSyncRecordState::active,
        .taggedPayload = firestore::encodeFirestoreRawDocument(firestore::FirestoreMap{}).value(),
        .updatedAt = {},
        .workspaceId = std::move(workspaceId)};
}

// The list is the user's complete set of workspaces, not a change to it; whatever was stored
// earlier and is missing here counts as lost.
inline ApplyLocalUserSnapshotInput userSnapshot(std::vector<const char*> workspaceIds) {
    domain::User user{
        .id = domain::UserId{"u"}, .personalWorkspaceId = std::nullopt, .workspaceIds = {}};
    for (const char* id : workspaceIds) {
        user.workspaceIds.push_back(domain::WorkspaceId{id});
    }
    return {.conversion = {LocalSnapshotActive<domain::User>{user}},
            .raw = rawOf(LocalSyncEntityKind::user, "u", "users/u", std::nullopt)};
}

// Order key and version are fixed, so a row built again with the same arguments equals the stored
// one.
inline ListProjectionRecord listRow(const char* id, const char* workspaceId,
                                    const char* name = "L") {
    return {.id = id,
            .name = name,
            .orderKey = "M",
            .projectionVersion = 1,
            .workspaceId = workspaceId};
}

// Gives these tests their own suite name for the including file to instantiate.
class SnapshotWritesSuite : public SyncStoreSuite {};

TEST_P(SnapshotWritesSuite, AUserSnapshotClearsLostWorkspacesAndQueuesTheirCleanUp) {
    ASSERT_TRUE(repository_.applyUserSnapshot(userSnapshot({"a", "b", "c"})));
    // The state is read back and extended, not built anew, so that the access rows from the first
    // snapshot are still there for the second to compare with.
    SyncStoreState state = store_->state();
    state.lists = {listRow("l1", "a"), listRow("l2", "b"), listRow("l3", "c")};
    store_->setState(state);

    // Of a, b and c only b remains, so a and c are lost: their lists go, and a clean-up is queued
    // for each under the user's id.
    const auto removed = repository_.applyUserSnapshot(userSnapshot({"b"}));

    ASSERT_TRUE(removed);
    EXPECT_EQ(removed->removedWorkspaceIds,
              (std::vector{domain::WorkspaceId{"a"}, domain::WorkspaceId{"c"}}));
    const SyncStoreState after = store_->state();
    EXPECT_EQ(after.lists, std::vector{listRow("l2", "b")});
    EXPECT_EQ(after.pendingWorkspaceArtifactCleanups,
              (std::set<std::pair<std::string, std::string>>{{"u", "a"}, {"u", "c"}}));
    EXPECT_EQ(after.userWorkspaceAccess.size(), 1U);

    // Regaining a takes its clean-up off the queue, since the workspace is in use again. c is
    // still missing, so its entry stays.
    const auto regained = repository_.applyUserSnapshot(userSnapshot({"a", "b"}));

    ASSERT_TRUE(regained);
    EXPECT_TRUE(regained->removedWorkspaceIds.empty());
    EXPECT_EQ(store_->state().pendingWorkspaceArtifactCleanups,
              (std::set<std::pair<std::string, std::string>>{{"u", "c"}}));
}

TEST_P(SnapshotWritesSuite, AFailedUserSnapshotStoresItsFailureAndRemovesNothing) {
    ASSERT_TRUE(repository_.applyUserSnapshot(userSnapshot({"a"})));
    const SyncStoreState before = store_->state();
    // The workspace list is empty, but the conversion is then replaced by a failure. A failure
    // says nothing about access, so workspace a must not be taken for lost.
    ApplyLocalUserSnapshotInput failed = userSnapshot({});
    failed.conversion = {LocalSnapshotFailed{.errorCode = "INVALID_FIRESTORE_DOCUMENT:uid"}};

    const auto result = repository_.applyUserSnapshot(failed);

    ASSERT_TRUE(result);
    EXPECT_TRUE(result->removedWorkspaceIds.empty());
    // Built from the state before, with one raw document and one failure added. Comparing whole
    // states shows that nothing else moved.
    SyncStoreState expected = before;
    expected.rawDocuments["users/u"] = rawDocumentRecord(failed.raw);
    expected.syncFailures["users/u"] =
        syncFailureRecord(failed.raw, domain::CanonicalText{"INVALID_FIRESTORE_DOCUMENT:uid"});
    EXPECT_EQ(store_->state(), expected);
}

// A stored access row naming no workspace does not read: the snapshot reports it and goes on, and
// the user's new rows replace the user's old ones.
TEST_P(SnapshotWritesSuite, AnInvalidStoredAccessRowIsReportedAndTheUserSnapshotGoesOn) {
    SyncStoreState state;
    state.userWorkspaceAccess = {{.projectionVersion = 1, .userId = "u", .workspaceId = ""}};
    store_->setState(state);

    const auto applied = repository_.applyUserSnapshot(userSnapshot({"a"}));

    ASSERT_TRUE(applied.has_value());
    // The row without a workspace id is not counted as a lost workspace, though it disappears with
    // the user's other old rows.
    EXPECT_TRUE(applied->removedWorkspaceIds.empty());
    EXPECT_EQ(store_->state().userWorkspaceAccess,
              (std::vector<UserWorkspaceAccessRecord>{
                  {.projectionVersion = 1, .userId = "u", .workspaceId = "a"}}));
    EXPECT_EQ(store_->unreadableRows(),
              (std::vector<LocalUnreadableRow>{{.table = "user_workspace_access",
                                                .key = "user_id 'u', workspace_id ''",
                                                .reason = "EMPTY_ENTITY_ID"}}));
}

// The id of the attachment named by `tag` (letters and digits), as the identifier rule accepts it.
inline domain::AttachmentId attachmentIdOf(const std::string& tag) {
    // Pads the tag to 22 characters, so "a6" is followed by twenty times 'A'. A longer tag would
    // wrap the unsigned length and throw, and a tag that itself ends in 'A' could give the same id
    // as a shorter one.
    return domain::AttachmentId{tag + std::string(22 - tag.size(), 'A')};
}

inline LocalAttachmentCacheEvictionRecord eviction(const std::string& tag,
                                                   std::int64_t generation) {
    return {AttachmentCacheEviction{.attachmentId = attachmentIdOf(tag),
                                    .generation = generation,
                                    .workspaceId = kSnapshotWorkspace}};
}

// One such record covers the whole workspace, which is why the cases below expect it in place of
// single evictions and not beside them.
inline LocalAttachmentCacheEvictionRecord workspaceReconcile(std::int64_t generation) {
    return {WorkspaceCacheReconcile{.generation = generation, .workspaceId = kSnapshotWorkspace}};
}

inline sync::AttachmentCacheEvictionLedger ledgerOf(std::int64_t compacted,
                                                    std::vector<std::int64_t> generations,
                                                    std::int64_t generation) {
    sync::AttachmentCacheEvictionLedger ledger{
        .compactedThroughGeneration = compacted, .events = {}, .generation = generation};
    for (const std::int64_t each : generations) {
        // The id follows from the generation: event 6 is for "a6", which the expected queues spell
        // out. Gaps between generations pass unchecked, as one case needs them.
        ledger.events.push_back(
            {.attachmentId = attachmentIdOf("a" + std::to_string(each)), .generation = each});
    }
    return ledger;
}

// nullopt stands for a document without a ledger, which is not the same as a ledger with no
// events.
inline ApplyLocalWorkspaceSnapshotInput workspaceSnapshot(
    std::optional<sync::AttachmentCacheEvictionLedger> ledger) {
    return {.attachmentCacheEvictionLedger = std::move(ledger),
            .conversion = {LocalSnapshotActive<domain::Workspace>{domain::testing::workspaceOf(
                domain::WorkspaceKind::shared,
                {domain::testing::membershipOf("owner", domain::MembershipRole::owner)})}},
            .raw = rawOf(LocalSyncEntityKind::workspace, "w", "workspaces/w", kSnapshotWorkspace)};
}

TEST_P(SnapshotWritesSuite, TheLedgerQueuesContiguousEvictionsOrReconcilesTheWorkspace) {
    // Generations 1 to 95, each with an attachment of its own, bring the queue close to its limit
    // of one hundred.
    std::vector<LocalAttachmentCacheEvictionRecord> ninetyFive;
    for (int generation = 1; generation <= 95; ++generation) {
        ninetyFive.push_back(eviction("q" + std::to_string(generation), generation));
    }
    struct Case {
        const char* name;
        // The last generation already taken over; none means that the workspace has had no
        // snapshot with a cursor yet.
        std::optional<std::int64_t> cursor;
        std::vector<LocalAttachmentCacheEvictionRecord> queued;
        std::optional<sync::AttachmentCacheEvictionLedger> ledger;
        // When this is false, the two fields after it are not looked at, because the whole state
        // must stay as it was.
        bool succeeds;
        std::vector<LocalAttachmentCacheEvictionRecord> queuedAfter;
        std::optional<std::int64_t> cursorAfter;
    };
    // With the cursor at 5, events 6, 7 and 8 are queued one by one and the cursor moves to 8; if
    // 7 is missing, the snapshot fails. One reconcile replaces the queue where single events no
    // longer suffice: without a cursor, when compaction reached 6 and so passed cursor 5, when it
    // reached 3 and so covers the eviction queued at 3, when a reconcile is already waiting, or
    // when 95 queued and 6 new ones make 101. With the cursor at 8, event 8 is not queued again.
    const std::vector<Case> cases{
        {"first snapshot",
         std::nullopt,
         {eviction("x", 2)},
         ledgerOf(0, {1, 2, 3}, 3),
         true,
         {workspaceReconcile(3)},
         3},
        {"first snapshot without ledger",
         std::nullopt,
         {},
         std::nullopt,
         true,
         {workspaceReconcile(0)},
         0},
        {"contiguous new events",
         5,
         {},
         ledgerOf(0, {6, 7, 8}, 8),
         true,
         {eviction("a6", 6), eviction("a7", 7), eviction("a8", 8)},
         8},
        {"a skipped generation", 5, {}, ledgerOf(0, {6, 8}, 8), false, {}, 5},
        {"compacted beyond the cursor",
         5,
         {eviction("x", 4)},
         ledgerOf(6, {7, 8}, 8),
         true,
         {workspaceReconcile(8)},
         8},
        {"compacted up to the first queued",
         5,
         {eviction("x", 3)},
         ledgerOf(3, {4, 5, 6, 7, 8}, 8),
         true,
         {workspaceReconcile(8)},
         8},
        {"a queued reconcile",
         5,
         {workspaceReconcile(5)},
         ledgerOf(0, {6}, 6),
         true,
         {workspaceReconcile(6)},
         6},
        {"cursor at the ledger",
         8,
         {eviction("x", 8)},
         ledgerOf(0, {8}, 8),
         true,
         {eviction("x", 8)},
         8},
        {"more than a hundred queued",
         95,
         ninetyFive,
         ledgerOf(0, {96, 97, 98, 99, 100, 101}, 101),
         true,
         {workspaceReconcile(101)},
         101},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.name);
        SyncStoreState state;
        // A first snapshot is set up by leaving the cursor row out; a cursor of 0 would be a
        // different case.
        if (each.cursor) {
            state.attachmentCacheEvictionCursors["w"] = {.generation = *each.cursor,
                                                         .workspaceId = kSnapshotWorkspace};
        }
        state.pendingAttachmentCacheEvictions = each.queued;
        store_->setState(state);

        const auto result = repository_.applyWorkspaceSnapshot(workspaceSnapshot(each.ledger));

        EXPECT_EQ(result.has_value(), each.succeeds);
        const SyncStoreState after = store_->state();
        if (!each.succeeds) {
            // The write is all or nothing: not even the raw document of the refused snapshot is
            // kept.
            EXPECT_EQ(after, state);
            continue;
        }
        EXPECT_EQ(after.pendingAttachmentCacheEvictions, each.queuedAfter);
        ASSERT_TRUE(after.attachmentCacheEvictionCursors.contains("w"));
        // The cursor must move together with the queue. If it lagged behind, the next snapshot
        // would queue the same events again; if it ran ahead, events would be missed.
        EXPECT_EQ(after.attachmentCacheEvictionCursors.at("w").generation, each.cursorAfter);
        EXPECT_EQ(after.workspaces.size(), 1U);
    }
}

TEST_P(SnapshotWritesSuite, AWorkspaceSnapshotFailsWhenItsRawFormNamesAnotherWorkspace) {
    ApplyLocalWorkspaceSnapshotInput input = workspaceSnapshot(std::nullopt);
    input.raw.workspaceId = domain::WorkspaceId{"other"};

    EXPECT_EQ(repository_.applyWorkspaceSnapshot(input), std::unexpected(LocalSyncWriteError{}));
    // The mismatch is refused before anything is kept, so the store is as empty as at the start.
    EXPECT_EQ(store_->state(), SyncStoreState{});
}

TEST_P(SnapshotWritesSuite, AFailedWorkspaceSnapshotTouchesNeitherLedgerNorRows) {
    ApplyLocalWorkspaceSnapshotInput input = workspaceSnapshot(ledgerOf(0, {1}, 1));
    // The ledger is still in the input, yet must be ignored. Were the cursor moved to 1 now, a
    // later good snapshot would take event 1 for one already handled.
    input.conversion = {LocalSnapshotFailed{.errorCode = "INVALID_FIRESTORE_DOCUMENT:kind"}};

    ASSERT_TRUE(repository_.applyWorkspaceSnapshot(input));

    const SyncStoreState after = store_->state();
    // The raw document and the failure are kept, so the call succeeds although the conversion did
    // not.
    EXPECT_EQ(after.rawDocuments.size(), 1U);
    EXPECT_EQ(after.syncFailures.size(), 1U);
    EXPECT_TRUE(after.attachmentCacheEvictionCursors.empty());
    EXPECT_TRUE(after.workspaces.empty());
}

TEST_P(SnapshotWritesSuite, AWorkspaceSnapshotKeepsItsPublishedFiguresWithTheWorkspace) {
    const auto figuresOf = [](std::int64_t bytes, std::optional<std::int64_t> storage) {
        LocalWorkspaceFigures figures{.attachmentBytesUsed = bytes, .limits = {}};
        // No number means an explicit "unlimited", which is stored as a value; it differs from a
        // limit that is absent, as in the last figures of the loop.
        figures.limits.values.emplace("workspaceAttachmentStorageLimitBytes",
                                      storage ? domain::WorkspaceLimitValue::finite(*storage)
                                              : domain::WorkspaceLimitValue::unlimited());
        return figures;
    };
    // Reads through the same observation that callers use, each time anew. A failed read gives
    // nullopt, which equals no figures and so fails the comparison.
    const auto storedFigures = [&]() -> std::optional<LocalWorkspaceFigures> {
        const auto read = repository_.observeWorkspaceAttachments(kSnapshotWorkspace).reader();
        return read ? std::optional(read->figures) : std::nullopt;
    };
    LocalWorkspaceFigures withUsage = figuresOf(4096, 1 << 20);
    withUsage.aiExtractionUsage = domain::WorkspaceAIExtractionUsage{
        .month = "2026-01", .textMonthlyCount = 3, .imageMonthlyCount = 0};
    // The order matters, as each snapshot must replace the figures before it. The third has no
    // usage after one that had it, and the last has no limits after one that had one, so merging
    // old and new would show.
    for (const auto& figures : {figuresOf(2048, 1 << 20), withUsage, figuresOf(0, std::nullopt),
                                LocalWorkspaceFigures{}}) {
        SCOPED_TRACE(figures.attachmentBytesUsed);
        ApplyLocalWorkspaceSnapshotInput input = workspaceSnapshot(std::nullopt);
        input.figures = figures;
        ASSERT_TRUE(repository_.applyWorkspaceSnapshot(input));
        EXPECT_EQ(storedFigures(), figures);
    }
}

// A stored usage that does not read is reported and counts as none; the limits beside it stand.
TEST_P(SnapshotWritesSuite, AnUnreadableStoredUsageIsReportedAndTheLimitsStillRead) {
    ApplyLocalWorkspaceSnapshotInput input = workspaceSnapshot(std::nullopt);
    input.figures.attachmentBytesUsed = 5;
    input.figures.limits.values.emplace("aiTextMonthlyCount",
                                        domain::WorkspaceLimitValue::finite(30));
    ASSERT_TRUE(repository_.applyWorkspaceSnapshot(input));
    SyncStoreState state = store_->state();
    ASSERT_EQ(state.workspaces.size(), 1U);
    // This is valid JSON, but the month is a number where the usage holds text such as "2026-01".
    // It is put in directly, past the snapshot that would have written a proper form.
    state.workspaces.front().aiExtractionUsageJson = domain::CanonicalText{R"({"month":3})"};
    store_->setState(state);

    const auto read = repository_.observeWorkspaceAttachments(kSnapshotWorkspace).reader();

    ASSERT_TRUE(read.has_value());
    // The input never had a usage, so equality means that the broken one reads as none, while the
    // 5 bytes and the limit of 30 are unharmed.
    EXPECT_EQ(read->figures, input.figures);
    ASSERT_EQ(store_->unreadableRows().size(), 1U);
    EXPECT_EQ(store_->unreadableRows().front().table, "workspaces");
    // Only the start is fixed, since it names the column; the rest is detail and is printed if the
    // check fails.
    EXPECT_TRUE(store_->unreadableRows().front().reason.starts_with("aiExtractionUsage: "))
        << store_->unreadableRows().front().reason;
}

// Without neighbours on either side, the provisional key "P" is the order key the list should show
// until the server gives it another.
inline sync::ListMutation createList(const char* operationId, const char* listId) {
    return testing::listMutation(
        operationId, listId,
        {sync::CreateListCommand{.name = domain::ListName{"Offline"},
                                 .nextListId = std::nullopt,
                                 .previousListId = std::nullopt,
                                 .provisionalOrderKey = domain::OrderKey{"P"}}},
        "w");
}

TEST_P(SnapshotWritesSuite, AResetKeepsOnlyListsCreatedOfflineThatAreStillPending) {
    SyncStoreState state;
    // One list in the workspace to be reset and one in another, to show that the reset keeps to
    // its own.
    state.lists = {listRow("server", "w"), listRow("elsewhere", "w2")};
    TaskProjectionRecord task;
    task.id = "t";
    task.workspaceId = "w";
    state.tasks = {task};
    // Two cursors for w in different collections and one for w2; only the last may remain, which
    // is the single cursor counted below.
    state.syncCursors[{"w", sync::SyncCollection::lists}] = {};
    state.syncCursors[{"w", sync::SyncCollection::comments}] = {};
    state.syncCursors[{"w2", sync::SyncCollection::lists}] = {};
    // The creation of this list is still in the outbox, but the list is already confirmed as
    // deleted, so the reset must not bring it back.
    state.confirmedDeletions["workspaces/w/lists/confirmed"] = {
        .documentPath = "workspaces/w/lists/confirmed",
        .entityKind = LocalSyncEntityKind::list,
        .workspaceId = "w",
        .mutationSequence = 2};
    LocalRawDocumentRecord tombstone = rawDocumentRecord(
        rawOf(LocalSyncEntityKind::list, "gone", "workspaces/w/lists/gone", kSnapshotWorkspace));
    // rawOf builds active records, so the deletion is set afterwards. It blocks the pending
    // creation of "gone" just as the confirmed deletion does for the other list.
    tombstone.recordState = LocalSyncRecordState::deleted;
    state.rawDocuments["workspaces/w/lists/gone"] = tombstone;
    // Of three pending creations only "offline" has nothing against it. Its rename follows as the
    // second operation and must be applied on top of the creation.
    state.listOutbox = {
        testing::listOutboxRow(createList("op-1", "offline"), 1),
        testing::listOutboxRow(
            testing::listMutation("op-2", "offline",
                                  {sync::RenameListCommand{.name = domain::ListName{"Renamed"}}},
                                  "w"),
            2),
        testing::listOutboxRow(createList("op-3", "confirmed"), 3),
        testing::listOutboxRow(createList("op-4", "gone"), 4),
    };
    store_->setState(state);

    ASSERT_TRUE(repository_.resetWorkspaceSync(kSnapshotWorkspace));

    const SyncStoreState after = store_->state();
    // The list is built again from the outbox: key "P" from the creation and name "Renamed" from
    // the later operation. The row "server" is gone, as it has no pending creation.
    EXPECT_EQ(after.lists,
              (std::vector{listRow("elsewhere", "w2"), ListProjectionRecord{.id = "offline",
                                                                            .name = "Renamed",
                                                                            .orderKey = "P",
                                                                            .projectionVersion = 1,
                                                                            .workspaceId = "w"}}));
    EXPECT_TRUE(after.tasks.empty());
    EXPECT_EQ(after.syncCursors.size(), 1U);
    // A reset drops projected rows and cursors, but not the raw documents or the pending
    // operations. Clearing the outbox would lose changes the user made offline.
    EXPECT_EQ(after.rawDocuments, state.rawDocuments);
    EXPECT_EQ(after.listOutbox, state.listOutbox);
}

}  // namespace quorla::local_db::testing::snapshot_writes
