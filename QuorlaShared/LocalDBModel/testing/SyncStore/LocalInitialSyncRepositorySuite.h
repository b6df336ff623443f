// How a sync store answers the repository's small operations and keeps its transactions and
// change callbacks, as a suite over a store factory: a test file includes it once and
// instantiates it with its store.
#pragma once

#include <gtest/gtest.h>

#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "Domain/testing/WorkspaceFixtures.h"
#include "FirestoreContract/FirestoreRawDocument.h"
#include "LocalDBModel/Projection/WorkspaceProjectionConverter.h"
#include "LocalDBModel/SyncStore/LocalInitialSyncRepository.h"
#include "LocalDBModel/testing/SyncStore/SyncStoreSuite.h"

namespace quorla::local_db::testing::initial_sync_repository {

// Adds nothing to the fixture; the type of its own gives these tests their own suite name, which a
// test file instantiates apart from other suites built on `SyncStoreSuite`. The tests prepare and
// inspect rows through `store_`, and act through `repository_` or `driver_`.
class LocalInitialSyncRepositorySuite : public SyncStoreSuite {};

// An eviction of the attachment named by `tag` (letters and digits), whose id the identifier
// rule accepts.
inline LocalAttachmentCacheEvictionRecord attachmentEviction(const std::string& tag,
                                                             std::int64_t generation) {
    // Pads the tag with `A` to 22 characters: "a1" is followed by 20 of them. Tags must not exceed
    // 22 characters, as the unsigned subtraction would wrap around and the string constructor
    // would throw. Different tags can still give one id if they differ only in trailing `A`s.
    return {AttachmentCacheEviction{
        .attachmentId = domain::AttachmentId{tag + std::string(22 - tag.size(), 'A')},
        .generation = generation,
        .workspaceId = domain::WorkspaceId{"w"}}};
}

// Three outcomes for one operation: the row is there and matches, the row is already gone, or its
// generation now belongs to another eviction. The first two succeed, so a caller may repeat a
// completion; the last must fail and leave the newer row alone.
TEST_P(LocalInitialSyncRepositorySuite, CompletingAnEvictionRemovesItOrFailsWhenReplaced) {
    SyncStoreState state;
    state.pendingAttachmentCacheEvictions = {attachmentEviction("a1", 1),
                                             attachmentEviction("a2", 2)};
    store_->setState(state);

    const auto completed =
        repository_.completePendingAttachmentCacheEviction(attachmentEviction("a1", 1));
    // The same eviction again: nothing of generation 1 is left, which counts as done.
    const auto alreadyGone =
        repository_.completePendingAttachmentCacheEviction(attachmentEviction("a1", 1));
    // Generation 2 is stored, but for "a2" and not "a9". Matching on the generation alone would
    // delete an eviction that was never carried out.
    const auto replaced =
        repository_.completePendingAttachmentCacheEviction(attachmentEviction("a9", 2));

    EXPECT_TRUE(completed.has_value());
    EXPECT_TRUE(alreadyGone.has_value());
    // An assertion that stops the test, because reading `error()` of a result that holds a value
    // is undefined behaviour.
    ASSERT_FALSE(replaced.has_value());
    EXPECT_EQ(replaced.error().code(), "LOCAL_SYNC_TRANSACTION_FAILED");
    EXPECT_EQ(store_->state().pendingAttachmentCacheEvictions,
              std::vector{attachmentEviction("a2", 2)});
}

// Completion is idempotent: the first pass removes the row, the second finds none and succeeds
// too. The second row has the same user and another workspace, so a delete by user alone would
// show up as a missing "w2".
TEST_P(LocalInitialSyncRepositorySuite, CompletingACleanupTwiceSucceedsBothTimes) {
    SyncStoreState state;
    state.pendingWorkspaceArtifactCleanups = {{"u", "w"}, {"u", "w2"}};
    store_->setState(state);

    for (int attempt = 0; attempt < 2; ++attempt) {
        EXPECT_TRUE(repository_
                        .completePendingWorkspaceArtifactCleanup(domain::UserId{"u"},
                                                                 domain::WorkspaceId{"w"})
                        .has_value());
    }

    EXPECT_EQ(repository_.readPendingWorkspaceArtifactCleanups(domain::UserId{"u"}),
              (std::vector<PendingWorkspaceArtifactCleanupRecord>{
                  {.userId = domain::UserId{"u"}, .workspaceId = domain::WorkspaceId{"w2"}}}));
}

// The action throws before the wrapped store is reached, so no rows need to be prepared. The
// repository must turn the exception into a returned error: the write gives the write error and
// the four reads give the read error, both equal to default-constructed ones, with no exception
// escaping to the caller.
TEST_P(LocalInitialSyncRepositorySuite, MapsEveryDriverFailureToTheFixedCodes) {
    driver_->failWith([] { throw std::runtime_error("disk gone"); });

    const auto write = repository_.completePendingWorkspaceArtifactCleanup(
        domain::UserId{"u"}, domain::WorkspaceId{"w"});
    const auto progress =
        repository_.readCollectionProgress(domain::WorkspaceId{"w"}, sync::SyncCollection::lists);
    const auto evictions =
        repository_.readPendingAttachmentCacheEvictions(domain::WorkspaceId{"w"});
    const auto evictionWorkspaces = repository_.readPendingAttachmentCacheEvictionWorkspaceIds();
    // This read goes through the stored workspace document, where a missing document gives an
    // empty list. A driver that throws must not be mistaken for that case.
    const auto members = repository_.readWorkspacePendingMembers(domain::WorkspaceId{"w"});

    EXPECT_EQ(write, std::unexpected(LocalSyncWriteError{}));
    EXPECT_EQ(progress, std::unexpected(LocalSyncReadError{}));
    EXPECT_EQ(evictions, std::unexpected(LocalSyncReadError{}));
    EXPECT_EQ(evictionWorkspaces, std::unexpected(LocalSyncReadError{}));
    EXPECT_EQ(members, std::unexpected(LocalSyncReadError{}));
}

TEST_P(LocalInitialSyncRepositorySuite, ReadsProgressAndEvictionsAsTheDriverGivesThem) {
    SyncStoreState state;
    // Stored with generation 2 ahead of generation 1, so that the read below shows whether the
    // store sorts or just returns rows as they were put in. The two entries also hold different
    // kinds of work, an attachment eviction and a workspace reconcile, which share one generation
    // order.
    state.pendingAttachmentCacheEvictions = {
        attachmentEviction("a2", 2),
        {WorkspaceCacheReconcile{.generation = 1, .workspaceId = domain::WorkspaceId{"w"}}}};
    // Only the tasks collection of "w" gets a cursor; the lists collection stays without one for
    // the first check below.
    state.syncCursors[{"w", sync::SyncCollection::tasks}] =
        SyncCursorRow{.position = StoredCursorPosition{.documentId = domain::CanonicalText{"t1"},
                                                       .initialSyncCompleted = true,
                                                       .updatedAtNanoseconds = 6,
                                                       .updatedAtSeconds = 5},
                      .rereadPending = true};
    store_->setState(state);

    // A collection without a cursor row reads as a default progress, not as an error.
    EXPECT_EQ(
        repository_.readCollectionProgress(domain::WorkspaceId{"w"}, sync::SyncCollection::lists),
        LocalSyncCollectionProgress{});
    // The stored position comes back as a cursor that also names its collection and workspace,
    // taken from the key of the row: seconds 5 and nanoseconds 6 become one instant, and both
    // flags are carried over.
    EXPECT_EQ(
        repository_.readCollectionProgress(domain::WorkspaceId{"w"}, sync::SyncCollection::tasks),
        (LocalSyncCollectionProgress{
            .cursor = sync::SyncCursor{.collection = sync::SyncCollection::tasks,
                                       .documentId = sync::SyncDocumentId{"t1"},
                                       .updatedAt = domain::Instant{.seconds = 5, .nanoseconds = 6},
                                       .workspaceId = domain::WorkspaceId{"w"}},
            .initialSyncCompleted = true,
            .rereadPending = true}));
    // Index 1 before index 0: generation 1 is expected first, although it was stored second.
    EXPECT_EQ(repository_.readPendingAttachmentCacheEvictions(domain::WorkspaceId{"w"}),
              (std::vector{state.pendingAttachmentCacheEvictions[1],
                           state.pendingAttachmentCacheEvictions[0]}));
    // Two pending rows belong to "w", yet the workspace is listed once.
    EXPECT_EQ(repository_.readPendingAttachmentCacheEvictionWorkspaceIds(),
              std::vector{domain::WorkspaceId{"w"}});
}

// Builds the raw document of workspace "w", varying only what the cases below need: payload and
// record state. The path must stay equal to the key under which the test stores the record,
// "workspaces/w".
inline LocalRawDocumentRecord workspaceDocument(std::string taggedPayload,
                                                LocalSyncRecordState state) {
    return LocalRawDocumentRecord{.documentId = "w",
                                  .documentPath = "workspaces/w",
                                  .entityKind = LocalSyncEntityKind::workspace,
                                  .receivedAtMilliseconds = 1,
                                  .recordState = state,
                                  .taggedPayload = domain::CanonicalText{std::move(taggedPayload)},
                                  .updatedAtNanoseconds = 0,
                                  .updatedAtSeconds = 1,
                                  .workspaceId = domain::CanonicalText{"w"}};
}

// The members are not rows of their own but are decoded from the raw workspace document at read
// time. A document that is missing, deleted or undecodable gives an empty list; only an id that
// cannot be used, or a failing driver, gives an error.
TEST_P(LocalInitialSyncRepositorySuite, ReadsPendingMembersOfTheStoredWorkspaceDocument) {
    using firestore::FirestoreMap;
    using firestore::FirestoreValue;
    const FirestoreMap member{
        {"displayName", FirestoreValue{std::string("Ann")}},
        {"joinedAt", FirestoreValue{firestore::FirestoreTimestampValue::create(100, 0).value()}}};
    // The members sit two maps deep, under `legacyMigration` and then `pendingMembers`. The key of
    // the innermost map, "k1", is what comes back as `memberKey`; it is not a field of the member
    // itself.
    const FirestoreMap body{
        {"legacyMigration",
         FirestoreValue{FirestoreMap{
             {"pendingMembers", FirestoreValue{FirestoreMap{{"k1", FirestoreValue{member}}}}}}}}};
    // Encoded with the real encoder, so the case with the active document passes through the same
    // tagged format that the reader decodes.
    const std::string payload = firestore::encodeFirestoreRawDocument(body).value();
    const std::vector<domain::WorkspacePendingMember> expected{
        {.memberKey = "k1", .displayName = "Ann", .joinedAt = domain::Instant{100, 0}}};
    struct Case {
        const char* name;
        std::optional<LocalRawDocumentRecord> stored;
        std::vector<domain::WorkspacePendingMember> members;
    };
    // Each empty case differs from the first in one respect only. The tombstone keeps the valid
    // payload, so the record state alone must hide its member; the undecodable document is active,
    // so the payload alone must explain its empty result.
    const std::vector<Case> cases{
        {"active document", workspaceDocument(payload, LocalSyncRecordState::active), expected},
        {"no document", std::nullopt, {}},
        {"tombstone", workspaceDocument(payload, LocalSyncRecordState::deleted), {}},
        {"undecodable payload", workspaceDocument("not tagged", LocalSyncRecordState::active), {}},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.name);
        SyncStoreState state;
        if (each.stored) {
            state.rawDocuments.emplace("workspaces/w", *each.stored);
        }
        // Replaces the whole state on each pass. The case without a document relies on that: the
        // document of the case before it must be gone.
        store_->setState(state);

        EXPECT_EQ(repository_.readWorkspacePendingMembers(domain::WorkspaceId{"w"}), each.members);
    }
    // The slash would add a segment to the document path built from the id, so the read must fail
    // and not report that there are no pending members.
    EXPECT_EQ(repository_.readWorkspacePendingMembers(domain::WorkspaceId{"a/b"}),
              std::unexpected(LocalSyncReadError{}));
}

