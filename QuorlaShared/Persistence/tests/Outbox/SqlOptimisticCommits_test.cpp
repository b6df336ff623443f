/*
 * Checks the commits that change local tasks, lists or comments and queue the matching outbox
 * entry in the same transaction. Each test starts from a new file migrated with the shipped
 * schema, commits through the driver or the repositories above it, and reads tables back with
 * scalar() and count(). A refused commit must leave neither data nor an outbox row. Task and list
 * outboxes draw on one sequence, which also orders local completions, so several tests follow that
 * number across both tables. Two counters separate general notifications from those about comment
 * counts.
 */
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include <gtest/gtest.h>

#include "Domain/testing/TaskFixtures.h"
#include "LocalDBModel/Migrations/LocalSchemaManifest.h"
#include "LocalDBModel/OutboxRepository/LocalTaskOutboxRepository.h"
#include "LocalDBModel/Projection/TaskProjectionConverter.h"
#include "LocalDBModel/Repository/LocalMutationRepositories.h"
#include "LocalDBModel/Repository/LocalRepositoryWriteError.h"
#include "Persistence/Access/SqlArguments.h"
#include "Persistence/Account/SqlAccountDriver.h"
#include "Persistence/Account/SqlAccountTransaction.h"
#include "Persistence/Migrations/SqlMigrationExecutor.h"
#include "Persistence/Outbox/SqlOutboxAppend.h"
#include "Persistence/testing/TemporaryDatabaseFolder.h"
#include "SyncContract/testing/TaskMutationSamples.h"

namespace quorla::persistence {
namespace {

using local_db::LocalRepositoryWriteError;
using local_db::SQLiteValue;

const domain::WorkspaceId kCommitWorkspace{"w-1"};

// The task is fixed to t-1 in w-1; tests that need another task id call taskMutation themselves.
sync::QueuedTaskOutboxEntry queuedTaskEntry(const std::string& operationId,
                                            sync::TaskMutationCommand command) {
    return {sync::testing::taskMutation(operationId, "t-1", std::move(command), "w-1")};
}

// Each entry under an operation id of its own, as the list outbox holds an id once.
sync::QueuedListOutboxEntry queuedListEntry(const std::string& listId,
                                            sync::ListMutationCommand command,
                                            std::optional<std::string> operationId = std::nullopt) {
    // The counter is shared by every call in the process, giving ids such as "op-l-1-1" and then
    // "op-l-2-2". It advances even when an id is passed, because the argument of value_or is
    // evaluated regardless.
    static int entries = 0;
    return {sync::ListMutation{.command = std::move(command),
                               .listId = domain::ListId{listId},
                               .localOperationId = sync::LocalOperationId{operationId.value_or(
                                   "op-" + listId + "-" + std::to_string(++entries))},
                               .workspaceId = kCommitWorkspace}};
}

// The same comment goes into the next local state and into the queued command, with its task and
// workspace set to match the stored task.
local_db::CommitOptimisticCommentMutationInput commentOnTask(const std::string& operationId) {
    auto comment = sync::testing::sampleComment();
    comment.taskId = domain::TaskId{"t-1"};
    comment.workspaceId = kCommitWorkspace;
    return {.nextComments = {.comments = {comment},
                             .taskId = domain::TaskId{"t-1"},
                             .workspaceId = kCommitWorkspace},
            .outboxEntry = queuedTaskEntry(operationId, {sync::AddCommentCommand{comment}})};
}

// The name and order key must agree with createListCommand, as createList commits both together:
// "l-1" gives "List l-1" and "k-l-1" in each.
domain::List listNamed(const std::string& id) {
    return domain::List{.id = domain::ListId{id},
                        .name = domain::ListName{"List " + id},
                        .orderKey = domain::OrderKey{"k-" + id},
                        .workspaceId = kCommitWorkspace};
}

sync::ListMutationCommand createListCommand(const std::string& id) {
    return {sync::CreateListCommand{.name = domain::ListName{"List " + id},
                                    .nextListId = std::nullopt,
                                    .previousListId = std::nullopt,
                                    .provisionalOrderKey = domain::OrderKey{"k-" + id}}};
}

class SqlOptimisticCommitsTest : public ::testing::Test {
protected:
    // The pool and driver already exist here, but the tables do not until the migrations have run.
    // A failed assertion in SetUp keeps the test body from running.
    void SetUp() override {
        SqlMigrationExecutor executor(*pool);
        ASSERT_TRUE(
            local_db::runLocalMigrations(executor, local_db::LocalSchemaManifest::load(), [] {
                return 1;
            }).has_value());
    }

