/*
 * Checks how synced documents are classified and accepted before they are stored, then runs a
 * shared repository suite against the in-memory store. Small builders pair a conversion result
 * (active, deleted or failed) with a raw form, and a page builder wraps such documents for
 * workspace "w". The tests give the conversion and the raw form different workspaces or kinds, so
 * a result shows which of the two it was taken from. The acceptance table then uses the same
 * builders to break one rule at a time.
 */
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
#include "LocalDBModel/testing/SyncStore/InMemorySyncStore.h"
#include "LocalDBModel/testing/SyncStore/LocalInitialSyncRepositorySuite.h"

namespace quorla::local_db {
namespace {

// The id and path stay the same whatever kind or workspace is asked for. A raw form made for
// workspace "other" therefore still has a path under "workspaces/w", and a refusal in the tests
// below comes from the workspaceId field, not from the path.
LocalSyncRawDocumentInput syncRawInput(LocalSyncEntityKind kind,
                                       std::optional<std::string> workspaceId,
                                       LocalSyncRecordState state = LocalSyncRecordState::active) {
    // The id is wrapped in std::optional before the conditional because a bare WorkspaceId and
    // std::nullopt have no common type, and the expression would not compile.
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

// Only the workspace of the shared fixture is replaced, so the task stays complete in its other
// fields and a refusal can be put down to the workspace alone.
domain::Task taskIn(const char* workspaceId) {
    domain::Task task = domain::testing::fullTask();
    task.workspaceId = domain::WorkspaceId{workspaceId};
    return task;
}

// The inner braces choose the list case and the outer ones build the document input around it.
// Conversion and raw form are passed on unchecked, which lets a test combine two that disagree.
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

// One failure serves tasks, comments, users and workspaces alike, since it carries an error code
// and no entity. Such a document has no active workspace, so its raw form is the only source of
// one.
const LocalSnapshotFailed kFailedConversion{.errorCode = "INVALID_FIRESTORE_DOCUMENT:title"};

// The page's workspace is fixed at "w". A case below makes a mismatch by changing the collection
// or the documents, never the page's own workspace.
ApplyLocalCollectionPageInput collectionPage(sync::SyncCollection collection,
                                             std::vector<LocalCollectionDocumentInput> documents) {
    return ApplyLocalCollectionPageInput{.collection = collection,
                                         .cursor = std::nullopt,
                                         .documents = std::move(documents),
                                         .initialSyncCompleted = false,
                                         .workspaceId = domain::WorkspaceId{"w"},
                                         .completesReread = false};
}

// The active task is in "w2" and the active comments in "w3", while their raw forms say "w".
// Getting "w2" and "w3" back proves that the id is read from the converted entity.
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
    // A deleted or failed conversion gives no workspace, even though its raw form names "w".
    // Falling back to the raw value here would hide the difference between the two sources.
    EXPECT_EQ(deletedList.activeWorkspaceId(), std::nullopt);
    EXPECT_EQ(failedTask.activeWorkspaceId(), std::nullopt);
}

// Each conversion's kind must follow from its type alone, since most entries hold the same failure
// and one holds a deletion, neither of which names an entity.
TEST(LocalProjectionRebuildConversionTest, NamesTheKindOfItsCase) {
    // The entries must stand in the order of the LocalSyncEntityKind cases, because the loop pairs
    // them by index: index 2 is the list and index 3 the task. The loop is bounded by this array,
    // so a new kind is checked once it has an entry here.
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

// A page is accepted or refused as a whole. Each document's case must fit the collection, its raw
// kind must fit its case, its raw workspace must be present and equal the page's, and an active
// entity must belong to that workspace too.
TEST(CollectionPageAcceptanceTest, ChecksCaseRawWorkspaceRawKindAndActiveWorkspace) {
    using enum sync::SyncCollection;
    struct Case {
        const char* name;
        ApplyLocalCollectionPageInput input;
        bool accepted;
    };
    // Each refused case breaks one rule and keeps the others. The last one puts a valid comments
    // document before one whose raw kind is task, so a check that stopped at the first document
    // would wrongly accept it. The accepted deleted list has a raw form marked active, which shows
    // that the raw record state plays no part in acceptance.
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
        // The trace adds the case name to a failure message, as the line number is the same for
        // every row of the table.
        SCOPED_TRACE(each.name);
        EXPECT_EQ(acceptsCollectionPage(each.input), each.accepted);
    }
}

}  // namespace
}  // namespace quorla::local_db

namespace quorla::local_db::testing::initial_sync_repository {
namespace {

// The leading colons in ::testing are needed, because inside this namespace plain "testing" finds
// quorla::local_db::testing first. The name function returns a constant, which works for a single
// factory; a second one would need a name of its own, since GoogleTest refuses duplicate test
// names.
INSTANTIATE_TEST_SUITE_P(InMemory, LocalInitialSyncRepositorySuite,
                         ::testing::Values(InMemorySyncStore::factory()),
                         [](const auto&) { return "store"; });

}  // namespace
}  // namespace quorla::local_db::testing::initial_sync_repository
