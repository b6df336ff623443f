#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "Domain/testing/TaskFixtures.h"
#include "Domain/testing/WorkspaceFixtures.h"
#include "FirestoreContract/FirestoreRawDocument.h"
#include "LocalDBModel/Projection/WorkspaceProjectionConverter.h"
#include "LocalDBModel/SyncStore/LocalInitialSyncRepository.h"
#include "LocalDBModel/testing/SyncStore/InMemoryLocalInitialSyncDriver.h"

namespace quorla::local_db {
namespace {

using testing::InMemoryLocalInitialSyncDriver;
using testing::InMemorySyncStoreState;

LocalSyncRawDocumentInput syncRawInput(LocalSyncEntityKind kind,
                                       std::optional<std::string> workspaceId,
                                       LocalSyncRecordState state = LocalSyncRecordState::active) {
    return LocalSyncRawDocumentInput{
        .documentId = "d1",
        .documentPath = "workspaces/w/docs/d1",
        .entityKind = kind,
        .receivedAtMilliseconds = 1000,
        .recordState = state,
        .taggedPayload = "{}",
        .updatedAt = LocalSyncTimestamp{.nanoseconds = 0, .seconds = 10},
        .workspaceId =
            workspaceId ? std::optional(domain::WorkspaceId{*workspaceId}) : std::nullopt};
}

domain::List listIn(const char* workspaceId) {
    return domain::List{.id = domain::ListId{"L1"},
                        .name = domain::ListName{"Inbox"},
                        .orderKey = domain::OrderKey{"M"},
                        .workspaceId = domain::WorkspaceId{workspaceId}};
}

domain::Task taskIn(const char* workspaceId) {
    domain::Task task = domain::testing::fullTask();
    task.workspaceId = domain::WorkspaceId{workspaceId};
    return task;
}

LocalCollectionDocumentInput listDocument(LocalDeletableSnapshot<domain::List> conversion,
                                          LocalSyncRawDocumentInput raw) {
    return {LocalListDocumentInput{.conversion = std::move(conversion), .raw = std::move(raw)}};
}

LocalCollectionDocumentInput taskDocument(LocalDeletableSnapshot<domain::Task> conversion,
                                          LocalSyncRawDocumentInput raw) {
    return {LocalTaskDocumentInput{.conversion = std::move(conversion), .raw = std::move(raw)}};
}

LocalCollectionDocumentInput commentsDocument(LocalSnapshot<domain::TaskComments> conversion,
                                              LocalSyncRawDocumentInput raw) {
    return {LocalCommentsDocumentInput{.conversion = std::move(conversion), .raw = std::move(raw)}};
}

const LocalSnapshotFailed kFailedConversion{.errorCode = "INVALID_FIRESTORE_DOCUMENT:title"};

ApplyLocalCollectionPageInput collectionPage(sync::SyncCollection collection,
                                             std::vector<LocalCollectionDocumentInput> documents) {
    return ApplyLocalCollectionPageInput{.collection = collection,
                                         .cursor = std::nullopt,
                                         .documents = std::move(documents),
                                         .initialSyncCompleted = false,
                                         .workspaceId = domain::WorkspaceId{"w"},
                                         .completesReread = false};
}

TEST(LocalCollectionDocumentInputTest, GivesKindRawFormAndTheActiveEntitysWorkspace) {
    const auto activeTask = taskDocument({LocalSnapshotActive<domain::Task>{taskIn("w2")}},
                                         syncRawInput(LocalSyncEntityKind::task, "w"));
    const auto deletedList =
        listDocument({LocalSnapshotDeleted{}}, syncRawInput(LocalSyncEntityKind::list, "w"));
    const auto failedTask =
        taskDocument({kFailedConversion}, syncRawInput(LocalSyncEntityKind::task, "w"));
    const auto activeComments =
        commentsDocument({LocalSnapshotActive<domain::TaskComments>{
                             domain::TaskComments{.comments = {},
                                                  .taskId = domain::TaskId{"t"},
                                                  .workspaceId = domain::WorkspaceId{"w3"}}}},
                         syncRawInput(LocalSyncEntityKind::comments, "w"));

    EXPECT_EQ(activeTask.entityKind(), LocalSyncEntityKind::task);
    EXPECT_EQ(deletedList.entityKind(), LocalSyncEntityKind::list);
    EXPECT_EQ(activeComments.entityKind(), LocalSyncEntityKind::comments);
    EXPECT_EQ(activeTask.raw(), syncRawInput(LocalSyncEntityKind::task, "w"));
    EXPECT_EQ(activeTask.activeWorkspaceId(), domain::WorkspaceId{"w2"});
    EXPECT_EQ(activeComments.activeWorkspaceId(), domain::WorkspaceId{"w3"});
    EXPECT_EQ(deletedList.activeWorkspaceId(), std::nullopt);
    EXPECT_EQ(failedTask.activeWorkspaceId(), std::nullopt);
}

TEST(LocalProjectionRebuildConversionTest, NamesTheKindOfItsCase) {
    const LocalProjectionRebuildConversion conversions[] = {
        {LocalSnapshot<domain::User>{kFailedConversion}},
        {LocalSnapshot<domain::Workspace>{kFailedConversion}},
        {LocalDeletableSnapshot<domain::List>{LocalSnapshotDeleted{}}},
        {LocalDeletableSnapshot<domain::Task>{kFailedConversion}},
        {LocalSnapshot<domain::TaskComments>{kFailedConversion}},
    };

    for (std::size_t index = 0; index < std::size(conversions); ++index) {
        EXPECT_EQ(conversions[index].entityKind(), domain::allCases<LocalSyncEntityKind>()[index]);
    }
}

TEST(CollectionPageAcceptanceTest, ChecksCaseRawWorkspaceRawKindAndActiveWorkspace) {
    using enum sync::SyncCollection;
    struct Case {
        const char* name;
        ApplyLocalCollectionPageInput input;
        bool accepted;
    };
    const std::vector<Case> cases{
        {"empty page", collectionPage(tasks, {}), true},
        {"active task of the workspace",
         collectionPage(tasks, {taskDocument({LocalSnapshotActive<domain::Task>{taskIn("w")}},
                                             syncRawInput(LocalSyncEntityKind::task, "w"))}),
         true},
        {"failed task with matching raw workspace",
         collectionPage(tasks, {taskDocument({kFailedConversion},
                                             syncRawInput(LocalSyncEntityKind::task, "w"))}),
         true},
        {"deleted list with matching raw workspace",
         collectionPage(lists, {listDocument({LocalSnapshotDeleted{}},
                                             syncRawInput(LocalSyncEntityKind::list, "w"))}),
         true},
        {"raw workspace of another workspace",
         collectionPage(tasks, {taskDocument({kFailedConversion},
                                             syncRawInput(LocalSyncEntityKind::task, "other"))}),
         false},
        {"deleted list of another raw workspace",
         collectionPage(lists, {listDocument({LocalSnapshotDeleted{}},
                                             syncRawInput(LocalSyncEntityKind::list, "other"))}),
         false},
        {"raw form without workspace",
         collectionPage(tasks,
                        {taskDocument({kFailedConversion},
                                      syncRawInput(LocalSyncEntityKind::task, std::nullopt))}),
         false},
        {"list document in a tasks page",
         collectionPage(tasks, {listDocument({LocalSnapshotActive<domain::List>{listIn("w")}},
                                             syncRawInput(LocalSyncEntityKind::list, "w"))}),
         false},
        {"raw kind differs from the document",
         collectionPage(tasks, {taskDocument({kFailedConversion},
                                             syncRawInput(LocalSyncEntityKind::list, "w"))}),
         false},
        {"active task of another workspace",
         collectionPage(tasks, {taskDocument({LocalSnapshotActive<domain::Task>{taskIn("other")}},
                                             syncRawInput(LocalSyncEntityKind::task, "w"))}),
         false},
        {"second document refused",
         collectionPage(
             comments,
             {commentsDocument({kFailedConversion},
                               syncRawInput(LocalSyncEntityKind::comments, "w")),
              commentsDocument({kFailedConversion}, syncRawInput(LocalSyncEntityKind::task, "w"))}),
         false},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.name);
        EXPECT_EQ(acceptsCollectionPage(each.input), each.accepted);
    }
}

class LocalInitialSyncRepositoryTest : public ::testing::Test {
protected:
    std::shared_ptr<InMemoryLocalInitialSyncDriver> driver_ =
        std::make_shared<InMemoryLocalInitialSyncDriver>();
    LocalInitialSyncRepository repository_{driver_};
};

LocalAttachmentCacheEvictionRecord attachmentEviction(const char* attachmentId,
                                                      std::int64_t generation) {
    return {AttachmentCacheEviction{.attachmentId = domain::AttachmentId{attachmentId},
                                    .generation = generation,
                                    .workspaceId = domain::WorkspaceId{"w"}}};
}

TEST_F(LocalInitialSyncRepositoryTest, CompletingAnEvictionRemovesItOrFailsWhenReplaced) {
    InMemorySyncStoreState state;
    state.pendingAttachmentCacheEvictions = {attachmentEviction("a1", 1),
                                             attachmentEviction("a2", 2)};
    driver_->setState(state);

    const auto completed =
        repository_.completePendingAttachmentCacheEviction(attachmentEviction("a1", 1));
    const auto alreadyGone =
        repository_.completePendingAttachmentCacheEviction(attachmentEviction("a1", 1));
    const auto replaced =
        repository_.completePendingAttachmentCacheEviction(attachmentEviction("a9", 2));

    EXPECT_TRUE(completed.has_value());
    EXPECT_TRUE(alreadyGone.has_value());
    ASSERT_FALSE(replaced.has_value());
    EXPECT_EQ(replaced.error().code(), "LOCAL_SYNC_TRANSACTION_FAILED");
    EXPECT_EQ(driver_->state().pendingAttachmentCacheEvictions,
              std::vector{attachmentEviction("a2", 2)});
}

TEST_F(LocalInitialSyncRepositoryTest, CompletingACleanupTwiceSucceedsBothTimes) {
    InMemorySyncStoreState state;
    state.pendingWorkspaceArtifactCleanups = {{"u", "w"}, {"u", "w2"}};
    driver_->setState(state);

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

TEST_F(LocalInitialSyncRepositoryTest, MapsEveryDriverFailureToTheFixedCodes) {
    driver_->failWith([] { throw std::runtime_error("disk gone"); });

    const auto write = repository_.completePendingWorkspaceArtifactCleanup(
        domain::UserId{"u"}, domain::WorkspaceId{"w"});
    const auto progress =
        repository_.readCollectionProgress(domain::WorkspaceId{"w"}, sync::SyncCollection::lists);
    const auto evictions =
        repository_.readPendingAttachmentCacheEvictions(domain::WorkspaceId{"w"});
    const auto evictionWorkspaces = repository_.readPendingAttachmentCacheEvictionWorkspaceIds();
    const auto members = repository_.readWorkspacePendingMembers(domain::WorkspaceId{"w"});

    EXPECT_EQ(write, std::unexpected(LocalSyncWriteError{}));
    EXPECT_EQ(progress, std::unexpected(LocalSyncReadError{}));
    EXPECT_EQ(evictions, std::unexpected(LocalSyncReadError{}));
    EXPECT_EQ(evictionWorkspaces, std::unexpected(LocalSyncReadError{}));
    EXPECT_EQ(members, std::unexpected(LocalSyncReadError{}));
}

TEST_F(LocalInitialSyncRepositoryTest, ReadsProgressAndEvictionsAsTheDriverGivesThem) {
    InMemorySyncStoreState state;
    state.pendingAttachmentCacheEvictions = {
        attachmentEviction("a2", 2),
        {WorkspaceCacheReconcile{.generation = 1, .workspaceId = domain::WorkspaceId{"w"}}}};
    state.syncCursors[{"w", sync::SyncCollection::tasks}] = testing::InMemorySyncCursorRow{
        .position = StoredCursorPosition{.documentId = domain::CanonicalText{"t1"},
                                         .initialSyncCompleted = true,
                                         .updatedAtNanoseconds = 6,
                                         .updatedAtSeconds = 5},
        .rereadPending = true};
    driver_->setState(state);

    EXPECT_EQ(
        repository_.readCollectionProgress(domain::WorkspaceId{"w"}, sync::SyncCollection::lists),
        LocalSyncCollectionProgress{});
    EXPECT_EQ(
        repository_.readCollectionProgress(domain::WorkspaceId{"w"}, sync::SyncCollection::tasks),
        (LocalSyncCollectionProgress{
            .cursor = sync::SyncCursor{.collection = sync::SyncCollection::tasks,
                                       .documentId = sync::SyncDocumentId{"t1"},
                                       .updatedAt = domain::Instant{.seconds = 5, .nanoseconds = 6},
                                       .workspaceId = domain::WorkspaceId{"w"}},
            .initialSyncCompleted = true,
            .rereadPending = true}));
    EXPECT_EQ(repository_.readPendingAttachmentCacheEvictions(domain::WorkspaceId{"w"}),
              (std::vector{state.pendingAttachmentCacheEvictions[1],
                           state.pendingAttachmentCacheEvictions[0]}));
    EXPECT_EQ(repository_.readPendingAttachmentCacheEvictionWorkspaceIds(),
              std::vector{domain::WorkspaceId{"w"}});
}

LocalRawDocumentRecord workspaceDocument(std::string taggedPayload, LocalSyncRecordState state) {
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

TEST_F(LocalInitialSyncRepositoryTest, ReadsPendingMembersOfTheStoredWorkspaceDocument) {
    using firestore::FirestoreMap;
    using firestore::FirestoreValue;
    const FirestoreMap member{
        {"displayName", FirestoreValue{std::string("Ann")}},
        {"joinedAt", FirestoreValue{firestore::FirestoreTimestampValue::create(100, 0).value()}}};
    const FirestoreMap body{
        {"legacyMigration",
         FirestoreValue{FirestoreMap{
             {"pendingMembers", FirestoreValue{FirestoreMap{{"k1", FirestoreValue{member}}}}}}}}};
    const std::string payload = firestore::encodeFirestoreRawDocument(body).value();
    const std::vector<domain::WorkspacePendingMember> expected{
        {.memberKey = "k1", .displayName = "Ann", .joinedAt = domain::Instant{100, 0}}};
    struct Case {
        const char* name;
        std::optional<LocalRawDocumentRecord> stored;
        std::vector<domain::WorkspacePendingMember> members;
    };
    const std::vector<Case> cases{
        {"active document", workspaceDocument(payload, LocalSyncRecordState::active), expected},
        {"no document", std::nullopt, {}},
        {"tombstone", workspaceDocument(payload, LocalSyncRecordState::deleted), {}},
        {"undecodable payload", workspaceDocument("not tagged", LocalSyncRecordState::active), {}},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.name);
        InMemorySyncStoreState state;
        if (each.stored) {
            state.rawDocuments.emplace("workspaces/w", *each.stored);
        }
        driver_->setState(state);

        EXPECT_EQ(repository_.readWorkspacePendingMembers(domain::WorkspaceId{"w"}), each.members);
    }
    EXPECT_EQ(repository_.readWorkspacePendingMembers(domain::WorkspaceId{"a/b"}),
              std::unexpected(LocalSyncReadError{}));
}

TEST_F(LocalInitialSyncRepositoryTest, ReadsWorkspacesInTheUsersOrderAndFailsOnMissingRows) {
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
    InMemorySyncStoreState complete;
    complete.users = {userRows.user};
    complete.userWorkspaceAccess = userRows.workspaceAccess;
    complete.workspaces = {workspaceRows.workspace};
    complete.memberships = workspaceRows.memberships;
    InMemorySyncStoreState withoutUser = complete;
    withoutUser.users.clear();
    InMemorySyncStoreState withoutWorkspace = complete;
    withoutWorkspace.workspaces.clear();

    driver_->setState(complete);
    EXPECT_EQ(repository_.readWorkspaces(domain::UserId{"owner"}), std::vector{workspace});
    for (const auto& state : {withoutUser, withoutWorkspace}) {
        driver_->setState(state);
        EXPECT_EQ(repository_.readWorkspaces(domain::UserId{"owner"}),
                  std::unexpected(LocalSyncReadError{}));
    }
}

TEST(InMemoryLocalInitialSyncDriverTest, KeepsTheStateWhenATransactionBodyRaises) {
    InMemoryLocalInitialSyncDriver driver;
    int changes = 0;
    const auto subscription = driver.subscribe([&changes] { ++changes; });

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
    subscription.unsubscribe();
    driver.transaction([](LocalInitialSyncTransaction&) {});

    InMemorySyncStoreState expected;
    expected.pendingWorkspaceArtifactCleanups = {{"u", "w"}};
    EXPECT_EQ(driver.state(), expected);
    EXPECT_EQ(driver.committedTransactionCount(), 2);
    EXPECT_EQ(changes, 1);
}

TEST(InMemoryLocalInitialSyncDriverTest, NotifiesCommentSubscribersOfTouchedWorkspacesOnly) {
    InMemoryLocalInitialSyncDriver driver;
    int changesOfW = 0;
    int changesOfOther = 0;
    const auto ofW = driver.subscribeTaskCommentCounts(domain::WorkspaceId{"w"},
                                                       [&changesOfW] { ++changesOfW; });
    const auto ofOther = driver.subscribeTaskCommentCounts(domain::WorkspaceId{"other"},
                                                           [&changesOfOther] { ++changesOfOther; });

    driver.transaction([](LocalInitialSyncTransaction& transaction) {
        transaction.replaceComments(domain::WorkspaceId{"w"}, "t1", {});
    });
    driver.transaction([](LocalInitialSyncTransaction& transaction) {
        transaction.deleteSyncFailure("workspaces/other/tasks/t1");
    });
    ofW.unsubscribe();
    ofOther.unsubscribe();

    EXPECT_EQ(changesOfW, 1);
    EXPECT_EQ(changesOfOther, 0);
}

TEST(InMemoryLocalInitialSyncDriverTest, MergesCursorWritesAndKeepsTheRereadFlag) {
    InMemoryLocalInitialSyncDriver driver;
    InMemorySyncStoreState state;
    state.syncCursors[{"w", sync::SyncCollection::lists}] = testing::InMemorySyncCursorRow{
        .position = StoredCursorPosition{.documentId = domain::CanonicalText{"l9"},
                                         .initialSyncCompleted = true,
                                         .updatedAtNanoseconds = 0,
                                         .updatedAtSeconds = 50},
        .rereadPending = true};
    driver.setState(state);

    driver.transaction([](LocalInitialSyncTransaction& transaction) {
        transaction.writeSyncCursor(LocalSyncCursorRecord{.collection = sync::SyncCollection::lists,
                                                          .documentId = domain::CanonicalText{"l1"},
                                                          .initialSyncCompleted = false,
                                                          .updatedAtNanoseconds = 0,
                                                          .updatedAtSeconds = 10,
                                                          .workspaceId = "w"});
    });
    const auto progressBeforeClear =
        driver.readCollectionProgress(domain::WorkspaceId{"w"}, sync::SyncCollection::lists);
    driver.transaction([](LocalInitialSyncTransaction& transaction) {
        transaction.clearCollectionRereadPending(domain::WorkspaceId{"w"},
                                                 sync::SyncCollection::lists);
    });

    ASSERT_TRUE(progressBeforeClear.cursor.has_value());
    EXPECT_EQ(progressBeforeClear.cursor->documentId, sync::SyncDocumentId{"l9"});
    EXPECT_TRUE(progressBeforeClear.initialSyncCompleted);
    EXPECT_TRUE(progressBeforeClear.rereadPending);
    EXPECT_FALSE(
        driver.readCollectionProgress(domain::WorkspaceId{"w"}, sync::SyncCollection::lists)
            .rereadPending);
}

}  // namespace
}  // namespace quorla::local_db
