// How a sync store takes pages of downloaded list, task and comments documents, as a suite over a
// store factory: a test file includes it once and instantiates it with its store.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "Domain/testing/TaskFixtures.h"
#include "FirestoreContract/FirestoreRawDocument.h"
#include "LocalDBModel/Projection/TaskProjectionConverter.h"
#include "LocalDBModel/SyncStore/Ledgers/ConfirmedPlacementLogic.h"
#include "LocalDBModel/SyncStore/LocalInitialSyncRepository.h"
#include "LocalDBModel/testing/Outbox/OutboxRowBuilders.h"
#include "LocalDBModel/testing/SyncStore/SyncDocumentBuilders.h"
#include "LocalDBModel/testing/SyncStore/SyncStoreSuite.h"
#include "SyncContract/testing/TaskMutationSamples.h"

namespace quorla::local_db::testing::collection_page_writes {

// Ledger rows, outbox rows and literal document paths below spell this workspace out as "w-1", so
// changing it here alone would make them belong to another workspace than the pages.
inline const domain::WorkspaceId kPageWorkspace{"w-1"};

// Leaves out the cursor and both completion flags, so a test built on it is about rows alone.
// Tests about cursors or refusals set those fields, or another workspace, on the returned value
// before applying it.
inline ApplyLocalCollectionPageInput page(sync::SyncCollection collection,
                                          std::vector<LocalCollectionDocumentInput> documents) {
    return ApplyLocalCollectionPageInput{.collection = collection,
                                         .cursor = std::nullopt,
                                         .documents = std::move(documents),
                                         .initialSyncCompleted = false,
                                         .workspaceId = kPageWorkspace,
                                         .completesReread = false};
}

inline ApplyLocalCollectionPageInput taskPage(std::vector<LocalCollectionDocumentInput> documents) {
    return page(sync::SyncCollection::tasks, std::move(documents));
}

// Starts from the full fixture task, whose child rows the tests count: one subtask, one reminder
// and two assignees. Its id has to stay "t-1", since storedTask looks for that id. Expected order
// keys and lists are read back from this task rather than written as literals.
inline domain::Task serverTask(const char* title = "Buy milk") {
    domain::Task task = domain::testing::fullTask();
    task.title = domain::TaskTitle{title};
    return task;
}

// Pairs a failed conversion with a raw form still built from the whole task, so the store has
// something to keep even though it gets no task to project. The received time given here comes
// back as the failure's time: 5000 in, failedAtMilliseconds 5000 out.
inline LocalCollectionDocumentInput failedTaskDocument(const domain::Task& task,
                                                       std::int64_t receivedAtMilliseconds) {
    return {LocalTaskDocumentInput{
        .conversion = {LocalSnapshotFailed{.errorCode = "INVALID_FIRESTORE_DOCUMENT:title"}},
        .raw = taskRawDocument(task, 1, receivedAtMilliseconds)}};
}

// Returns a copy, because callers often pass the temporary that state() gives and a reference into
// it would dangle. An empty result means that the task has no projected row, which the deletion
// tests rely on. Tests with other ids walk state.tasks themselves.
inline std::optional<TaskProjectionRecord> storedTask(const SyncStoreState& state) {
    for (const TaskProjectionRecord& row : state.tasks) {
        if (row.id.value == "t-1") {
            return row;
        }
    }
    return std::nullopt;
}

// Fixes the task to "t-1" in "w-1", so the mutation meets the document of serverTask. A mutation
// for another task has to go through sync::testing::taskMutation directly, as the one for "t-d"
// does.
inline sync::TaskMutation taskMutation(const char* operationId, sync::TaskMutationCommand command) {
    return sync::testing::taskMutation(operationId, "t-1", std::move(command), "w-1");
}

inline const sync::TaskMutationCommand kTaskRename{
    sync::UpdateTaskContentCommand{.note = domain::TaskNote{"note"},
                                   .readingLanguageHint = sync::ReadingLanguageHint::none,
                                   .title = domain::TaskTitle{"Buy oat milk"}}};

// The server's confirmed move of the task at `path` to list "l-9", order key "Z", at revision 5.
inline LocalConfirmedPlacementRecord confirmedMoveToZ(const std::string& path) {
    // The caller passes the same path that it uses as the key in confirmedPlacements, which lets
    // one move serve both "t-1" and "t-d". Revision 5 lies above the revisions 1 and 4 of the
    // copies it is set against, so the move is expected to win.
    return {.documentPath = path,
            .entityKind = LocalSyncEntityKind::task,
            .workspaceId = "w-1",
            .listId = domain::CanonicalText{"l-9"},
            .orderKey = "Z",
            .placementRevision = 5,
            .mutationSequence = 3};
}

// Each test follows one path: setState or an earlier page prepares the store, a page goes in
// through the repository, and state() is read back and compared. The store, repository and driver
// come from the base suite, so the expectations here hold for whichever store is instantiated.
class CollectionPageWritesSuite : public SyncStoreSuite {
protected:
    // Has to return void because ASSERT_TRUE returns from the function it stands in. A failure
    // here therefore ends this helper and not the calling test, whose later checks still run.
    // Pages that are expected to fail call the repository directly instead.
    void apply(const ApplyLocalCollectionPageInput& input) {
        ASSERT_TRUE(repository_.applyCollectionPage(input).has_value());
    }
};

// Walks one task through an active, a failed and again an active copy. The raw form follows each
// copy, while the projected rows change only with the active ones.
TEST_P(CollectionPageWritesSuite, AFailedDocumentKeepsTheOldRowsUntilAnActiveCopyReplacesThem) {
    apply(taskPage({activeTaskDocument(serverTask(), 1)}));
    const auto firstRow = storedTask(store_->state());
    // Without this check, two empty results would compare equal further down and the kept row
    // would prove nothing.
    ASSERT_TRUE(firstRow);

    apply(taskPage({failedTaskDocument(serverTask("Changed"), 5000)}));
    const SyncStoreState failed = store_->state();
    const std::string path = taskDocumentPathOf(serverTask());
    // The raw form already carries the title "Changed" although the projected row still reads "Buy
    // milk": the two are allowed to differ while a failure is recorded.
    EXPECT_EQ(failed.rawDocuments.at(path),
              rawDocumentRecord(taskRawDocument(serverTask("Changed"), 1, 5000)));
    // The failure row is put together from both halves of the document: the error code from the
    // conversion, the time and identity from the raw form.
    EXPECT_EQ(failed.syncFailures.at(path),
              (LocalSyncFailureRecord{.documentId = "t-1",
                                      .documentPath = path,
                                      .entityKind = LocalSyncEntityKind::task,
                                      .errorCode = "INVALID_FIRESTORE_DOCUMENT:title",
                                      .failedAtMilliseconds = 5000,
                                      .projectionVersion = 1,
                                      .workspaceId = domain::CanonicalText{"w-1"}}));
    EXPECT_EQ(storedTask(failed), firstRow);

    apply(taskPage({activeTaskDocument(serverTask("Renamed"), 2)}));
    const SyncStoreState replaced = store_->state();
    EXPECT_TRUE(replaced.syncFailures.empty());
    EXPECT_EQ(storedTask(replaced), ProjectionConverter::toTaskProjection(
                                        serverTask("Renamed"), kCurrentProjectionVersion));
    // The same children arrived twice, at revisions 1 and 2. Counts of 1, 1 and 2 show that the
    // second copy replaced the rows of the first; adding to them would give 2, 2 and 4.
    EXPECT_EQ(replaced.subtasks.size(), 1U);
    EXPECT_EQ(replaced.taskReminders.size(), 1U);
    EXPECT_EQ(replaced.taskAssignees.size(), 2U);
}

TEST_P(CollectionPageWritesSuite,
       AConfirmedDeletionRemovesTheRowsAndSkipsTheRawFormOnlyForSequenceZero) {
    struct Case {
        std::int64_t sequence;
        bool rawStored;
    };
    // Both sequences keep the task out of the projection. They differ in the raw form only:
    // sequence 0 leaves it unstored, sequence 7 lets it be stored.
    for (const Case& each : {Case{0, false}, Case{7, true}}) {
        SCOPED_TRACE(each.sequence);
        // Both cases run against the same store, so the rows and the deletion of the first must go
        // before the second begins.
        store_->setState({});
        apply(taskPage({activeTaskDocument(serverTask(), 1)}));
        SyncStoreState state = store_->state();
        const std::string path = taskDocumentPathOf(serverTask());
        // The first page stored a raw form at this path. It is taken out so that its presence
        // afterwards can only come from the second page; left in, it would hide the outcome for
        // sequence 0.
        state.rawDocuments.clear();
        // An earlier failure is planted to show that a confirmed deletion clears it along with the
        // projected rows.
        state.syncFailures[path] = LocalSyncFailureRecord{.documentId = "t-1",
                                                          .documentPath = path,
                                                          .entityKind = LocalSyncEntityKind::task,
                                                          .errorCode = "OLD",
                                                          .failedAtMilliseconds = 1,
                                                          .projectionVersion = 1,
                                                          .workspaceId = std::nullopt};
        state.confirmedDeletions[path] =
            LocalConfirmedDeletionRecord{.documentPath = path,
                                         .entityKind = LocalSyncEntityKind::task,
                                         .workspaceId = "w-1",
                                         .mutationSequence = each.sequence};
        store_->setState(state);

        // Revision 2 is newer than the copy that made the rows, so it is the deletion ledger and
        // not the copy's age that keeps the task out.
        apply(taskPage({activeTaskDocument(serverTask(), 2)}));

        const SyncStoreState after = store_->state();
        EXPECT_EQ(after.rawDocuments.contains(path), each.rawStored);
        EXPECT_FALSE(storedTask(after));
        EXPECT_TRUE(after.subtasks.empty());
        EXPECT_TRUE(after.syncFailures.empty());
    }
}

// The active copy comes at revision 3, after the tombstone at 2, so a higher revision alone does
// not revive a deleted task.
TEST_P(CollectionPageWritesSuite, AStoredTombstoneIsNeverBroughtBackByAnActiveCopy) {
    apply(taskPage({activeTaskDocument(serverTask(), 1)}));
    apply(taskPage({testing::deletedTaskDocument(serverTask(), 2)}));
    const LocalRawDocumentRecord tombstone =
        store_->state().rawDocuments.at(taskDocumentPathOf(serverTask()));

    apply(taskPage({activeTaskDocument(serverTask(), 3)}));

    const SyncStoreState after = store_->state();
    // Compares the whole record, since a tombstone overwritten by the active copy would still be
    // present at the same path.
    EXPECT_EQ(after.rawDocuments.at(taskDocumentPathOf(serverTask())), tombstone);
    EXPECT_FALSE(storedTask(after));
}

// The sample comment is moved to the task and workspace of the page, so comments made here differ
// from one another by id alone and a changed owner cannot explain a mismatch.
inline domain::Comment commentOfTask(const char* id) {
    domain::Comment comment = sync::testing::sampleComment();
    comment.id = domain::CommentId{id};
    comment.taskId = domain::TaskId{"t-1"};
    comment.workspaceId = kPageWorkspace;
    return comment;
}

// One document holds all comments of a task and is named by the task's id. The raw payload is an
// empty map whatever comments are passed, so the projected rows in these tests have to come from
// the conversion and not from decoding the payload.
inline LocalCollectionDocumentInput activeCommentsDocument(std::vector<domain::Comment> comments) {
    return {LocalCommentsDocumentInput{
        .conversion = {LocalSnapshotActive<domain::TaskComments>{
            domain::TaskComments{.comments = std::move(comments),
                                 .taskId = domain::TaskId{"t-1"},
                                 .workspaceId = kPageWorkspace}}},
        .raw = LocalSyncRawDocumentInput{
            .documentId = "t-1",
            .documentPath = "workspaces/w-1/comments/t-1",
            .entityKind = LocalSyncEntityKind::comments,
            .receivedAtMilliseconds = 1,
            .recordState = LocalSyncRecordState::active,
            .taggedPayload =
                firestore::encodeFirestoreRawDocument(firestore::FirestoreMap{}).value(),
            .updatedAt = {},
            .workspaceId = kPageWorkspace}}};
}

// The server's document knows only "c-1", and the outbox holds a pending addition of "c-2". Both
// are expected as rows, in that order because vectors compare by position, and the raw form is
// stored as well.
TEST_P(CollectionPageWritesSuite, CommentsTakeTheirPendingChanges) {
    SyncStoreState state;
    state.taskOutbox = {testing::taskOutboxRow(
        taskMutation("op-1", {sync::AddCommentCommand{commentOfTask("c-2")}}), 1)};
    store_->setState(state);

    apply(page(sync::SyncCollection::comments, {activeCommentsDocument({commentOfTask("c-1")})}));

    const SyncStoreState after = store_->state();
    EXPECT_EQ(after.comments, (std::vector{ProjectionConverter::toCommentProjection(
                                               commentOfTask("c-1"), kCurrentProjectionVersion),
                                           ProjectionConverter::toCommentProjection(
                                               commentOfTask("c-2"), kCurrentProjectionVersion)}));
    EXPECT_TRUE(after.rawDocuments.contains("workspaces/w-1/comments/t-1"));
}

// The deletion is recorded under the task's path while the page brings the document at the
// comments path, so the store has to get from one to the other. Sequence 4 would let a task's raw
// form be stored; for comments of a deleted task none is, and that absence shows that the ledger
// row was taken.
TEST_P(CollectionPageWritesSuite, CommentsOfAConfirmedDeletedTaskAreClearedWithoutStoringThem) {
    SyncStoreState state;
    state.comments = {
        ProjectionConverter::toCommentProjection(commentOfTask("c-1"), kCurrentProjectionVersion)};
    state.confirmedDeletions["workspaces/w-1/tasks/t-1"] =
        LocalConfirmedDeletionRecord{.documentPath = "workspaces/w-1/tasks/t-1",
                                     .entityKind = LocalSyncEntityKind::task,
                                     .workspaceId = "w-1",
                                     .mutationSequence = 4};
    store_->setState(state);
    apply(page(sync::SyncCollection::comments, {activeCommentsDocument({})}));

    EXPECT_TRUE(store_->state().comments.empty());
    EXPECT_TRUE(store_->state().rawDocuments.empty());
}

// An empty title stands for a task without a projected row. The raw form is expected in all three
// cases, the pending deletion included: local changes shape the projection, while the server's
// copy is kept beside it.
TEST_P(CollectionPageWritesSuite, PendingMutationsAreLaidOverTheServerTask) {
    struct Case {
        const char* name;
        std::vector<LocalTaskOutboxRow> outbox;
        std::optional<std::string> title;
    };
    // Only the payload is spoiled, so the row still names the task and is found with its other
    // changes. It has sequence 1 and the good rename sequence 2, which shows that the changes
    // after an undecodable one are still applied.
    LocalTaskOutboxRow corrupt = testing::taskOutboxRow(taskMutation("op-0", kTaskRename), 1);
    corrupt.taggedPayload = SQLiteValue::text("not a payload");
    const std::vector<Case> cases{
        {"queued rename",
         {testing::taskOutboxRow(taskMutation("op-1", kTaskRename), 1)},
         "Buy oat milk"},
        {"queued deletion",
         {testing::taskOutboxRow(taskMutation("op-1", {sync::DeleteTaskCommand{}}), 1)},
         std::nullopt},
        // An undecodable row is left out rather than failing the page.
        {"undecodable row beside a rename",
         {corrupt, testing::taskOutboxRow(taskMutation("op-2", kTaskRename), 2)},
         "Buy oat milk"},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.name);
        SyncStoreState state;
        state.taskOutbox = each.outbox;
        // Sets a fresh state for each case, so that the outbox and rows of the one before do not
        // leak in.
        store_->setState(state);

        apply(taskPage({activeTaskDocument(serverTask(), 1)}));

        const SyncStoreState after = store_->state();
        EXPECT_TRUE(after.rawDocuments.contains(taskDocumentPathOf(serverTask())));
        const auto row = storedTask(after);
        // Maps a missing row to an empty optional, so one comparison serves both the renamed and
        // the deleted task.
        EXPECT_EQ(row ? std::optional(row->title.value) : std::nullopt, each.title);
    }
}

