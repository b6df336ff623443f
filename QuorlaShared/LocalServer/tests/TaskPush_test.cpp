// The task push of a server in the test process, called with the client's own request builder and
// typed client, its stored documents read with the client's own readers.
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Domain/Text/UnicodeText.h"
#include "Domain/testing/TaskFixtures.h"
#include "FirestoreContract/Documents/TaskCommentsDocument.h"
#include "FirestoreContract/Documents/TaskDocument.h"
#include "LocalServer/Store/ServerStore.h"
#include "LocalServer/Store/StoreTime.h"
#include "LocalServer/testing/InProcessLocalServer.h"
#include "LocalServer/testing/LocalServerClient.h"
#include "LocalServer/testing/PushCalls.h"
#include "LocalServer/testing/ServerDocuments.h"
#include "SyncContract/testing/TaskMutationSamples.h"

namespace quorla::local_server {
namespace {

namespace v1 = taskapp::v1;
using namespace testing;
using domain::ListId;
using domain::SubtaskId;
using domain::TaskId;
using sync::TaskMutationCommand;

std::string repeated(const std::string& text, int times) {
    std::string result;
    for (int index = 0; index < times; ++index) {
        result += text;
    }
    return result;
}

sync::CreateTaskCommand creation(const std::string& listId, const std::string& title,
                                 std::vector<sync::CreateTaskSubtask> subtasks = {}) {
    return {.origin = sync::TaskCreationOrigin::manual,
            .listId = ListId{listId},
            .note = domain::TaskNote{"a note"},
            .readingLanguageHint = sync::ReadingLanguageHint::none,
            .title = domain::TaskTitle{title},
            .subtasks = std::move(subtasks)};
}

// A comment to add, as the client's command carries it (the server takes its id and text).
domain::Comment newComment(const std::string& id, const std::string& text) {
    return {.authorUserId = std::nullopt,
            .createdAt = {},
            .id = {id},
            .taskId = {},
            .text = domain::CommentText{text},
            .updatedAt = {},
            .workspaceId = {}};
}

class TaskPushTest : public ::testing::Test {
protected:
    void SetUp() override {
        uid = client.signUpAnonymously();
        account = bootstrapAccountOf(server.store(), uid);
    }

    sync::TaskMutation mutation(const std::string& operationId, const std::string& taskId,
                                TaskMutationCommand command) const {
        return sync::testing::taskMutation(operationId, taskId, std::move(command),
                                           account.workspaceId);
    }

    // Stores an open task of the first list as the server's rules write it.
    void storeTask(const std::string& taskId) {
        server.store().write([&](StoreWriter& writer) {
            writeTask(writer, account.workspaceId, account.listId, taskId, "Stored " + taskId);
        });
    }

    [[nodiscard]] domain::Task task(const std::string& taskId) {
        return storedTask(server.store(), account.workspaceId, taskId).entity;
    }