// The domain objects are turned into rows by the converter, stored, and must be read back equal.
// Then one table at a time is emptied: a missing user or workspace row must fail the whole read,
// since a shorter list would look like a user who belongs to fewer workspaces.
TEST_P(LocalInitialSyncRepositorySuite, ReadsWorkspacesInTheUsersOrderAndFailsOnMissingRows) {
    const domain::User user{.id = domain::UserId{"owner"},
                            .personalWorkspaceId = std::nullopt,
                            .workspaceIds = {domain::WorkspaceId{"w"}}};
    // Membership rows come back by user id, so the members are given in that order.
    const domain::Workspace workspace = domain::testing::workspaceOf(
        domain::WorkspaceKind::shared,
        {domain::testing::membershipOf("m0", domain::MembershipRole::member),
         domain::testing::membershipOf("owner", domain::MembershipRole::owner)});
    const ProjectionVersion version{.rawValue = 1};
    const UserProjection userRows = ProjectionConverter::toUserProjection(user, version);
    const WorkspaceProjection workspaceRows =
        ProjectionConverter::toWorkspaceProjection(workspace, version);
    SyncStoreState complete;
    complete.users = {userRows.user};
    complete.userWorkspaceAccess = userRows.workspaceAccess;
    complete.workspaces = {workspaceRows.workspace};
    complete.memberships = workspaceRows.memberships;
    SyncStoreState withoutUser = complete;
    withoutUser.users.clear();
    // The access and membership rows of "w" stay behind, so the user still points at a workspace
    // whose own row is gone.
    SyncStoreState withoutWorkspace = complete;
    withoutWorkspace.workspaces.clear();

    store_->setState(complete);
    EXPECT_EQ(repository_.readWorkspaces(domain::UserId{"owner"}), std::vector{workspace});
    for (const auto& state : {withoutUser, withoutWorkspace}) {
        store_->setState(state);
        EXPECT_EQ(repository_.readWorkspaces(domain::UserId{"owner"}),
                  std::unexpected(LocalSyncReadError{}));
    }
}