// A page's documents share their reads of the ledgers and the outbox, which a store may skip once
// it finds them empty: rows there for the page's later documents must still be taken.
TEST_P(CollectionPageWritesSuite, EveryDocumentOfAPageTakesItsLedgerRowsAndPendingChanges) {
    const auto taskWithId = [](const char* id) {
        domain::Task task = serverTask();
        task.id = domain::TaskId{id};
        return task;
    };
    const std::vector<domain::Task> tasks = {taskWithId("t-a"), taskWithId("t-b"),
                                             taskWithId("t-c"), taskWithId("t-d")};
    // The ledger rows belong to the third and fourth documents, and "t-a" and "t-b" have none. A
    // store that took a miss for the first document as proof of an empty table would store "t-c"
    // and leave "t-d" unmoved.
    const std::string deletedPath = taskDocumentPathOf(tasks[2]);
    const std::string movedPath = taskDocumentPathOf(tasks[3]);
    SyncStoreState state;
    state.confirmedDeletions[deletedPath] =
        LocalConfirmedDeletionRecord{.documentPath = deletedPath,
                                     .entityKind = LocalSyncEntityKind::task,
                                     .workspaceId = "w-1",
                                     .mutationSequence = 0};
    state.confirmedPlacements[movedPath] = confirmedMoveToZ(movedPath);
    state.taskOutbox = {
        testing::taskOutboxRow(sync::testing::taskMutation("op-1", "t-d", kTaskRename, "w-1"), 1)};
    store_->setState(state);

    std::vector<LocalCollectionDocumentInput> documents;
    for (const domain::Task& task : tasks) {
        documents.push_back(activeTaskDocument(task, 1));
    }
    apply(taskPage(std::move(documents)));

    const SyncStoreState after = store_->state();
    std::vector<std::string> stored;
    for (const TaskProjectionRecord& row : after.tasks) {
        stored.push_back(row.id.value);
        // "t-d" gathers changes from two sources at once: its title from the outbox and its order
        // key from the confirmed placement. The other stored tasks keep the server's values.
        EXPECT_EQ(row.title.value, row.id.value == "t-d" ? "Buy oat milk" : "Buy milk");
        EXPECT_EQ(row.orderKey.value, row.id.value == "t-d" ? "Z" : serverTask().orderKey.value);
    }
    // The order in which a store returns its rows is not part of this test, so the ids are sorted
    // before they are compared.
    std::ranges::sort(stored);
    EXPECT_EQ(stored, (std::vector<std::string>{"t-a", "t-b", "t-d"}));
    // The deletion has sequence 0, so the raw form is left out too. The three remaining tasks
    // bring one subtask each, which gives the count of 3 below.
    EXPECT_FALSE(after.rawDocuments.contains(deletedPath));
    EXPECT_EQ(after.subtasks.size(), 3U);
}