    // Returns the first column of the first row. Null can mean either no row or a stored NULL, so
    // tests that must tell them apart check the type first.
    SQLiteValue scalar(const std::string& sql, const std::vector<SQLiteValue>& arguments = {}) {
        return pool->read([&](SqlConnection& reader) {
            const auto row = reader.fetchOne(sql, arguments);
            return row ? row->values().front() : SQLiteValue::null();
        });
    }

    // A table name cannot be a bound parameter, so it is concatenated. COUNT(*) yields an integer
    // even for an empty table, which keeps std::get from throwing.
    std::int64_t count(const std::string& table) {
        return std::get<std::int64_t>(scalar("SELECT COUNT(*) FROM " + table).value);
    }

    // The operation id is fixed, so a second call while the first entry is still queued would be
    // refused as a duplicate.
    void createTask(const domain::Task& task) {
        driver.commitOptimisticTaskMutation(
            {.nextTask = task,
             .outboxEntry =
                 queuedTaskEntry("op-create", sync::testing::oneCommandOfEachKind()[0])});
    }

    void createList(const std::string& id) {
        driver.commitOptimisticListMutation(
            {.nextList = listNamed(id), .outboxEntry = queuedListEntry(id, createListCommand(id))});
    }

    // Tasks t-<n> in list `listId`, created through the commit path.
    void createTasksIn(const std::string& listId, int taskCount) {
        // Goes below the driver's commit methods and inserts task rows through
        // SqlAccountTransaction, all in one write.
        pool->write([&](SqlConnection& writer) {
            for (int index = 0; index < taskCount; ++index) {
                auto task = domain::testing::minimalTask();
                task.id = domain::TaskId{"t-" + std::to_string(index)};
                task.listId = domain::ListId{listId};
                // Keys fall as ids rise: t-0 gets k-9000 and t-1 gets k-8999. Order by key is thus
                // the reverse of creation order, and with 401 tasks the lowest is k-8600, still
                // four digits, so comparing as text agrees with comparing as numbers.
                task.orderKey = domain::OrderKey{"k-" + std::to_string(9000 - index)};
                SqlTaskCommentCountChanges changes;
                SqlUnreadableRows unreadable;
                SqlAccountTransaction(writer, changes, unreadable)
                    .insertTaskRow(local_db::ProjectionConverter::toTaskProjection(
                        task, local_db::kCurrentProjectionVersion));
            }
        });
    }

