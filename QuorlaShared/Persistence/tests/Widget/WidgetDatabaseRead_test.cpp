/*
 * Tests the snapshot that readWidgetDatabase gives a user: the personal workspace id and the
 * workspaces the user is a member of, each with its lists and open tasks. A row that does not read
 * or convert is left out of the snapshot and listed by unreadableRows, and
 * recordDocumentsToRebuild then stores the paths of such tasks. The tests store good rows through
 * the driver, damage some of them by SQL, and compare the snapshot with expected values or with
 * reads of single tasks. The last test covers the ids of rejected task operations.
 */
#include <functional>
#include <string>
#include <unordered_set>
#include <variant>
#include <vector>

#include <gtest/gtest.h>

#include "LocalDBModel/Projection/TaskProjectionConverter.h"
#include "LocalDBModel/Projection/WorkspaceProjectionConverter.h"
#include "LocalDBModel/SyncStore/SyncStoreAnswers.h"
#include "Widget/WidgetAccountFixture.h"

namespace quorla::persistence {
namespace {

const domain::UserId kWidgetUser{"u-1"};

class WidgetDatabaseReadTest : public testing::WidgetAccountFixture {
protected:
    // `other` stored beside "w-1", the widget user reaching both; `more` runs in the same write.
    void storeSecondWorkspace(
        const domain::Workspace& other,
        const std::function<void(local_db::LocalInitialSyncTransaction&)>& more = {}) {
        driver.transaction([&](local_db::LocalInitialSyncTransaction& transaction) {
            // The access rows of the user are replaced as a set, so "w-1" has to be listed again
            // beside "w-2" to stay reachable. storeAccount therefore runs before this helper.
            transaction.replaceUserWorkspaceAccess(
                kWidgetUser, {{.projectionVersion = 1, .userId = {"u-1"}, .workspaceId = {"w-1"}},
                              {.projectionVersion = 1, .userId = {"u-1"}, .workspaceId = {"w-2"}}});
            const auto projection =
                local_db::ProjectionConverter::toWorkspaceProjection(other, {1});
            transaction.upsertWorkspace(projection.workspace);
            transaction.replaceMemberships(other.id, projection.memberships);
            // `more` is empty by default, and calling an empty std::function throws
            // std::bad_function_call.
            if (more) {
                more(transaction);
            }
        });
    }
};

TEST_F(WidgetDatabaseReadTest, ReadsTheWorkspacesOfAMemberAndLeavesOutWhatDoesNotRead) {
    // Without a user row there is no snapshot at all, which is different from a snapshot without
    // workspaces.
    EXPECT_EQ(driver.readWidgetDatabase(kWidgetUser), std::nullopt);

    storeAccount();
    // The user gets an access row for "w-2", but its one member is "u-9". The snapshot is expected
    // to hold a single workspace, so access without membership does not show one.
    const auto other = workspaceWith("w-2", "u-9");
    storeSecondWorkspace(other, [&](local_db::LocalInitialSyncTransaction& transaction) {
        // A valid projection is made first and then given version 0, so that this is its one
        // fault. The new id keeps it from replacing the good list "l-1".
        auto broken = local_db::ProjectionConverter::toListProjection(inbox(), {1});
        broken.id = domain::CanonicalText{"l-2"};
        broken.projectionVersion = 0;
        transaction.upsertList(broken);
    });
    storeRow(openTask("t-1"));
    storeRow(openTask("t-2"));
    storeRow(completedTask("t-3", false));
    pool->write([](SqlConnection& writer) {
        // A damaged subtask must cost the snapshot that subtask and not its whole task, so "t-2"
        // is expected below without it.
        writer.execute("UPDATE subtasks SET completed = 7 WHERE task_id = 't-2'");
    });

    const auto snapshot = driver.readWidgetDatabase(kWidgetUser);
    ASSERT_TRUE(snapshot.has_value());
    EXPECT_EQ(snapshot->personalWorkspaceID, domain::WorkspaceId{"w-1"});
    ASSERT_EQ(snapshot->workspaces.size(), 1U);
    EXPECT_EQ(snapshot->workspaces[0].workspace, workspaceWith("w-1", "u-1"));
    EXPECT_EQ(snapshot->workspaces[0].lists, std::vector{inbox()});
    // Assignees come back in user id order; the subtask that does not read is left out alone.
    auto expected = openTask("t-1");
    expected.assigneeUserIds = {domain::UserId{"u-1"}, domain::UserId{"u-2"}};
    auto withoutSubtask = openTask("t-2");
    withoutSubtask.assigneeUserIds = expected.assigneeUserIds;
    // openTask gives a task one subtask, so leaving that one out empties the list.
    withoutSubtask.subtasks.clear();
    EXPECT_EQ(snapshot->workspaces[0].tasks, (std::vector{expected, withoutSubtask}));
    std::vector<std::string> reported;
    for (const auto& row : driver.unreadableRows()) {
        reported.push_back(row.table + " " + row.key);
    }
    // What was left out is named by table and key. The workspace "w-2" and the completed task
    // "t-3" are missing from the snapshot too, but their rows are sound, so they are not reported.
    EXPECT_EQ(reported,
              (std::vector<std::string>{"lists workspace_id 'w-1', id 'l-2'",
                                        "subtasks workspace_id 'w-1', task_id 't-2', id '" +
                                            openTask("t-2").subtasks[0].id.value + "'"}));
}

// The task as its own row and child rows read alone give it.
domain::Task taskReadAlone(SqlAccountDriver& driver, const domain::Task& shown) {
    // Uses the driver's reads of single tables as a second way to the same task, against which the
    // snapshot is checked. The failure is recorded without ending the test, so a default task is
    // returned and the caller's comparison goes on.
    const auto row = driver.readTask(shown.workspaceId, shown.id.value);
    if (!row) {
        ADD_FAILURE() << "no row of " << shown.id.value;
        return {};
    }
    return local_db::valueOrThrow(local_db::ProjectionConverter::fromTaskProjection(
        *row, driver.readSubtasks(shown.workspaceId, shown.id.value),
        driver.readTaskReminders(shown.workspaceId, shown.id.value),
        driver.readTaskAssignees(shown.workspaceId, shown.id.value)));
}

std::vector<std::string> idsOf(const std::vector<domain::Task>& tasks) {
    std::vector<std::string> ids;
    for (const auto& task : tasks) {
        ids.push_back(task.id.value);
    }
    return ids;
}

// Each change in turn, then the open tasks the widget shows of "w-1" in its order: every one as its
// own reads give it, while workspace "w-2" (holding a task of the same id) stays as it was.
TEST_F(WidgetDatabaseReadTest, EachOpenTaskIsWhatItsOwnReadsGiveAcrossChanges) {
    storeAccount();
    const auto other = workspaceWith("w-2", "u-1");
    storeSecondWorkspace(other);
    // The same id in two workspaces shows whether rows and their children are matched by workspace
    // and id together. Matching by id alone would mix the subtasks, reminders or assignees of the
    // two tasks.
    auto elsewhere = openTask("t-1");
    elsewhere.workspaceId = other.id;
    storeRow(elsewhere);
    const auto sql = [this](std::vector<std::string> statements) {
        // The returned function runs long after this call has ended, so it keeps its own copy of
        // the statements. They run together in one write.
        return [this, statements] {
            pool->write([&](SqlConnection& writer) {
                for (const auto& statement : statements) {
                    writer.execute(statement);
                }
            });
        };
    };
    // `shown` is the expected list after this change and all those before it, as nothing is undone
    // in between.
    struct Change {
        const char* name;
        std::function<void()> apply;
        std::vector<std::string> shown;
    };
    // "t-0" is stored after the others and still shown first, so the order does not follow
    // insertion. With a new title and a due 86400 seconds, one day, later, "t-2" moves from the
    // middle to the end. The INSERT ... SELECT for the subtask names no target columns, so its
    // values must stay in the column order of the table; the changed id keeps the copy from
    // clashing with its source, and '0' is its new order key.
    const std::vector<Change> changes{
        {"open and completed tasks stored",
         [this] {
             storeRow(openTask("t-1"));
             storeRow(openTask("t-2"));
             storeRow(openTask("t-3"));
             storeRow(completedTask("t-4", false));
         },
         {"t-1", "t-2", "t-3"}},
        {"a task inserted", [this] { storeRow(openTask("t-0")); }, {"t-0", "t-1", "t-2", "t-3"}},
        {"a task's title and due updated",
         sql({"UPDATE tasks SET title = 'Renamed', due_at_seconds = due_at_seconds + 86400 WHERE "
              "workspace_id = 'w-1' AND id = 't-2'"}),
         {"t-0", "t-1", "t-3", "t-2"}},
        {"a subtask added and reordered",
         sql({"INSERT INTO subtasks SELECT completed, id || '-b', '0', projection_version, "
              "task_id, "
              "text, text_normalized, text_reading_ja, text_reading_ja_normalized, workspace_id "
              "FROM subtasks WHERE workspace_id = 'w-1' AND task_id = 't-1'"}),
         {"t-0", "t-1", "t-3", "t-2"}},
        {"a reminder and an assignee removed",
         sql({"DELETE FROM task_reminders WHERE workspace_id = 'w-1' AND task_id = 't-3'",
              "DELETE FROM task_assignees WHERE workspace_id = 'w-1' AND task_id = 't-3' AND "
              "user_id = 'u-2'"}),
         {"t-0", "t-1", "t-3", "t-2"}},
        {"a subtask that does not read",
         sql({"UPDATE subtasks SET completed = 7 WHERE workspace_id = 'w-1' AND task_id = 't-0'"}),
         {"t-0", "t-1", "t-3", "t-2"}},
        {"a task completed",
         [this] { storeRow(completedTask("t-3", false)); },
         {"t-0", "t-1", "t-2"}},
        {"a task deleted",
         [this] {
             // The deletion names both workspace and id. The "t-1" of "w-2" must survive it, which
             // the comparison of the other workspace's tasks shows.
             driver.transaction([](local_db::LocalInitialSyncTransaction& transaction) {
                 transaction.deleteTask(domain::WorkspaceId{"w-1"}, "t-1");
             });
         },
         {"t-0", "t-2"}},
        {"a task row that does not convert",
         sql({"UPDATE tasks SET projection_version = 0 WHERE workspace_id = 'w-1' AND id = 't-0'"}),
         {"t-2"}},
    };
    std::vector<domain::Task> otherTasks;
    for (const Change& change : changes) {
        SCOPED_TRACE(change.name);
        change.apply();
        const auto snapshot = driver.readWidgetDatabase(kWidgetUser);
        ASSERT_TRUE(snapshot.has_value());
        ASSERT_EQ(snapshot->workspaces.size(), 2U);
        const auto& shown = snapshot->workspaces[0].tasks;
        EXPECT_EQ(idsOf(shown), change.shown);
        for (const auto& task : shown) {
            // Whole tasks are compared, children included, so a stale or misplaced child row fails
            // here even when the ids and their order are right.
            EXPECT_EQ(task, taskReadAlone(driver, task)) << task.id.value;
        }
        // The first pass keeps the tasks of "w-2" and checks them once against their own reads.
        // Later passes compare with that copy, so a change to "w-1" that leaks into "w-2" is
        // caught at the step that caused it.
        if (otherTasks.empty()) {
            otherTasks = snapshot->workspaces[1].tasks;
            EXPECT_EQ(otherTasks, std::vector{taskReadAlone(driver, elsewhere)});
        }
        EXPECT_EQ(snapshot->workspaces[1].tasks, otherTasks);
    }
    std::vector<std::string> reported;
    for (const auto& row : driver.unreadableRows()) {
        reported.push_back(row.table + " " + row.key);
    }
    // The damaged subtask of "t-0" was still there for several snapshots and for the single reads
    // between them, yet it is listed once: a row met again does not add another entry.
    EXPECT_EQ(reported,
              (std::vector<std::string>{"subtasks workspace_id 'w-1', task_id 't-0', id '" +
                                            openTask("t-0").subtasks[0].id.value + "'",
                                        "tasks workspace_id 'w-1', id 't-0'"}));
    // The task row that does not convert is reported with the conversion's code and reason.
    ASSERT_EQ(driver.unreadableRows().size(), 2U);
    EXPECT_EQ(driver.unreadableRows()[1].reason,
              "INVALID_LOCAL_PROJECTION: INVALID_PROJECTION_VERSION");
}

TEST_F(WidgetDatabaseReadTest, MarksTheTasksThatDoNotReadOrConvertForTheirRebuild) {
    storeAccount();
    storeRow(openTask("t-1"));
    storeRow(openTask("t-2"));
    storeRow(openTask("t-3"));
    pool->write([](SqlConnection& writer) {
        // Two different faults on the same column. Version 0 is a whole number, so the row reads
        // and fails later in the conversion; 1.5 is no whole number and already fails while the
        // row is read. Both ways must lead to a rebuild.
        writer.execute("UPDATE tasks SET projection_version = 0 WHERE id = 't-2'");
        writer.execute("UPDATE tasks SET projection_version = 1.5 WHERE id = 't-3'");
    });

    const auto snapshot = driver.readWidgetDatabase(kWidgetUser);
    // Called after the snapshot, because it is that read which finds the rows to be recorded.
    driver.recordDocumentsToRebuild();

    ASSERT_TRUE(snapshot.has_value());
    ASSERT_EQ(snapshot->workspaces.size(), 1U);
    EXPECT_EQ(idsOf(snapshot->workspaces[0].tasks), std::vector<std::string>{"t-1"});
    // The row that does not read while the tasks are read, the one that does not convert after.
    std::vector<std::string> reported;
    for (const auto& row : driver.unreadableRows()) {
        reported.push_back(row.table + " " + row.key);
    }
    EXPECT_EQ(reported, (std::vector<std::string>{"tasks workspace_id 'w-1', id 't-3'",
                                                  "tasks workspace_id 'w-1', id 't-2'"}));
    const auto stale = pool->read([](SqlConnection& reader) {
        std::vector<std::string> paths;
        // Sorted by path, so "t-2" comes before "t-3" here, while the report above lists them in
        // the order in which they failed.
        for (const SqlRow& row :
             reader.fetchAll("SELECT document_path FROM projection_stale_documents ORDER BY 1")) {
            paths.push_back(std::get<std::string>(row.values().at(0).value));
        }
        return paths;
    });
    EXPECT_EQ(stale,
              (std::vector<std::string>{"workspaces/w-1/tasks/t-2", "workspaces/w-1/tasks/t-3"}));
}

TEST_F(WidgetDatabaseReadTest, ReadsTheRejectedTaskOperations) {
    EXPECT_TRUE(driver.readTaskMutationRejectionIDs().empty());
    pool->write([](SqlConnection& writer) {
        // Task and list operations are rejected into separate tables. The list rejection "op-3" is
        // added to show that it stays out of the result, and the set is compared without regard to
        // order.
        writer.execute(
            "INSERT INTO outbox_rejections (local_operation_id, workspace_id, task_id, reason, "
            "rejected_at_milliseconds) VALUES ('op-1', 'w-1', 't-1', 'R', 1), ('op-2', 'w-1', "
            "'t-2', 'R', 2)");
        writer.execute(
            "INSERT INTO list_outbox_rejections (local_operation_id, workspace_id, list_id, "
            "reason, rejected_at_milliseconds) VALUES ('op-3', 'w-1', 'l-1', 'R', 3)");
    });
    EXPECT_EQ(driver.readTaskMutationRejectionIDs(),
              (std::unordered_set<std::string>{"op-1", "op-2"}));
}

}  // namespace
}  // namespace quorla::persistence