// Each task's stored child rows are replaced by those of its latest copy in the page, whether
// the task had rows, had none, loses them all or comes twice.
TEST_P(CollectionPageWritesSuite, EachTaskOfAPageReplacesItsStoredChildRows) {
    const auto taskWith = [](const char* id, std::vector<domain::Subtask> subtasks,
                             std::vector<domain::Reminder> reminders) {
        domain::Task task = serverTask();
        task.id = domain::TaskId{id};
        task.subtasks = std::move(subtasks);
        task.reminders = std::move(reminders);
        return task;
    };
    const domain::Task stored = serverTask();
    // Copies the fixture's first subtask and changes id and text only, so the fixture must have at
    // least one subtask for front() to be valid.
    const auto subtask = [&](const char* id, const char* text) {
        domain::Subtask changed = stored.subtasks.front();
        changed.id = domain::SubtaskId{id};
        changed.text = domain::SubtaskText{text};
        return changed;
    };
    // Gives "t-a" and "t-b" stored children to be replaced. "t-c" is left out on purpose, so that
    // the next page also holds a task with nothing stored yet.
    apply(taskPage({activeTaskDocument(taskWith("t-a", stored.subtasks, stored.reminders), 1),
                    activeTaskDocument(taskWith("t-b", stored.subtasks, stored.reminders), 1)}));
    // Serves both as input and as the source of the expected rows. For "t-a" the page first brings
    // "s-1" and "s-3" without reminders at revision 2, then "s-2" with the fixture's reminders at
    // revision 3. Only "s-2" and those reminders may remain, with nothing left of the earlier copy
    // or of the first page.
    const std::vector<domain::Task> latest = {
        taskWith("t-a", {subtask("s-2", "second")}, stored.reminders),
        taskWith("t-b", {}, {}),
        taskWith("t-c", stored.subtasks, stored.reminders),
    };

    apply(
        taskPage({activeTaskDocument(
                      taskWith("t-a", {subtask("s-1", "renamed"), subtask("s-3", "third")}, {}), 2),
                  activeTaskDocument(latest[1], 2), activeTaskDocument(latest[2], 1),
                  activeTaskDocument(latest[0], 3)}));

    std::vector<SubtaskProjectionRecord> subtasks;
    std::vector<TaskReminderProjectionRecord> reminders;
    std::vector<TaskAssigneeProjectionRecord> assignees;
    for (const domain::Task& task : latest) {
        std::ranges::move(
            ProjectionConverter::toSubtaskProjections(task, kCurrentProjectionVersion),
            std::back_inserter(subtasks));
        std::ranges::move(
            ProjectionConverter::toTaskReminderProjections(task, kCurrentProjectionVersion),
            std::back_inserter(reminders));
        std::ranges::move(
            ProjectionConverter::toTaskAssigneeProjections(task, kCurrentProjectionVersion),
            std::back_inserter(assignees));
    }
    // Assignee rows have no id member, so the user id takes its place; the choice is made at
    // compile time for each row type. The task id comes first in the key because the tasks share
    // the fixture's children, and the child's id alone would not tell their rows apart.
    const auto byTaskAndId = [](const auto& row) {
        if constexpr (requires { row.id; }) {
            return std::pair(row.taskId.value, row.id.value);
        } else {
            return std::pair(row.taskId.value, row.userId.value);
        }
    };
    SyncStoreState after = store_->state();
    // Expected and stored rows are sorted in place by the same key, which makes the comparisons
    // below independent of the store's row order. The state is not const for this reason.
    for (auto* rows : {&subtasks, &after.subtasks}) {
        std::ranges::sort(*rows, {}, byTaskAndId);
    }
    for (auto* rows : {&reminders, &after.taskReminders}) {
        std::ranges::sort(*rows, {}, byTaskAndId);
    }
    for (auto* rows : {&assignees, &after.taskAssignees}) {
        std::ranges::sort(*rows, {}, byTaskAndId);
    }
    EXPECT_EQ(after.subtasks, subtasks);
    EXPECT_EQ(after.taskReminders, reminders);
    EXPECT_EQ(after.taskAssignees, assignees);
}

