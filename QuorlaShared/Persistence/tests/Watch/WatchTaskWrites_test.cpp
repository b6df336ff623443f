/*
 * Checks the driver call that stores a batch of new tasks, can delete one task in the same step,
 * and queues a mutation in the outbox for each change. A test puts rows in place with the
 * fixture's helpers, clears the counters so that its own setup is not counted, and calls
 * writeTasks. It then compares the returned operation ids, the stored rows and the queued
 * mutations, whose expected form is rebuilt from the same input. The refusal tests share one rule:
 * a call that throws leaves tasks and outbox as they were and notifies nobody.
 */
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Domain/Core/DomainError.h"
#include "Domain/testing/TaskFixtures.h"
#include "LocalDBModel/Repository/LocalRepositoryWriteError.h"
#include "Persistence/Widget/WidgetCompletionError.h"
#include "SyncContract/testing/TaskMutationSamples.h"
#include "Widget/WidgetAccountFixture.h"

namespace quorla::persistence {
namespace {

using local_db::SQLiteValue;

const domain::WorkspaceId kWatchWorkspace{"w-1"};

// Every id comes from the name: "a" gives task "t-a", operation "op-a", schedule operation
// "op-a-schedule" and subtask "s-a", so tests can write the expected ids as plain text. The
// schedule id is filled in even without a due, but the driver uses it only for a task that has
// one.
WatchTaskWrite watchWrite(const std::string& name, domain::Due due = domain::NoDue{}) {
    return {.taskID = domain::TaskId{"t-" + name},
            .operationID = sync::LocalOperationId{"op-" + name},
            .scheduleOperationID = sync::LocalOperationId{"op-" + name + "-schedule"},
            .title = "Task " + name,
            .note = "Note " + name,
            .due = std::move(due),
            .subtasks = {domain::Subtask{.completed = false,
                                         .id = domain::SubtaskId{"s-" + name},
                                         .orderKey = domain::OrderKey{"O~s"},
                                         .text = domain::SubtaskText{"Step " + name},
                                         .textReadingJa = std::nullopt}},
            .origin = sync::TaskCreationOrigin::share,
            .readingLanguageHint = sync::ReadingLanguageHint::ja};
}

// An open task of list "l-1" in workspace "w-1", pinned or not.
domain::Task listTask(const std::string& id, const std::string& orderKey, bool pinned) {
    auto input = domain::testing::minimalTaskInput();
    input.id = domain::TaskId{id};
    input.orderKey = domain::OrderKey{orderKey};
    if (pinned) {
        input.pinnedAt = domain::Instant{domain::testing::kJanuaryFirst2024, 0};
    }
    // An input that the domain refuses has no value to take, so a bad fixture fails here and not
    // later in a test's own checks.
    return domain::TaskLogic::createTask(input).value();
}

// The operation id is passed separately because one write can lead to two mutations for the same
// task, a creation and a schedule, each under its own id.
sync::TaskMutation watchMutation(const WatchTaskWrite& write, sync::TaskMutationCommand command,
                                 const sync::LocalOperationId& operationId) {
    return sync::TaskMutation{.command = std::move(command),
                              .localOperationId = operationId,
                              .taskId = write.taskID,
                              .workspaceId = kWatchWorkspace};
}

// Builds the creation the outbox is expected to hold. It dereferences the note and takes only the
// first subtask, so the write needs a note and exactly one subtask, as watchWrite gives it. The
// due is not part of this command; it travels in a separate schedule mutation.
sync::TaskMutation creationOf(const WatchTaskWrite& write) {
    return watchMutation(write,
                         {sync::CreateTaskCommand{.origin = write.origin,
                                                  .listId = domain::ListId{"l-1"},
                                                  .note = domain::TaskNote{*write.note},
                                                  .readingLanguageHint = write.readingLanguageHint,
                                                  .title = domain::TaskTitle{write.title},
                                                  .subtasks = {{.subtaskId = write.subtasks[0].id,
                                                                .text = write.subtasks[0].text}}}},
                         write.operationID);
}

std::vector<sync::LocalOperationId> operationIds(const std::vector<std::string>& ids) {
    std::vector<sync::LocalOperationId> operations;
    for (const auto& id : ids) {
        operations.push_back(sync::LocalOperationId{id});
    }
    return operations;
}

class WatchTaskWritesTest : public testing::WidgetAccountFixture {
protected:
    // The counters are cleared last, so whatever storing the account triggers is not counted in a
    // test.
    void SetUp() override {
        WidgetAccountFixture::SetUp();
        storeAccount();
        hookCalls = 0;
        notifications = 0;
    }