// Three transactions in turn: one that raises after a write, one that writes and commits, and an
// empty one after unsubscribing. State, commit count and callback count are compared only at the
// end, so each of them has to account for all three.
TEST_P(LocalInitialSyncRepositorySuite, KeepsTheStateWhenATransactionBodyRaises) {
    LocalInitialSyncDriver& driver = *driver_;
    int changes = 0;
    const auto subscription = driver.subscribe([&changes] { ++changes; });

    // The cursor is written before the throw so that there is something to roll back. The
    // exception must also come out of `transaction` itself, not be swallowed by the store.
    EXPECT_THROW(driver.transaction([](LocalInitialSyncTransaction& transaction) {
        transaction.writeSyncCursor(LocalSyncCursorRecord{.collection = sync::SyncCollection::lists,
                                                          .documentId = domain::CanonicalText{"l1"},
                                                          .initialSyncCompleted = true,
                                                          .updatedAtNanoseconds = 1,
                                                          .updatedAtSeconds = 2,
                                                          .workspaceId = "w"});
        throw std::runtime_error("second write failed");
    }),
                 std::runtime_error);
    driver.transaction([](LocalInitialSyncTransaction& transaction) {
        transaction.insertPendingWorkspaceArtifactCleanup(domain::UserId{"u"},
                                                          domain::WorkspaceId{"w"});
    });
    // Ends the subscription before the last commit, so a callback that still arrived would make
    // `changes` 2.
    subscription.unsubscribe();
    driver.transaction([](LocalInitialSyncTransaction&) {});

    // Only the cleanup row is expected. A cursor for "l1" here would mean that the first
    // transaction was partly kept.
    SyncStoreState expected;
    expected.pendingWorkspaceArtifactCleanups = {{"u", "w"}};
    EXPECT_EQ(store_->state(), expected);
    // The second and third transactions count, even though the third wrote nothing; the first one
    // threw before the counter was raised.
    EXPECT_EQ(driver_->committedTransactionCount(), 2);
    EXPECT_EQ(changes, 1);
}