// A task of a page takes its workspace's pending list changes: a deletion of its list moves it
// where the deletion says or removes it, and a change of another list leaves it as the server has
// it.
TEST_P(CollectionPageWritesSuite, ATaskTakesThePendingChangesOfItsList) {
    // An empty storedListId means that the task is to be removed, and storedOrderKey is then not
    // looked at.
    struct Case {
        const char* name;
        std::vector<sync::ListMutationCommand> commands;
        const char* listId;
        std::optional<const char*> storedListId;
        const char* storedOrderKey;
    };
    const domain::Task task = serverTask();
    // The cases keep plain character pointers into these two strings, so both must outlive the
    // cases and stay unmodified while they run.
    const std::string serverList = task.listId.value;
    const std::string serverOrder = task.orderKey.value;
    // Carries the new place of the task itself: list "l-2" with order key "K" for this task's id.
    // The stored row is expected to show exactly that pair.
    const sync::ListMutationCommand moveToL2{sync::DeleteListAndMoveTasksCommand{
        domain::ListId{"l-2"}, {sync::ProvisionalTaskOrder{domain::OrderKey{"K"}, task.id}}}};
    const sync::ListMutationCommand removeWithTasks{
        sync::ListMutationCommand::DeleteListWithTasks{.requireEmpty = false}};
    const sync::ListMutationCommand rename{
        sync::RenameListCommand{.name = domain::ListName{"Home"}}};
    const std::vector<Case> cases = {
        {"no pending change", {}, serverList.c_str(), serverList.c_str(), serverOrder.c_str()},
        {"its list deleted, the task moved", {moveToL2}, serverList.c_str(), "l-2", "K"},
        {"its list deleted with its tasks",
         {removeWithTasks},
         serverList.c_str(),
         std::nullopt,
         ""},
        {"its list renamed", {rename}, serverList.c_str(), serverList.c_str(), serverOrder.c_str()},
        {"another list deleted",
         {moveToL2, removeWithTasks},
         "l-other",
         serverList.c_str(),
         serverOrder.c_str()},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.name);
        SyncStoreState state;
        std::int64_t sequence = 0;
        for (const sync::ListMutationCommand& command : each.commands) {
            ++sequence;
            state.listOutbox.push_back(
                testing::listOutboxRow(testing::listMutation("op-" + std::to_string(sequence),
                                                             each.listId, command, "w-1"),
                                       sequence));
        }
        store_->setState(state);

        apply(taskPage({activeTaskDocument(task, 1)}));

        const auto row = storedTask(store_->state());
        // Has to stop the test on a mismatch, because the block below reads storedListId on the
        // strength of the row being there.
        ASSERT_EQ(row.has_value(), each.storedListId.has_value());
        if (row) {
            EXPECT_EQ(row->listId.value, *each.storedListId);
            EXPECT_EQ(row->orderKey.value, each.storedOrderKey);
            EXPECT_EQ(row->title.value, task.title.value);
        }
    }
}