    // Fixes the user, workspace and destination list. The task to delete and its operation id stay
    // separate arguments so that a test can pass one without the other.
    std::vector<sync::LocalOperationId> writeTasks(
        const std::vector<WatchTaskWrite>& creates,
        const std::optional<std::string>& deleting = std::nullopt,
        const std::optional<std::string>& deletionID = std::nullopt) {
        return driver.writeWatchTasks(
            domain::UserId{"u-1"}, kWatchWorkspace, domain::ListId{"l-1"}, creates,
            deleting ? std::optional(domain::TaskId{*deleting}) : std::nullopt,
            deletionID ? std::optional(sync::LocalOperationId{*deletionID}) : std::nullopt);
    }

    std::vector<sync::TaskMutation> outboxMutations() {
        std::vector<sync::TaskMutation> mutations;
        for (const auto& row : readOutbox()) {
            // EXPECT records a wrong state but carries on, so the list of mutations is still
            // complete for the caller to compare.
            EXPECT_EQ(row.entry.state, sync::OutboxStatus::queued);
            mutations.push_back(row.entry.mutation);
        }
        return mutations;
    }

    std::string orderKeyOf(const std::string& taskId) {
        // std::get throws unless the value is text, so a null key ends the test and is not
        // compared as if it were a small one.
        return std::get<std::string>(
            scalar("SELECT order_key FROM tasks WHERE id = '" + taskId + "'").value);
    }
};

TEST_F(WatchTaskWritesTest, CreationsGoAboveTheFirstOpenUnpinnedTaskInTheirOrderAndOnlyOnce) {
    // By key alone "A" comes before "O~t" and "O~t" before "P". The pinned and the completed task
    // do not count as the first open one, so "t-first" with "O~t" is the task that the new ones go
    // above.
    storeRow(listTask("t-pinned", "A", true));
    storeRow(completedTask("t-done", false));
    storeRow(listTask("t-first", "O~t", false));
    storeRow(listTask("t-later", "P", false));
    notifications = 0;
    const auto a = watchWrite("a");
    const auto b = watchWrite("b", domain::testing::scheduledDue());
    const auto c = watchWrite("c");

    const auto written = writeTasks({a, b, c});

    // The batch is written from last to first: c goes above "t-first", b above c and a above b,
    // which leaves a, b, c from top to bottom. The ids come back in the order of writing. Only b
    // has a due, so only b adds a schedule id, directly after its creation.
    EXPECT_EQ(written, operationIds({"op-c", "op-b", "op-b-schedule", "op-a"}));
    EXPECT_LT(orderKeyOf("t-a"), orderKeyOf("t-b"));
    EXPECT_LT(orderKeyOf("t-b"), orderKeyOf("t-c"));
    // Keys compare as plain strings, and the smaller key stands higher in the list.
    EXPECT_LT(orderKeyOf("t-c"), "O~t");
    // Joining with || gives null as soon as one part is null, so this one comparison also proves
    // that each of these columns is filled.
    EXPECT_EQ(scalar("SELECT title || ' ' || note || ' ' || created_by_user_id || ' ' || list_id "
                     "|| ' ' || status || ' ' || projection_version || ' ' || due_time_zone FROM "
                     "tasks WHERE id = 't-b'"),
              SQLiteValue::text("Task b Note b u-1 l-1 OPEN 1 Asia/Tokyo"));
    EXPECT_EQ(count("SELECT COUNT(*) FROM subtasks WHERE task_id IN ('t-a', 't-b', 't-c')"), 3);
    // Recurrence is left unset in the expected command. The json_type check further down tells
    // that apart from an explicit null: a path that is absent gives SQL null, while a JSON null
    // would give the text 'null'.
    const auto schedule = watchMutation(
        b, {sync::UpdateTaskScheduleCommand{.due = b.due, .reminders = {}}}, b.scheduleOperationID);
    EXPECT_EQ(outboxMutations(),
              (std::vector{creationOf(c), creationOf(b), schedule, creationOf(a)}));
    // Four entries whose numbers span 3, such as 1 to 4, leave no gap when the numbers are
    // distinct.
    EXPECT_EQ(count("SELECT MAX(sequence) - MIN(sequence) FROM outbox"), 3);
    // The schedule leaves the recurrence as it is rather than clearing it.
    EXPECT_EQ(scalar("SELECT json_type(tagged_payload, '$.mutation.command.recurrence') FROM "
                     "outbox WHERE command_kind = 'UPDATE_TASK_SCHEDULE'"),
              SQLiteValue::null());
    // One call gives one notification, although it queued four mutations.
    EXPECT_EQ(notifications, 1);
    EXPECT_EQ(commentNotifications, 0);

    // The same batch again finds all three tasks known and writes nothing. The outbox stays at 4
    // and the tasks at 7, four from the setup and three created. The call still succeeds, so the
    // notification count rises to 2.
    EXPECT_EQ(writeTasks({a, b, c}), std::vector<sync::LocalOperationId>{});

    EXPECT_EQ(count("SELECT COUNT(*) FROM outbox"), 4);
    EXPECT_EQ(count("SELECT COUNT(*) FROM tasks"), 7);
    EXPECT_EQ(notifications, 2);
}

TEST_F(WatchTaskWritesTest, ATaskKnownInAnyFormIsNotCreatedAgain) {
    const auto known = listTask("t-known", "O~k", false);
    struct Case {
        std::string name;
        std::function<void()> record;
    };
    // Each case leaves a different trace of "t-known". Any one of them must be enough to make the
    // task known, even when no task row exists, as with a queued or confirmed deletion. Otherwise
    // a repeated write would bring a deleted task back.
    const std::vector<Case> cases{
        {.name = "task row", .record = [&] { storeRow(known); }},
        {.name = "outbox entry",
         .record =
             [&] {
                 storeOutboxRow(sync::testing::taskMutation("op-x", "t-known",
                                                            {sync::DeleteTaskCommand{}}, "w-1"),
                                1);
             }},
        {.name = "stored document", .record = [&] { storeDocument(known); }},
        {.name = "confirmed deletion",
         .record =
             [&] {
                 pool->write([](SqlConnection& writer) {
                     writer.execute(
                         "INSERT INTO confirmed_deletions (document_path, workspace_id, "
                         "entity_kind, mutation_sequence) VALUES ('workspaces/w-1/tasks/t-known', "
                         "'w-1', 'TASK', 3)");
                 });
             }},
    };
    auto write = watchWrite("known");
    const domain::TaskId unknown{"t-unknown"};
    // The question is whether all the given tasks are known, so an empty list gives true.
    EXPECT_TRUE(driver.hasWatchTaskRecords(kWatchWorkspace, {}));
    for (const auto& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        // The list has to cover every table a case writes to. A trace left by one case would
        // otherwise make the next one pass without its own record.
        pool->write([](SqlConnection& writer) {
            for (const char* table : {"tasks", "subtasks", "task_reminders", "task_assignees",
                                      "outbox", "firestore_raw_documents", "confirmed_deletions"}) {
                writer.execute(std::string("DELETE FROM ") + table);
            }
        });
        EXPECT_FALSE(driver.hasWatchTaskRecords(kWatchWorkspace, {write.taskID}));

        testCase.record();

        EXPECT_TRUE(driver.hasWatchTaskRecords(kWatchWorkspace, {write.taskID}));
        // One unknown id is enough to make the answer false, and a record counts only in its own
        // workspace, as the next check shows for "w-2".
        EXPECT_FALSE(driver.hasWatchTaskRecords(kWatchWorkspace, {write.taskID, unknown}));
        EXPECT_FALSE(driver.hasWatchTaskRecords(domain::WorkspaceId{"w-2"}, {write.taskID}));
        // The starting count depends on the case, since the first one stores a task row itself, so
        // the check compares before and after instead of using a fixed number.
        const auto rowsBefore = count("SELECT COUNT(*) FROM tasks");
        EXPECT_EQ(writeTasks({write}), std::vector<sync::LocalOperationId>{});
        EXPECT_EQ(count("SELECT COUNT(*) FROM tasks"), rowsBefore);
    }
}

TEST_F(WatchTaskWritesTest, ASplitDeletesTheReplacedTaskAfterItsCreations) {
    storeRow(openTask("t-old"));
    notifications = 0;
    const auto a = watchWrite("a");

    const auto written = writeTasks({a}, "t-old", "op-delete");

    // The creations come before the deletion, both in the returned ids and in the outbox, so the
    // replacement is queued ahead of the removal.
    EXPECT_EQ(written, operationIds({"op-a", "op-delete"}));
    EXPECT_EQ(count("SELECT COUNT(*) FROM tasks WHERE id = 't-old'"), 0);
    // Rows that belong to the deleted task must go with it, or they would stay behind without a
    // task.
    for (const char* table : {"subtasks", "task_reminders", "task_assignees"}) {
        SCOPED_TRACE(table);
        EXPECT_EQ(count(std::string("SELECT COUNT(*) FROM ") + table + " WHERE task_id = 't-old'"),
                  0);
    }
    const auto deletion =
        sync::testing::taskMutation("op-delete", "t-old", {sync::DeleteTaskCommand{}}, "w-1");
    EXPECT_EQ(outboxMutations(), (std::vector{creationOf(a), deletion}));
    EXPECT_EQ(notifications, 1);
    // The deletion triggers the comment notification once; the test that only creates tasks
    // expects 0.
    EXPECT_EQ(commentNotifications, 1);
}

TEST_F(WatchTaskWritesTest, DeletesOnlyAStoredTaskNamedWithItsOperation) {
    struct Case {
        std::string name;
        std::optional<std::string> deleting;
        std::optional<std::string> deletionID;
    };
    // A deletion needs the task, its operation id and a stored row. Each case lacks one of the
    // three, and the call then returns an empty list without throwing.
    const std::vector<Case> cases{
        {.name = "task without operation", .deleting = "t-old", .deletionID = std::nullopt},
        {.name = "operation without task", .deleting = std::nullopt, .deletionID = "op-delete"},
        {.name = "task not stored", .deleting = "t-gone", .deletionID = "op-delete"},
    };
    storeRow(openTask("t-old"));
    for (const auto& testCase : cases) {
        SCOPED_TRACE(testCase.name);

        EXPECT_EQ(writeTasks({}, testCase.deleting, testCase.deletionID),
                  std::vector<sync::LocalOperationId>{});

        EXPECT_EQ(count("SELECT COUNT(*) FROM tasks WHERE id = 't-old'"), 1);
        EXPECT_EQ(count("SELECT COUNT(*) FROM outbox"), 0);
    }
}

TEST_F(WatchTaskWritesTest, WithNothingToWriteOnlyTheAccessIsCheckedAndTheCallbacksStillRun) {
    // A missing destination list refuses a call that creates tasks, as the DestinationListDeleted
    // case shows. With no creations the list is not needed, so the same state must pass here.
    pool->write([](SqlConnection& writer) { writer.execute("DELETE FROM lists"); });

    EXPECT_EQ(writeTasks({}), std::vector<sync::LocalOperationId>{});

    // The callbacks run although no row was written, so a caller cannot take a notification as
    // proof of a change.
    EXPECT_EQ(hookCalls, 2);
    EXPECT_EQ(notifications, 1);
}

// The statements run in order, after the account and one task are stored. A value in deleting
// makes the call a pure deletion; without it the call creates two tasks. The name becomes part of
// the test's name, so it must be unique and hold only letters, digits or underscores.
struct WatchRefusalCase {
    std::string name;
    std::vector<std::string> statements;
    std::optional<std::string> deleting;
    WidgetCompletionError error;
};

class WatchTaskWriteRefusalTest : public WatchTaskWritesTest,
                                  public ::testing::WithParamInterface<WatchRefusalCase> {};

TEST_P(WatchTaskWriteRefusalTest, RefusesTheWholeCall) {
    storeRow(listTask("t-old", "P", false));
    notifications = 0;
    pool->write([](SqlConnection& writer) {
        for (const auto& statement : GetParam().statements) {
            writer.execute(statement);
        }
    });
    // Creating and deleting are tried apart, so a refusal can be traced to one of them. The call
    // passes "op-delete" in both forms, which has no effect when no task is named.
    const auto creates = GetParam().deleting ? std::vector<WatchTaskWrite>{}
                                             : std::vector{watchWrite("a"), watchWrite("b")};

    // The result is an optional, so a call that throws nothing fails this comparison too.
    EXPECT_EQ(thrownBy<WidgetCompletionError>(
                  [&] { return writeTasks(creates, GetParam().deleting, "op-delete"); }),
              GetParam().error);

    // The one task left is "t-old", which shows both that no creation stayed and that the deletion
    // did not happen.
    EXPECT_EQ(count("SELECT COUNT(*) FROM tasks"), 1);
    EXPECT_EQ(count("SELECT COUNT(*) FROM outbox"), 0);
    EXPECT_EQ(notifications, 0);
}

// NoUserRow also deletes the lists, so it fixes the order of the checks: the missing account is
// reported before the missing list. NoLongerAMember keeps the membership row but gives it to
// another user, so the row must match the user and not merely exist. In the last case list "l-1"
// is still there while the task points to "l-gone", so a deletion has to check the task's own list
// and not the destination passed in.
INSTANTIATE_TEST_SUITE_P(
    Cases, WatchTaskWriteRefusalTest,
    ::testing::Values(WatchRefusalCase{.name = "NoUserRow",
                                       .statements = {"DELETE FROM users", "DELETE FROM lists"},
                                       .deleting = std::nullopt,
                                       .error = WidgetCompletionError::accountUnavailable},
                      WatchRefusalCase{.name = "NoAccessRow",
                                       .statements = {"DELETE FROM user_workspace_access"},
                                       .deleting = std::nullopt,
                                       .error = WidgetCompletionError::workspaceLeft},
                      WatchRefusalCase{.name = "NoWorkspaceRow",
                                       .statements = {"DELETE FROM workspaces"},
                                       .deleting = "t-old",
                                       .error = WidgetCompletionError::workspaceLeft},
                      WatchRefusalCase{.name = "NoLongerAMember",
                                       .statements = {"UPDATE memberships SET user_id = 'u-9'"},
                                       .deleting = std::nullopt,
                                       .error = WidgetCompletionError::workspaceLeft},
                      WatchRefusalCase{.name = "DestinationListDeleted",
                                       .statements = {"DELETE FROM lists"},
                                       .deleting = std::nullopt,
                                       .error = WidgetCompletionError::listDeleted},
                      WatchRefusalCase{.name = "ListOfTheDeletedTaskMissing",
                                       .statements = {"UPDATE tasks SET list_id = 'l-gone'"},
                                       .deleting = "t-old",
                                       .error = WidgetCompletionError::listDeleted}),
    [](const ::testing::TestParamInfo<WatchRefusalCase>& info) { return info.param.name; });

TEST_F(WatchTaskWritesTest, OperationIdsThatRepeatEachOtherOrAQueuedEntryRefuseTheWholeCall) {
    storeRow(openTask("t-old"));
    // This entry belongs to another task, so only its operation id can clash with the calls below.
    storeOutboxRow(
        sync::testing::taskMutation("op-queued", "t-other", {sync::DeleteTaskCommand{}}, "w-1"), 1);
    // Gives each write a due, so that its schedule id is really used and can take part in a clash.
    const auto named = [](const std::string& name, const std::string& operation,
                          const std::string& schedule) {
        auto write = watchWrite(name, domain::testing::scheduledDue());
        write.operationID = sync::LocalOperationId{operation};
        write.scheduleOperationID = sync::LocalOperationId{schedule};
        return write;
    };
    struct Case {
        std::string name;
        std::vector<WatchTaskWrite> creates;
        std::optional<std::string> deletionID{};
    };
    // Operation ids must be unique over creations, schedules, the deletion and what is already
    // queued. In the third case "op-2" names both the schedule of "a" and the deletion; the cases
    // without a deletion id fall back to "op-delete" in the call.
    const std::vector<Case> cases{
        {.name = "two creations",
         .creates = {named("a", "op-1", "op-2"), named("b", "op-1", "op-3")}},
        {.name = "creation and its schedule", .creates = {named("a", "op-1", "op-1")}},
        {.name = "creation and the deletion",
         .creates = {named("a", "op-1", "op-2")},
         .deletionID = "op-2"},
        {.name = "a queued entry", .creates = {named("a", "op-1", "op-queued")}},
    };
    notifications = 0;
    for (const auto& testCase : cases) {
        SCOPED_TRACE(testCase.name);

        // Each call also asks to delete "t-old". That task must still be there afterwards, and the
        // outbox must hold only "op-queued", so no valid part of a refused call is kept.
        EXPECT_EQ(thrownBy<local_db::LocalRepositoryWriteError>([&] {
                      return writeTasks(testCase.creates, "t-old",
                                        testCase.deletionID.value_or("op-delete"));
                  }),
                  local_db::LocalRepositoryWriteError::transactionFailed());

        EXPECT_EQ(count("SELECT COUNT(*) FROM tasks"), 1);
        EXPECT_EQ(count("SELECT COUNT(*) FROM outbox"), 1);
    }
    EXPECT_EQ(notifications, 0);

    // A creation already stored writes nothing, so its ids are no repetition.
    EXPECT_EQ(writeTasks({named("a", "op-1", "op-2")}), operationIds({"op-1", "op-2"}));
    // "op-1" and "op-2" are in the outbox by now, but "t-a" is known and skipped before its ids
    // matter. Only the two mutations of "b" are written and returned.
    EXPECT_EQ(writeTasks({named("a", "op-1", "op-2"), named("b", "op-3", "op-4")}),
              operationIds({"op-3", "op-4"}));
}

TEST_F(WatchTaskWritesTest, ADomainRefusalOfOneCreationStoresNoneOfThem) {
    struct Case {
        std::string name;
        std::string firstOrderKey;
        std::string emptyTitleOf;
        std::string code;
    };
    // The batch is written from last to first, so in the first case c and b have been accepted by
    // the time the empty title of "a" is refused, and both must be undone. In the second case the
    // first open task already has a key with no room above it.
    const std::vector<Case> cases{
        {.name = "empty title",
         .firstOrderKey = "O~t",
         .emptyTitleOf = "a",
         .code = "TASK_TITLE_REQUIRED"},
        {.name = "no order key fits above the first task",
         .firstOrderKey = "!",
         .emptyTitleOf = "",
         .code = "ORDER_KEY_SPACE_EXHAUSTED"},
    };
    for (const auto& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        // Storing the same id again replaces the row, so the second case runs with the new order
        // key and still has one task in the table.
        storeRow(listTask("t-first", testCase.firstOrderKey, false));
        notifications = 0;
        std::vector creates{watchWrite("a"), watchWrite("b"), watchWrite("c")};
        for (auto& create : creates) {
            if (create.taskID.value == "t-" + testCase.emptyTitleOf) {
                create.title.clear();
            }
        }

        const auto error = thrownBy<domain::DomainError>([&] { return writeTasks(creates); });

        // ASSERT stops here when nothing was thrown, because the next line reads through the
        // optional.
        ASSERT_TRUE(error.has_value());
        // The domain error reaches the caller with its own code, unlike a repeated operation id,
        // which is reported as a failed transaction.
        EXPECT_EQ(error->code, testCase.code);
        EXPECT_EQ(count("SELECT COUNT(*) FROM tasks"), 1);
        EXPECT_EQ(count("SELECT COUNT(*) FROM outbox"), 0);
        EXPECT_EQ(notifications, 0);
    }
}

}  // namespace
}  // namespace quorla::persistence