// Comment subscriptions are scoped twice, by workspace and by kind of change. The first
// transaction checks the workspace, the second the kind.
TEST_P(LocalInitialSyncRepositorySuite, NotifiesCommentSubscribersOfTouchedWorkspacesOnly) {
    LocalInitialSyncDriver& driver = *driver_;
    int changesOfW = 0;
    int changesOfOther = 0;
    const auto ofW = driver.subscribeTaskCommentCounts(domain::WorkspaceId{"w"},
                                                       [&changesOfW] { ++changesOfW; });
    const auto ofOther = driver.subscribeTaskCommentCounts(domain::WorkspaceId{"other"},
                                                           [&changesOfOther] { ++changesOfOther; });

    driver.transaction([](LocalInitialSyncTransaction& transaction) {
        // Replaces an empty set with an empty set: touching the comments of "w" is enough for a
        // call, whether or not any row differs.
        transaction.replaceComments(domain::WorkspaceId{"w"}, "t1", {});
    });
    driver.transaction([](LocalInitialSyncTransaction& transaction) {
        // The path names workspace "other", but a removed sync failure is not a comment change, so
        // its subscriber must stay silent.
        transaction.deleteSyncFailure("workspaces/other/tasks/t1");
    });
    ofW.unsubscribe();
    ofOther.unsubscribe();

    EXPECT_EQ(changesOfW, 1);
    EXPECT_EQ(changesOfOther, 0);
}