TEST_P(CollectionPageWritesSuite, TheNewestOfOwnStoredAndConfirmedPlacementWins) {
    const std::string path = taskDocumentPathOf(serverTask());
    const auto placed = [](const char* orderKey) {
        domain::Task task = serverTask();
        task.orderKey = domain::OrderKey{orderKey};
        return task;
    };
    // The stored copy at revision 3 with key "A" beats an incoming copy of the same revision.
    apply(taskPage({activeTaskDocument(placed("A"), 3)}));
    // The two copies tie at revision 3, and the tie goes to the stored one: the key stays "A"
    // although "B" arrived later.
    apply(taskPage({activeTaskDocument(placed("B"), 3)}));
    EXPECT_EQ(storedTask(store_->state())->orderKey.value, "A");

    // A confirmed placement at least as new moves the task and is written into the raw form.
    SyncStoreState state = store_->state();
    // Added to the state as it was read, so the stored copy at revision 3 still takes part. The
    // candidates are then 3 stored, 4 incoming and 5 confirmed, and the confirmed list and key win
    // over the incoming "C".
    state.confirmedPlacements[path] = confirmedMoveToZ(path);
    store_->setState(state);
    apply(taskPage({activeTaskDocument(placed("C"), 4)}));

    const SyncStoreState after = store_->state();
    const auto row = storedTask(after);
    EXPECT_EQ(row->listId.value, "l-9");
    EXPECT_EQ(row->orderKey.value, "Z");
    const auto rawPlacement = ConfirmedPlacementLogic::fromRaw(after.rawDocuments.at(path));
    // The result has two layers, whether the placement could be read and whether there is one, and
    // both must hold before the lines below look inside.
    ASSERT_TRUE(rawPlacement && *rawPlacement);
    EXPECT_EQ((*rawPlacement)->listId, domain::CanonicalText{"l-9"});
    EXPECT_EQ((*rawPlacement)->orderKey.value, "Z");
    EXPECT_EQ((*rawPlacement)->placementRevision, 5);
}