    InProcessLocalServer server;
    LocalServerClient client{clientCloudConfig(server.port(), server.documentsPort()),
                             taskAppHost(server.port())};
    std::string uid;
    BootstrappedAccount account;
};

TEST_F(TaskPushTest, ACreatedTaskIsTheCallersPlacedFirstWithItsSubtasksInOrder) {
    storeTask("older");

    const auto response = pushTasks(
        client, {mutation("op1", "t1",
                          {creation(account.listId, repeated("é", 200),
                                    {{SubtaskId{"s1"}, domain::SubtaskText{"first"}},
                                     {SubtaskId{"s2"}, domain::SubtaskText{"second"}}})})});

    ASSERT_EQ(response.results_size(), 1);
    EXPECT_EQ(response.results(0).local_operation_id(), "op1");
    EXPECT_TRUE(response.results(0).applied().has_no_projection_change());
    const auto stored = storedTask(server.store(), account.workspaceId, "t1");
    EXPECT_EQ(stored.placementRevision, 1);
    EXPECT_EQ(stored.createdAt, stored.updatedAt);
    const auto& created = stored.entity;
    EXPECT_EQ(created.title.value, repeated("é", 200));
    EXPECT_EQ(created.note, domain::TaskNote{"a note"});
    EXPECT_EQ(created.createdByUserId.value, uid);
    EXPECT_EQ(created.listId.value, account.listId);
    EXPECT_EQ(created.status, domain::TaskStatus::open);
    EXPECT_TRUE(domain::precedesInSiblingOrder(created, task("older")));
    ASSERT_EQ(created.subtasks.size(), 2U);
    EXPECT_EQ(created.subtasks[0].id.value, "s1");
    EXPECT_EQ(created.subtasks[1].text.value, "second");
    EXPECT_TRUE(domain::precedesInSiblingOrder(created.subtasks[0], created.subtasks[1]));
}

TEST_F(TaskPushTest, EachCommandChangesTheStoredTaskAsTheClientsRulesSay) {
    storeTask("t1");
    const auto before = storedTask(server.store(), account.workspaceId, "t1");
    server.clock().advanceSeconds(60);

    pushTasks(client,
              {mutation("op1", "t1",
                        {sync::UpdateTaskContentCommand{.note = std::nullopt,
                                                        .readingLanguageHint = {},
                                                        .title = domain::TaskTitle{"Renamed"}}}),
               mutation("op2", "t1", {sync::SetTaskStatusCommand{domain::TaskStatus::completed}}),
               mutation("op3", "t1", {sync::SetTaskPinnedCommand{true, std::nullopt}}),
               mutation("op4", "t1", {sync::SetTaskAssigneesCommand{{domain::UserId{uid}}}}),
               mutation("op5", "t1",
                        {sync::testing::scheduleUpdate(
                            std::optional(std::optional(sync::testing::dailySchedule())))}),
               mutation("op6", "t1",
                        {sync::AddSubtaskCommand{.subtaskId = SubtaskId{"s1"},
                                                 .completed = false,
                                                 .nextSubtaskId = std::nullopt,
                                                 .previousSubtaskId = std::nullopt,
                                                 .provisionalOrderKey = {},
                                                 .readingLanguageHint = {},
                                                 .text = domain::SubtaskText{"one"}}}),
               mutation("op7", "t1",
                        {sync::AddSubtaskCommand{.subtaskId = SubtaskId{"s0"},
                                                 .completed = false,
                                                 .nextSubtaskId = SubtaskId{"s1"},
                                                 .previousSubtaskId = std::nullopt,
                                                 .provisionalOrderKey = {},
                                                 .readingLanguageHint = {},
                                                 .text = domain::SubtaskText{"zero"}}}),
               mutation("op8", "t1",
                        {sync::UpdateSubtaskCommand{.subtaskId = SubtaskId{"s1"},
                                                    .completed = true,
                                                    .readingLanguageHint = {},
                                                    .text = domain::SubtaskText{"done"}}})});

    const auto after = storedTask(server.store(), account.workspaceId, "t1");
    const auto& changed = after.entity;
    const auto now = firestore::instantFromFirestoreTimestamp(after.updatedAt);
    EXPECT_EQ(after.createdAt, before.createdAt);
    EXPECT_EQ(after.placementRevision, 1);
    EXPECT_EQ(changed.title.value, "Renamed");
    EXPECT_FALSE(changed.note.has_value());
    EXPECT_EQ(changed.status, domain::TaskStatus::completed);
    ASSERT_TRUE(changed.completedAt.has_value() && changed.pinnedAt.has_value());
    EXPECT_LT(changed.completedAt->seconds, now.seconds + 1);
    EXPECT_GE(changed.completedAt->seconds, now.seconds - 1);
    EXPECT_EQ(changed.assigneeUserIds, std::vector<domain::UserId>{domain::UserId{uid}});
    EXPECT_EQ(changed.recurrence, sync::testing::dailySchedule().rule);
    EXPECT_EQ(changed.recurrenceDue, sync::testing::dailySchedule().due);
    EXPECT_TRUE(changed.recurrenceEditedAt.has_value());
    EXPECT_EQ(changed.scheduleGeneration.value, before.entity.scheduleGeneration.value + 1);
    EXPECT_EQ(changed.reminders, sync::testing::scheduleUpdate(std::nullopt).reminders);
    ASSERT_EQ(changed.subtasks.size(), 2U);
    const auto& [one, zero] = std::pair(changed.subtasks[0], changed.subtasks[1]);
    EXPECT_EQ(zero.id.value, "s0");
    EXPECT_TRUE(domain::precedesInSiblingOrder(zero, one));
    EXPECT_TRUE(one.completed);
    EXPECT_EQ(one.text.value, "done");
}

TEST_F(TaskPushTest, ARefusedMutationChangesNothingAndTheRestOfThePushGoesOn) {
    for (const char* id : {"open", "gone", "exhausted", "with-comments"}) {
        storeTask(id);
    }
    pushTasks(client, {mutation("setup-1", "gone", {sync::DeleteTaskCommand{}})});
    auto exhausted = storedTask(server.store(), account.workspaceId, "exhausted");
    server.store().write([&](StoreWriter& writer) {
        exhausted.entity.scheduleGeneration = {4294967295U};
        const auto body = firestore::serializeTaskDocument(exhausted.entity, exhausted.createdAt,
                                                           exhausted.updatedAt, 1);
        writer.put("workspaces/" + account.workspaceId + "/tasks/exhausted", *body);
        const domain::TaskComments comments{
            .comments = {domain::Comment{.authorUserId = domain::UserId{"someone-else"},
                                         .createdAt = {1'700'000'000, 0},
                                         .id = {"theirs"},
                                         .taskId = {"with-comments"},
                                         .text = domain::CommentText{"Mine"},
                                         .updatedAt = {1'700'000'000, 0},
                                         .workspaceId = {account.workspaceId}}},
            .taskId = {"with-comments"},
            .workspaceId = {account.workspaceId}};
        const auto stamp = timestampOfMicroseconds(writer.stamp());
        writer.put("workspaces/" + account.workspaceId + "/comments/with-comments",
                   *firestore::serializeTaskCommentsDocument(comments, stamp, stamp));
    });
    const auto schedule = [](std::vector<domain::Reminder> reminders, domain::Due due) {
        return sync::UpdateTaskScheduleCommand{
            .due = std::move(due), .recurrence = std::nullopt, .reminders = std::move(reminders)};
    };
    using domain::testing::reminder;
    struct Case {
        const char* name;
        std::string taskId;
        TaskMutationCommand command;
        v1::MutationRejectionReason reason;
        std::string workspaceId = {};
    };
    const std::vector<Case> cases = {
        {"a title of 201 scalars",
         "new-1",
         {creation(account.listId, repeated("é", 201))},
         v1::MUTATION_REJECTION_REASON_TASK_TITLE_TOO_LONG},
        {"an empty title",
         "new-2",
         {creation(account.listId, "")},
         v1::MUTATION_REJECTION_REASON_TASK_TITLE_REQUIRED},
        {"a note of 10,001 scalars",
         "open",
         {sync::UpdateTaskContentCommand{.note = domain::TaskNote{std::string(10001, 'n')},
                                         .readingLanguageHint = {},
                                         .title = domain::TaskTitle{"t"}}},
         v1::MUTATION_REJECTION_REASON_TASK_NOTE_TOO_LONG},
        {"a list that does not exist",
         "new-3",
         {creation("no-such-list", "t")},
         v1::MUTATION_REJECTION_REASON_LIST_NOT_FOUND},
        {"an identifier in use",
         "open",
         {creation(account.listId, "t")},
         v1::MUTATION_REJECTION_REASON_UNSPECIFIED},
        {"an identifier of a deleted task",
         "gone",
         {creation(account.listId, "t")},
         v1::MUTATION_REJECTION_REASON_TASK_DELETED},
        {"a workspace the caller is not in",
         "open",
         {sync::SetTaskPinnedCommand{true, {}}},
         v1::MUTATION_REJECTION_REASON_WORKSPACE_ACCESS_REVOKED,
         "someone-elses"},
        {"a task that does not exist",
         "missing",
         {sync::SetTaskPinnedCommand{true, {}}},
         v1::MUTATION_REJECTION_REASON_TASK_NOT_FOUND},
        {"a deleted task",
         "gone",
         {sync::SetTaskPinnedCommand{true, {}}},
         v1::MUTATION_REJECTION_REASON_TASK_DELETED},
        {"an assignee who is no member",
         "open",
         {sync::SetTaskAssigneesCommand{{domain::UserId{uid}, domain::UserId{"stranger"}}}},
         v1::MUTATION_REJECTION_REASON_TASK_ASSIGNEE_NOT_CURRENT},
        {"an assignee twice",
         "open",
         {sync::SetTaskAssigneesCommand{{domain::UserId{uid}, domain::UserId{uid}}}},
         v1::MUTATION_REJECTION_REASON_TASK_ASSIGNEE_INVALID},
        {"four reminders",
         "open",
         {schedule({reminder("a"), reminder("b"), reminder("c"), reminder("d")},
                   domain::testing::scheduledDue())},
         v1::MUTATION_REJECTION_REASON_TASK_REMINDER_LIMIT_EXCEEDED},
        {"a reminder without a due",
         "open",
         {schedule({reminder("a")}, domain::NoDue{})},
         v1::MUTATION_REJECTION_REASON_TASK_REMINDER_REQUIRES_DUE},
        {"a schedule generation that cannot grow",
         "exhausted",
         {schedule({}, domain::NoDue{})},
         v1::MUTATION_REJECTION_REASON_TASK_SCHEDULE_GENERATION_EXHAUSTED},
        {"a subtask that does not exist",
         "open",
         {sync::UpdateSubtaskCommand{.subtaskId = SubtaskId{"none"},
                                     .completed = true,
                                     .readingLanguageHint = {},
                                     .text = domain::SubtaskText{"x"}}},
         v1::MUTATION_REJECTION_REASON_SUBTASK_NOT_FOUND},
        {"a subtask of 301 scalars",
         "open",
         {sync::AddSubtaskCommand{.subtaskId = SubtaskId{"long"},
                                  .completed = false,
                                  .nextSubtaskId = {},
                                  .previousSubtaskId = {},
                                  .provisionalOrderKey = {},
                                  .readingLanguageHint = {},
                                  .text = domain::SubtaskText{std::string(301, 's')}}},
         v1::MUTATION_REJECTION_REASON_SUBTASK_TEXT_TOO_LONG},
        {"a comment of 1,001 scalars",
         "open",
         {sync::AddCommentCommand{newComment("c", std::string(1001, 'c'))}},
         v1::MUTATION_REJECTION_REASON_COMMENT_TEXT_TOO_LONG},
        {"another member's comment edited",
         "with-comments",
         {sync::UpdateCommentCommand{{"theirs"}, domain::CommentText{"Changed"}}},
         v1::MUTATION_REJECTION_REASON_COMMENT_AUTHOR_REQUIRED},
        {"another member's comment deleted",
         "with-comments",
         {sync::DeleteCommentCommand{{"theirs"}}},
         v1::MUTATION_REJECTION_REASON_COMMENT_AUTHOR_REQUIRED},
        {"a comment that does not exist",
         "with-comments",
         {sync::DeleteCommentCommand{{"none"}}},
         v1::MUTATION_REJECTION_REASON_COMMENT_NOT_FOUND},
        {"an attachment the task does not have",
         "open",
         {sync::RemoveAttachmentCommand{{"none"}}},
         v1::MUTATION_REJECTION_REASON_TASK_ATTACHMENT_NOT_FOUND},
        {"a move into a list that does not exist",
         "open",
         {sync::MoveTaskCommand{.listId = ListId{"no-such-list"}, .provisionalOrderKey = {}}},
         v1::MUTATION_REJECTION_REASON_LIST_NOT_FOUND},
    };
    std::vector<sync::TaskMutation> mutations;
    for (std::size_t index = 0; index < cases.size(); ++index) {
        auto entry =
            mutation("case-" + std::to_string(index), cases[index].taskId, cases[index].command);
        if (!cases[index].workspaceId.empty()) {
            entry.workspaceId = {cases[index].workspaceId};
        }
        mutations.push_back(std::move(entry));
    }
    mutations.push_back(mutation("last", "open", {sync::SetTaskPinnedCommand{true, {}}}));
    const auto sequence = lastSequence(server.store());

    const auto response = pushTasks(client, mutations);

    ASSERT_EQ(response.results_size(), static_cast<int>(cases.size()) + 1);
    for (std::size_t index = 0; index < cases.size(); ++index) {
        SCOPED_TRACE(cases[index].name);
        const auto& result = response.results(static_cast<int>(index));
        EXPECT_EQ(result.local_operation_id(), "case-" + std::to_string(index));
        ASSERT_TRUE(result.has_rejected());
        EXPECT_EQ(result.rejected().reason(), cases[index].reason);
    }
    EXPECT_TRUE(response.results(static_cast<int>(cases.size())).has_applied());
    EXPECT_EQ(lastSequence(server.store()), sequence + 1);
    EXPECT_TRUE(task("open").pinnedAt.has_value());
}

TEST_F(TaskPushTest, TheSamePushSentAgainGetsTheSameAnswersAndChangesNothing) {
    storeTask("a");
    storeTask("b");
    const auto request =
        taskPushOf({mutation("op1", "new", {creation(account.listId, "New")}),
                    mutation("op2", "a",
                             {sync::MoveTaskCommand{.listId = ListId{account.listId},
                                                    .previousTaskId = TaskId{"b"},
                                                    .provisionalOrderKey = {}}}),
                    mutation("op3", "missing", {sync::DeleteTaskCommand{}})});
    const auto first = sendTaskPush(client, request);
    ASSERT_TRUE(first.result.has_value());
    const auto sequence = lastSequence(server.store());
    const auto created = storedTask(server.store(), account.workspaceId, "new");
    server.clock().advanceSeconds(10);

    const auto second = sendTaskPush(client, request);

    ASSERT_TRUE(second.result.has_value());
    EXPECT_EQ(second.result->SerializeAsString(), first.result->SerializeAsString());
    EXPECT_TRUE(first.result->results(1).applied().has_task_placement());
    EXPECT_TRUE(first.result->results(2).has_rejected());
    EXPECT_EQ(lastSequence(server.store()), sequence);
    EXPECT_EQ(storedTask(server.store(), account.workspaceId, "new"), created);
}

TEST_F(TaskPushTest, AMoveBetweenTwoTasksPlacesItStrictlyBetweenThemOneRevisionOn) {
    for (const char* id : {"a", "b", "c"}) {
        storeTask(id);
    }
    const auto before = storedTask(server.store(), account.workspaceId, "c");

    const auto response =
        pushTasks(client, {mutation("op-move", "c",
                                    {sync::MoveTaskCommand{.listId = ListId{account.listId},
                                                           .nextTaskId = TaskId{"b"},
                                                           .previousTaskId = TaskId{"a"},
                                                           .provisionalOrderKey = {}}})});

    const auto& placement = response.results(0).applied().task_placement();
    const auto after = storedTask(server.store(), account.workspaceId, "c");
    EXPECT_EQ(placement.list_id().value(), account.listId);
    EXPECT_EQ(placement.order_key(), after.entity.orderKey.value);
    EXPECT_EQ(placement.placement_revision(), before.placementRevision + 1);
    EXPECT_EQ(after.placementRevision, before.placementRevision + 1);
    EXPECT_TRUE(domain::utf16CodeUnitsPrecede(task("a").orderKey.value, placement.order_key()));
    EXPECT_TRUE(domain::utf16CodeUnitsPrecede(placement.order_key(), task("b").orderKey.value));
    EXPECT_TRUE(placement.order_key().ends_with("~op-move"));
}

TEST_F(TaskPushTest, ADeletedTaskLeavesATombstoneAndTakesItsCommentsAlong) {
    storeTask("t1");
    pushTasks(client,
              {mutation("op1", "t1", {sync::AddCommentCommand{newComment("c1", "Hello")}})});
    const auto comments = storedComments(server.store(), account.workspaceId, "t1");
    const auto revision = storedTask(server.store(), account.workspaceId, "t1").placementRevision;

    pushTasks(client, {mutation("op2", "t1", {sync::DeleteTaskCommand{}})});

    ASSERT_EQ(comments.comments.size(), 1U);
    EXPECT_EQ(comments.comments[0].authorUserId, domain::UserId{uid});
    EXPECT_EQ(comments.comments[0].text.value, "Hello");
    const auto path = "workspaces/" + account.workspaceId + "/tasks/t1";
    EXPECT_EQ(recordStateAt(server.store(), path), "DELETED");
    std::optional<StoredDocument> tombstone;
    server.store().read([&](const StoreReader& reader) { tombstone = reader.document(path); });
    const auto parsed =
        firestore::parseTaskSyncDocument({account.workspaceId}, "t1", tombstone->body);
    ASSERT_TRUE(parsed.has_value());
    const auto& deleted = std::get<firestore::DeletedFirestoreSyncDocument>(parsed->value);
    EXPECT_EQ(deleted.placementRevision, revision + 1);
    EXPECT_EQ(recordStateAt(server.store(), "workspaces/" + account.workspaceId + "/comments/t1"),
              "");
}

TEST_F(TaskPushTest, IdentifiersTheHostedDatabaseRefusesAreRejectedAndNothingIsKept) {
    const std::vector<std::string> refused = {".", "..", "__t__", std::string(1501, 't'),
                                              std::string("t\0", 2)};
    const auto sequence = lastSequence(server.store());
    std::vector<sync::TaskMutation> mutations;
    for (std::size_t index = 0; index < refused.size(); ++index) {
        mutations.push_back(mutation("op-task-" + std::to_string(index), refused[index],
                                     {creation(account.listId, "t")}));
        mutations.push_back(sync::testing::taskMutation(
            "op-workspace-" + std::to_string(index), "t" + std::to_string(index),
            {sync::SetTaskPinnedCommand{true, {}}}, refused[index]));
    }
    mutations.push_back(mutation("op-taken", "t.1", {creation(account.listId, "t")}));

    const auto response = pushTasks(client, mutations);

    ASSERT_EQ(response.results_size(), static_cast<int>(mutations.size()));
    for (std::size_t index = 0; index + 1 < mutations.size(); ++index) {
        SCOPED_TRACE(mutations[index].localOperationId.value);
        ASSERT_TRUE(response.results(static_cast<int>(index)).has_rejected());
        EXPECT_EQ(response.results(static_cast<int>(index)).rejected().reason(),
                  v1::MUTATION_REJECTION_REASON_UNSPECIFIED);
    }
    EXPECT_TRUE(response.results(static_cast<int>(mutations.size()) - 1).has_applied());
    // The one task made, and the answers kept.
    EXPECT_EQ(task("t.1").title.value, "t");
    server.store().read(
        [&](const StoreReader& reader) { EXPECT_EQ(reader.changesAfter(sequence).size(), 1U); });
}

TEST_F(TaskPushTest, APushBeyondTheClientsLimitsOrWithoutOperationIdsIsRefusedWhole) {
    std::vector<sync::TaskMutation> tooMany;
    for (int index = 0; index < 51; ++index) {
        tooMany.push_back(mutation("op" + std::to_string(index), "t" + std::to_string(index),
                                   {creation(account.listId, "t")}));
    }
    auto unnamed = taskPushOf({mutation("op", "t", {creation(account.listId, "t")})});
    unnamed.mutable_mutations(0)->clear_local_operation_id();
    auto tooLarge = taskPushOf({mutation("op", "t", {creation(account.listId, "t")})});
    tooLarge.mutable_mutations(0)->mutable_create_task()->set_note(std::string(524288, 'n'));
    const auto sequence = lastSequence(server.store());

    for (const auto& request : {taskPushOf(tooMany), unnamed, tooLarge}) {
        const auto answer = sendTaskPush(client, request);

        ASSERT_FALSE(answer.result.has_value());
        EXPECT_EQ(answer.result.error().code, 3);
    }
    EXPECT_EQ(lastSequence(server.store()), sequence);
}

}  // namespace
}  // namespace quorla::local_server