    testing::TemporaryDatabaseFolder folder;
    // Shared with the driver, and also used directly by tests to inspect or prepare rows without
    // going through a commit.
    std::shared_ptr<SqlConnectionPool> pool = std::make_shared<SqlConnectionPool>(folder.file());
    SqlAccountDriver driver{pool, [] {}};
    int notifications = 0;
    int commentNotifications = 0;
    // Both subscriptions come after the counters and the driver, so they end before the members
    // their callbacks touch.
    local_db::ReactiveQuerySubscription subscription =
        driver.subscribe([this] { ++notifications; });
    local_db::ReactiveQuerySubscription commentSubscription =
        driver.subscribeTaskCommentCounts(kCommitWorkspace, [this] { ++commentNotifications; });
};

// One commit fills the task row, its child tables and the outbox, yet subscribers are notified
// once.
TEST_F(SqlOptimisticCommitsTest, CreatingATaskWritesItsRowsAndOneQueuedOutboxRow) {
    createTask(domain::testing::fullTask());

    EXPECT_EQ(scalar("SELECT projection_version FROM tasks WHERE id = 't-1'"),
              SQLiteValue::integer(1));
    EXPECT_EQ(count("subtasks"), 1);
    EXPECT_EQ(count("task_reminders"), 1);
    EXPECT_EQ(count("task_assignees"), 2);
    // The entry's state is stored twice, in its own column and as the delivery kind in the JSON
    // payload, and the two must agree.
    EXPECT_EQ(scalar("SELECT sequence || ' ' || state || ' ' || command_kind || ' ' || "
                     "json_extract(tagged_payload, '$.delivery.kind') FROM outbox"),
              SQLiteValue::text("1 QUEUED CREATE_TASK QUEUED"));
    EXPECT_EQ(notifications, 1);
    EXPECT_EQ(commentNotifications, 0);
}

TEST_F(SqlOptimisticCommitsTest, TaskCommitsOnAMissingTaskFailAndWriteNothing) {
    // fullTask brings subtasks, so a commit that wrote child rows before noticing the missing task
    // would show up in the subtasks count.
    const auto update = [this] {
        driver.commitOptimisticTaskMutation(
            {.nextTask = domain::testing::fullTask(),
             .outboxEntry = queuedTaskEntry("op-1", sync::testing::oneCommandOfEachKind()[1])});
    };
    const auto deletion = [this] {
        driver.commitOptimisticTaskDeletion(
            {.outboxEntry = queuedTaskEntry("op-1", {sync::DeleteTaskCommand{}}),
             .taskId = domain::TaskId{"t-1"},
             .workspaceId = kCommitWorkspace});
    };
    const auto comment = [this] { driver.commitOptimisticCommentMutation(commentOnTask("op-1")); };
    // Wrapping the lambdas in std::function gives the pairs one type to loop over. All three reuse
    // op-1, which is possible because no attempt leaves an outbox row.
    for (const auto& [name, commit] : {std::pair{"update", std::function<void()>(update)},
                                       std::pair{"deletion", std::function<void()>(deletion)},
                                       std::pair{"comment", std::function<void()>(comment)}}) {
        SCOPED_TRACE(name);
        EXPECT_THROW(commit(), LocalRepositoryWriteError);
        EXPECT_EQ(count("outbox"), 0);
        EXPECT_EQ(count("subtasks") + count("comments"), 0);
    }
    EXPECT_EQ(notifications, 0);
}

TEST_F(SqlOptimisticCommitsTest, ExistingTaskUpdatesKeepTheVersionAndTrackCompletions) {
    createTask(domain::testing::minimalTask());
    // A new row gets version 1, so 5 makes it visible whether an update keeps the stored version
    // or writes the default again.
    pool->write(
        [](SqlConnection& writer) { writer.execute("UPDATE tasks SET projection_version = 5"); });
    auto task = domain::testing::minimalTask();
    task.title = domain::TaskTitle{"Renamed"};
    // The task is captured by reference, so the new title goes along with every status commit.
    const auto commitStatus = [&](domain::TaskStatus status, const std::string& operation) {
        task.status = status;
        driver.commitOptimisticTaskMutation(
            {.nextTask = task,
             .outboxEntry = queuedTaskEntry(operation, {sync::SetTaskStatusCommand{status}})});
    };

    commitStatus(domain::TaskStatus::completed, "op-2");
    // The command only sets the status, but the row takes the whole nextTask, including the title.
    // The final 2 is the completion's outbox sequence, as the creation took 1.
    EXPECT_EQ(scalar("SELECT title || ' ' || projection_version || ' ' || "
                     "local_completion_sequence FROM tasks"),
              SQLiteValue::text("Renamed 5 2"));
    // Reopening the task clears its completion sequence.
    commitStatus(domain::TaskStatus::open, "op-3");
    EXPECT_EQ(scalar("SELECT local_completion_sequence FROM tasks"), SQLiteValue::null());

    driver.commitOptimisticCommentMutation(commentOnTask("op-4"));
    EXPECT_EQ(count("comments"), 1);
    EXPECT_EQ(commentNotifications, 1);

    // Deleting the task also removes its comment.
    driver.commitOptimisticTaskDeletion(
        {.outboxEntry = queuedTaskEntry("op-5", {sync::DeleteTaskCommand{}}),
         .taskId = domain::TaskId{"t-1"},
         .workspaceId = kCommitWorkspace});
    EXPECT_EQ(count("tasks") + count("comments"), 0);
    // The outbox keeps all five entries, including the creation, although the task no longer
    // exists locally.
    EXPECT_EQ(scalar("SELECT group_concat(sequence || command_kind, ',') FROM outbox"),
              SQLiteValue::text("1CREATE_TASK,2SET_TASK_STATUS,3SET_TASK_STATUS,4ADD_COMMENT,"
                                "5DELETE_TASK"));
}

// Uses the repositories, which return errors as values where the driver throws. A reused operation
// id must undo its own commit without holding up entries queued before or after it.
TEST_F(SqlOptimisticCommitsTest, AnOperationIdTakenInItsOutboxFailsItsCommitAndBlocksNoPush) {
    // The aliasing constructor shares ownership of the pool while pointing at the driver, so
    // releasing this pointer never deletes the driver, which is a member of the fixture.
    const local_db::LocalTaskMutationRepository tasks{
        std::shared_ptr<SqlAccountDriver>(pool, &driver)};
    const local_db::LocalTaskOutboxRepository outbox{
        .driver = std::shared_ptr<SqlAccountDriver>(pool, &driver),
        .nowMilliseconds = [] { return 1'700'000'000'000.0; }};
    const auto create = [&](const std::string& taskId, const std::string& operationId) {
        auto task = domain::testing::minimalTask();
        task.id = domain::TaskId{taskId};
        return tasks.commitOptimisticTaskMutation(
            {.nextTask = task,
             .outboxEntry = {sync::testing::taskMutation(
                 operationId, taskId, sync::testing::oneCommandOfEachKind()[0], "w-1")}});
    };

    ASSERT_TRUE(create("t-1", "op-shared").has_value());
    // Same operation id on a different task, so the clash can only come from the id. The next
    // creation shows that the database still accepts commits.
    const auto duplicate = create("t-2", "op-shared");
    ASSERT_TRUE(create("t-3", "op-3").has_value());
    const local_db::LocalListMutationRepository lists{
        std::shared_ptr<SqlAccountDriver>(pool, &driver)};
    // Each call passes "op-list", overriding the generated id, so the second call collides in the
    // list outbox.
    const auto createList = [&](const std::string& listId) {
        return lists.commitOptimisticListMutation(
            {.nextList = listNamed(listId),
             .outboxEntry = queuedListEntry(listId, createListCommand(listId), "op-list")});
    };
    ASSERT_TRUE(createList("l-1").has_value());
    const auto listDuplicate = createList("l-2");
    // The callback reports 100 for each entry, a fixed measure that does not depend on the
    // payload.
    const auto push = outbox.prepareNextBatch(
        [](const auto& entries) { return static_cast<std::int64_t>(entries.size()) * 100; });

    EXPECT_EQ(duplicate, std::unexpected(LocalRepositoryWriteError::transactionFailed()));
    EXPECT_EQ(listDuplicate, std::unexpected(LocalRepositoryWriteError::transactionFailed()));
    // t-2 is absent: its task row was rolled back together with the refused outbox entry.
    EXPECT_EQ(scalar("SELECT group_concat(id) FROM tasks"), SQLiteValue::text("t-1,t-3"));
    EXPECT_EQ(scalar("SELECT group_concat(id) FROM lists"), SQLiteValue::text("l-1"));
    ASSERT_TRUE(push.has_value());
    // Two layers are checked: the call succeeded, and it produced a batch.
    ASSERT_TRUE(push->value.has_value());
    std::vector<std::string> pushed;
    for (const auto& entry : push->value->entries()) {
        pushed.push_back(entry.mutation.taskId.value);
    }
    EXPECT_EQ(pushed, (std::vector<std::string>{"t-1", "t-3"}));
}

// Asking for the next sequence does not reserve it. Otherwise the three appends after the first
// call would take 2 to 4, and the next answer would be 5 instead of 4.
TEST_F(SqlOptimisticCommitsTest, SequencesNeverRepeatAcrossBothOutboxes) {
    const auto next = [this] {
        return pool->write([](SqlConnection& writer) { return nextOutboxSequence(writer); });
    };
    EXPECT_EQ(next(), 1);

    // The entries take 1 to 3 and are then deleted. Getting 4 shows that used numbers are
    // remembered and not derived from the remaining rows.
    pool->write([](SqlConnection& writer) {
        for (int index = 0; index < 3; ++index) {
            appendTaskOutboxEntry(writer,
                                  {sync::testing::taskMutation("op-" + std::to_string(index), "t-1",
                                                               {sync::DeleteTaskCommand{}}),
                                   sync::OutboxStatus::queued},
                                  std::nullopt);
        }
        writer.execute("DELETE FROM outbox");
    });
    EXPECT_EQ(next(), 4);

    // The row is written by hand with sequence 7, ahead of the task outbox, so the next number
    // must take the list outbox into account.
    pool->write([](SqlConnection& writer) {
        writer.execute(
            "INSERT INTO list_outbox (sequence, local_operation_id, workspace_id, list_id, state, "
            "command_kind, tagged_payload) VALUES (7, 'op', 'w-1', 'l-1', 'QUEUED', "
            "'CREATE_LIST', '{}')");
    });
    EXPECT_EQ(next(), 8);
    createList("l-2");
    // The list creation receives the 8 that next() had just announced.
    EXPECT_EQ(scalar("SELECT MAX(sequence) FROM list_outbox"), SQLiteValue::integer(8));
}

// A lease must come with an in-flight entry and must not come with a queued one; either mismatch
// is refused before a row remains.
TEST_F(SqlOptimisticCommitsTest, TaskAppendRequiresALeaseExactlyForAnInFlightEntry) {
    const local_db::WidgetTaskMutationLease lease{.ownerToken = "widget",
                                                  .expiresAtMilliseconds = 5000};
    const auto mutation = sync::testing::taskMutation("op", "t-1", {sync::DeleteTaskCommand{}});
    const auto append = [&](sync::OutboxStatus state,
                            std::optional<local_db::WidgetTaskMutationLease> given) {
        pool->write([&](SqlConnection& writer) {
            appendTaskOutboxEntry(writer, {mutation, state}, given);
        });
    };
    EXPECT_THROW(append(sync::OutboxStatus::queued, lease), LocalRepositoryWriteError);
    EXPECT_THROW(append(sync::OutboxStatus::inFlight, std::nullopt), LocalRepositoryWriteError);
    EXPECT_EQ(count("outbox"), 0);

    // The lease turns the payload's delivery kind into WIDGET and stores its owner token.
    // Operation id "op" is still free after the two refusals.
    append(sync::OutboxStatus::inFlight, lease);
    EXPECT_EQ(scalar("SELECT state || ' ' || json_extract(tagged_payload, '$.delivery.kind') || "
                     "' ' || json_extract(tagged_payload, '$.delivery.ownerToken') FROM outbox"),
              SQLiteValue::text("IN_FLIGHT WIDGET widget"));
}

// The sequence stored on the task must equal the one on the outbox entry of the same commit, even
// when list entries or an emptied outbox have moved the numbering on.
TEST_F(SqlOptimisticCommitsTest, ACompletionKeepsTheSequenceItsOutboxEntryGotFromBothOutboxes) {
    createTask(domain::testing::minimalTask());
    struct Step {
        const char* name;
        std::function<void()> before;
    };
    // The steps build on each other in one database. The creation takes 1 and the first completion
    // 2; two lists take 3 and 4, so the next completion gets 5. Emptying the task outbox must not
    // hand out 5 again.
    const std::vector<Step> steps{
        {"after the creation alone", [] {}},
        {"after two list entries",
         [this] {
             createList("l-2");
             createList("l-3");
         }},
        {"after the task outbox was emptied",
         [this] {
             pool->write([](SqlConnection& writer) { writer.execute("DELETE FROM outbox"); });
         }},
    };
    // The task is already completed from the second step on, and each further completion still
    // moves its stored sequence forward.
    auto task = domain::testing::minimalTask();
    task.status = domain::TaskStatus::completed;
    int operation = 0;
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        step.before();
        const std::string operationId = "op-complete-" + std::to_string(++operation);

        driver.commitOptimisticTaskMutation(
            {.nextTask = task,
             .outboxEntry = queuedTaskEntry(
                 operationId, {sync::SetTaskStatusCommand{domain::TaskStatus::completed}})});

        const auto sequence = scalar("SELECT sequence FROM outbox WHERE local_operation_id = ?",
                                     {boundText(operationId)});
        // Without this check a missing entry would give null, which would compare equal to a null
        // completion sequence and let the test pass.
        ASSERT_TRUE(std::holds_alternative<std::int64_t>(sequence.value));
        EXPECT_EQ(scalar("SELECT local_completion_sequence FROM tasks"), sequence);
        // MAX over no rows is null, so this states that no list entry has the same or a higher
        // sequence.
        EXPECT_EQ(scalar("SELECT MAX(sequence) FROM list_outbox WHERE sequence >= ?", {sequence}),
                  SQLiteValue::null());
    }
}

TEST_F(SqlOptimisticCommitsTest, ListMutationsCheckTheStoredLists) {
    // l-0 to l-99 fill the limit of 100 lists, so the next creation is refused.
    for (int index = 0; index < 100; ++index) {
        createList("l-" + std::to_string(index));
    }
    EXPECT_THROW(createList("l-100"), LocalRepositoryWriteError);
    EXPECT_EQ(count("lists"), 100);

    driver.commitOptimisticListMutation(
        {.nextList = {.id = domain::ListId{"l-1"},
                      .name = domain::ListName{"Renamed"},
                      .orderKey = domain::OrderKey{"k-new"},
                      .workspaceId = kCommitWorkspace},
         .outboxEntry =
             queuedListEntry("l-1", {sync::RenameListCommand{domain::ListName{"Renamed"}}})});
    // The order key changes too, although the command is a rename: the row follows nextList, not
    // the command.
    EXPECT_EQ(scalar("SELECT name || ' ' || order_key FROM lists WHERE id = 'l-1'"),
              SQLiteValue::text("Renamed k-new"));

    // None of these may create the missing list as a side effect. Deleting a list has its own
    // commit method, commitOptimisticListDeletion.
    const std::vector<std::pair<std::string, sync::ListMutationCommand>> refused = {
        {"rename of a missing list", {sync::RenameListCommand{domain::ListName{"x"}}}},
        {"move of a missing list",
         {sync::MoveListCommand{std::nullopt, std::nullopt, domain::OrderKey{"k"}}}},
        {"deletion", {sync::ListMutationCommand::DeleteListWithTasks{}}},
    };
    // Earlier commits have already filled the outbox, so the refusals are measured against this
    // count and not against zero.
    const auto outboxRows = count("list_outbox");
    for (const auto& [name, command] : refused) {
        SCOPED_TRACE(name);
        EXPECT_THROW(driver.commitOptimisticListMutation(
                         {.nextList = listNamed("missing"),
                          .outboxEntry = queuedListEntry("missing", command)}),
                     LocalRepositoryWriteError);
    }
    EXPECT_EQ(count("list_outbox"), outboxRows);
    EXPECT_EQ(commentNotifications, 0);
}

TEST_F(SqlOptimisticCommitsTest, ListDeletionTakesAtMost400TasksAndKeepsTheLastList) {
    const auto deleteList = [this](const std::string& id, bool requireEmpty) {
        driver.commitOptimisticListDeletion(queuedListEntry(
            id, {sync::ListMutationCommand::DeleteListWithTasks{.requireEmpty = requireEmpty}}));
    };
    createList("l-1");
    // The list is empty and still cannot go, because it is the only one.
    EXPECT_THROW(deleteList("l-1", false), LocalRepositoryWriteError);

    createList("l-2");
    // One task over the limit: the deletion is refused as a whole, and all 401 tasks remain.
    createTasksIn("l-1", 401);
    EXPECT_THROW(deleteList("l-1", false), LocalRepositoryWriteError);
    EXPECT_EQ(count("tasks"), 401);
    // Leaves exactly 400 tasks, so the refusal that follows comes from requireEmpty and not from
    // the limit.
    pool->write(
        [](SqlConnection& writer) { writer.execute("DELETE FROM tasks WHERE id = 't-0'"); });
    EXPECT_THROW(deleteList("l-1", true), LocalRepositoryWriteError);
    EXPECT_EQ(commentNotifications, 0);

    deleteList("l-1", false);
    EXPECT_EQ(count("tasks"), 0);
    EXPECT_EQ(scalar("SELECT group_concat(id) FROM lists"), SQLiteValue::text("l-2"));
    // scalar() takes the first row, so the descending order picks the newest entry.
    EXPECT_EQ(scalar("SELECT command_kind FROM list_outbox ORDER BY sequence DESC"),
              SQLiteValue::text("DELETE_LIST_WITH_TASKS"));
    // Removing 400 tasks in one commit counts as one comment notification, and the refused
    // attempts added none.
    EXPECT_EQ(commentNotifications, 1);
}

// The command must name every task of the source list in its current order, and the destination
// must be another existing list.
TEST_F(SqlOptimisticCommitsTest, DeletionWithMoveRequiresTheTasksInOrderKeyThenIdOrder) {
    createList("l-1");
    createList("l-2");
    createTasksIn("l-1", 2);
    // The destination goes into both the input and the queued command, so the two cannot disagree.
    // New keys come from the ids: t-1 gets "new-t-1".
    const auto move = [this](std::vector<std::string> taskIds, const std::string& destination) {
        std::vector<sync::ProvisionalTaskOrder> orders;
        for (const auto& id : taskIds) {
            orders.push_back(
                {.orderKey = domain::OrderKey{"new-" + id}, .taskId = domain::TaskId{id}});
        }
        driver.commitOptimisticListDeletionAndTaskMove(
            {.destinationListId = domain::ListId{destination},
             .outboxEntry =
                 queuedListEntry("l-1", {sync::DeleteListAndMoveTasksCommand{
                                            .destinationListId = domain::ListId{destination},
                                            .provisionalTaskOrders = std::move(orders)}}),
             .sourceListId = domain::ListId{"l-1"},
             .workspaceId = kCommitWorkspace});
    };
    // t-1 has the lower order key, so it comes first.
    EXPECT_THROW(move({"t-0", "t-1"}, "l-2"), LocalRepositoryWriteError);
    // Leaves out t-0, so the list of tasks is incomplete.
    EXPECT_THROW(move({"t-1"}, "l-2"), LocalRepositoryWriteError);
    // The order is right here, but the destination is the list being deleted.
    EXPECT_THROW(move({"t-1", "t-0"}, "l-1"), LocalRepositoryWriteError);
    // Again the right order, with a destination that is not stored.
    EXPECT_THROW(move({"t-1", "t-0"}, "l-9"), LocalRepositoryWriteError);
    // Only the two list creations are queued; the four refused moves added nothing.
    EXPECT_EQ(count("list_outbox"), 2);

    move({"t-1", "t-0"}, "l-2");
    // Both tasks now belong to l-2 and carry the keys from the command instead of k-9000 and
    // k-8999.
    EXPECT_EQ(scalar("SELECT group_concat(id || ':' || list_id || ':' || order_key) FROM "
                     "(SELECT * FROM tasks ORDER BY id)"),
              SQLiteValue::text("t-0:l-2:new-t-0,t-1:l-2:new-t-1"));
    EXPECT_EQ(scalar("SELECT group_concat(id) FROM lists"), SQLiteValue::text("l-2"));
    EXPECT_EQ(count("list_outbox"), 3);
}

}  // namespace
}  // namespace quorla::persistence