// The stored row is made of two local sources over one server copy: the pending rename turns
// "Inbox" into "Home", and the confirmed placement turns order key "M" into "Q". A list lies in no
// other list, so its placement has no listId.
TEST_P(CollectionPageWritesSuite, AListTakesItsPendingRenameAndItsConfirmedMove) {
    const domain::List list{.id = domain::ListId{"l-1"},
                            .name = domain::ListName{"Inbox"},
                            .orderKey = domain::OrderKey{"M"},
                            .workspaceId = kPageWorkspace};
    SyncStoreState state;
    state.listOutbox = {testing::listOutboxRow(
        testing::listMutation("op-1", "l-1",
                              {sync::RenameListCommand{.name = domain::ListName{"Home"}}}, "w-1"),
        4)};
    state.confirmedPlacements["workspaces/w-1/lists/l-1"] =
        LocalConfirmedPlacementRecord{.documentPath = "workspaces/w-1/lists/l-1",
                                      .entityKind = LocalSyncEntityKind::list,
                                      .workspaceId = "w-1",
                                      .listId = std::nullopt,
                                      .orderKey = "Q",
                                      .placementRevision = 9,
                                      .mutationSequence = 2};
    store_->setState(state);

    apply(page(sync::SyncCollection::lists, {activeListDocument(list, 1)}));

    EXPECT_EQ(store_->state().lists, (std::vector<ListProjectionRecord>{{.id = "l-1",
                                                                         .name = "Home",
                                                                         .orderKey = "Q",
                                                                         .projectionVersion = 1,
                                                                         .workspaceId = "w-1"}}));
}