// A cursor write is merged, not stored as given: a position older than the stored one does not
// win, a finished initial sync is not taken back, and a pending reread survives until it is
// cleared by its own operation.
TEST_P(LocalInitialSyncRepositorySuite, MergesCursorWritesAndKeepsTheRereadFlag) {
    LocalInitialSyncDriver& driver = *driver_;
    SyncStoreState state;
    state.syncCursors[{"w", sync::SyncCollection::lists}] =
        SyncCursorRow{.position = StoredCursorPosition{.documentId = domain::CanonicalText{"l9"},
                                                       .initialSyncCompleted = true,
                                                       .updatedAtNanoseconds = 0,
                                                       .updatedAtSeconds = 50},
                      .rereadPending = true};
    store_->setState(state);

    driver.transaction([](LocalInitialSyncTransaction& transaction) {
        // Older than the stored row in time, 10 against 50 seconds, and not completed. A plain
        // overwrite would leave "l1" with the flag down, and the sync would go back over what it
        // had already passed.
        transaction.writeSyncCursor(LocalSyncCursorRecord{.collection = sync::SyncCollection::lists,
                                                          .documentId = domain::CanonicalText{"l1"},
                                                          .initialSyncCompleted = false,
                                                          .updatedAtNanoseconds = 0,
                                                          .updatedAtSeconds = 10,
                                                          .workspaceId = "w"});
    });
    // Read between the two transactions, because the next one changes the reread flag that this
    // result must still show.
    const auto progressBeforeClear =
        driver.readCollectionProgress(domain::WorkspaceId{"w"}, sync::SyncCollection::lists);
    driver.transaction([](LocalInitialSyncTransaction& transaction) {
        transaction.clearCollectionRereadPending(domain::WorkspaceId{"w"},
                                                 sync::SyncCollection::lists);
    });

    // Stops the test before the dereference below if there is no cursor.
    ASSERT_TRUE(progressBeforeClear.cursor.has_value());
    EXPECT_EQ(progressBeforeClear.cursor->documentId, sync::SyncDocumentId{"l9"});
    EXPECT_TRUE(progressBeforeClear.initialSyncCompleted);
    EXPECT_TRUE(progressBeforeClear.rereadPending);
    EXPECT_FALSE(
        driver.readCollectionProgress(domain::WorkspaceId{"w"}, sync::SyncCollection::lists)
            .rereadPending);
}

}  // namespace quorla::local_db::testing::initial_sync_repository