TEST_P(CollectionPageWritesSuite, AFailedDocumentWithAnUnreadablePlacementIsStoredWithItsFailure) {
    LocalCollectionDocumentInput document = failedTaskDocument(serverTask(), 1);
    // Spoils the payload from which the placement is read. Since the conversion has failed
    // already, the page is still accepted and the text is stored unchanged; an active document
    // with the same payload makes its page fail.
    std::get<LocalTaskDocumentInput>(document.value).raw.taggedPayload = "not tagged";

    apply(taskPage({document}));

    EXPECT_EQ(store_->state().syncFailures.size(), 1U);
    EXPECT_EQ(store_->state().rawDocuments.at(taskDocumentPathOf(serverTask())).taggedPayload,
              domain::CanonicalText{"not tagged"});
}

TEST_P(CollectionPageWritesSuite, AnEmptyPageMovesTheCursorAndClearsTheRereadMark) {
    SyncStoreState state;
    // Starts with the reread mark set and an empty position, so the check at the end can tell that
    // the page changed both.
    state.syncCursors[{"w-1", sync::SyncCollection::tasks}] = {.position = {},
                                                               .rereadPending = true};
    store_->setState(state);
    ApplyLocalCollectionPageInput input = taskPage({});
    // The cursor names a document that the page does not contain. The position is thus taken from
    // the input as given and not worked out from the documents, which is what lets an empty page
    // move it.
    input.cursor = sync::SyncCursor{.collection = sync::SyncCollection::tasks,
                                    .documentId = sync::SyncDocumentId{"t-9"},
                                    .updatedAt = domain::Instant{.seconds = 40, .nanoseconds = 2},
                                    .workspaceId = kPageWorkspace};
    input.initialSyncCompleted = true;
    input.completesReread = true;

    apply(input);

    EXPECT_EQ(store_->state().syncCursors.at({"w-1", sync::SyncCollection::tasks}),
              (testing::SyncCursorRow{.position = {.documentId = domain::CanonicalText{"t-9"},
                                                   .initialSyncCompleted = true,
                                                   .updatedAtNanoseconds = 2,
                                                   .updatedAtSeconds = 40},
                                      .rereadPending = false}));
}

TEST_P(CollectionPageWritesSuite, AFailingOrRefusedPageLeavesRowsAndCursorAsTheyWere) {
    apply(taskPage({activeTaskDocument(serverTask(), 1)}));
    const SyncStoreState state = store_->state();
    domain::Task other = serverTask();
    other.id = domain::TaskId{"t-2"};
    // An active document whose placement cannot be read contradicts the page.
    LocalCollectionDocumentInput unplaceable = activeTaskDocument(other, 1);
    std::get<LocalTaskDocumentInput>(unplaceable.value).raw.taggedPayload = "not tagged";
    // The good document stands before the unreadable one, so a store that wrote as it went would
    // leave the title "First" behind. The whole page has to be undone, cursor included.
    ApplyLocalCollectionPageInput failing =
        taskPage({activeTaskDocument(serverTask("First"), 2), unplaceable});
    failing.cursor = sync::SyncCursor{.collection = sync::SyncCollection::tasks,
                                      .documentId = sync::SyncDocumentId{"t-2"},
                                      .updatedAt = domain::Instant{.seconds = 1, .nanoseconds = 0},
                                      .workspaceId = kPageWorkspace};
    // Keeps only the good document and changes the page's workspace to "w-2", while its document
    // and its cursor still belong to "w-1". That disagreement is now the only ground for refusing
    // it.
    ApplyLocalCollectionPageInput refused = failing;
    refused.documents = {activeTaskDocument(serverTask("First"), 2)};
    refused.workspaceId = domain::WorkspaceId{"w-2"};
    // Taken after the preparing page, so that one is not counted. An equal number afterwards shows
    // that neither rejected page committed a transaction, even one without visible changes.
    const int committed = driver_->committedTransactionCount();

    EXPECT_EQ(repository_.applyCollectionPage(failing), std::unexpected(LocalSyncWriteError{}));
    EXPECT_EQ(repository_.applyCollectionPage(refused), std::unexpected(LocalSyncWriteError{}));

    EXPECT_EQ(store_->state(), state);
    EXPECT_EQ(driver_->committedTransactionCount(), committed);
}

// A deletion ledger row of another kind or workspace than the document at its path does not read
// as its deletion: the page stores the document and the row stays as it was, reported.
TEST_P(CollectionPageWritesSuite, AConfirmedDeletionOfAnotherKindOrWorkspaceIsReportedAndKept) {
    const std::string path = taskDocumentPathOf(serverTask());
    // Each row is wrong in one respect only: the first in its kind, the second in its workspace.
    // Both have sequence 0, which would keep the raw form out if the row were taken as a deletion,
    // so a stored raw form shows that it was not.
    const std::vector<LocalConfirmedDeletionRecord> contradicting{
        {.documentPath = path,
         .entityKind = LocalSyncEntityKind::list,
         .workspaceId = "w-1",
         .mutationSequence = 0},
        {.documentPath = path,
         .entityKind = LocalSyncEntityKind::task,
         .workspaceId = "w-2",
         .mutationSequence = 0},
    };
    for (const LocalConfirmedDeletionRecord& deletion : contradicting) {
        SCOPED_TRACE(deletion.workspaceId.value);
        SyncStoreState state;
        state.confirmedDeletions[path] = deletion;
        store_->setState(state);

        apply(taskPage({activeTaskDocument(serverTask(), 1)}));

        const SyncStoreState after = store_->state();
        EXPECT_EQ(after.confirmedDeletions.at(path), deletion);
        EXPECT_TRUE(storedTask(after).has_value());
        EXPECT_TRUE(after.rawDocuments.contains(path));
    }
    // Checked once after both cases, with a single entry expected: the two contradictions share
    // the same table, key and reason, so the report does not tell kind from workspace.
    EXPECT_EQ(store_->unreadableRows(),
              (std::vector<LocalUnreadableRow>{
                  {.table = "confirmed_deletions",
                   .key = "document_path '" + path + "'",
                   .reason = "recorded for another kind or workspace than the document at its "
                             "path"}}));
}

}  // namespace quorla::local_db::testing::collection_page_writes
