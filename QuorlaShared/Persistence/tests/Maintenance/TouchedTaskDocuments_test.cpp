/*
 * Checks which task ids a follower receives after each kind of write, through a table of cases run
 * against one database. For a case the loop empties the tables, runs the preparation, creates a
 * follower and uses up its first answer, then runs the write and compares the ids it is handed.
 * Notes of writes made outside the driver wait for the driver's next commit, which is why such
 * cases end with an empty transaction. Failing cases use the write hook or a throwing body.
 */
#include "Persistence/Maintenance/TouchedTaskDocuments.h"

#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Domain/Task/TaskLogic.h"
#include "Domain/testing/TaskFixtures.h"
#include "LocalDBModel/Projection/TaskProjectionConverter.h"
#include "Persistence/Access/SqlArguments.h"
#include "Persistence/Account/SqlAccountDriver.h"
#include "Persistence/Outbox/SqlOutboxAppend.h"
#include "Persistence/testing/MigratedPool.h"
#include "Persistence/testing/StoredTaskRows.h"
#include "Persistence/testing/TemporaryDatabaseFolder.h"
#include "SyncContract/testing/TaskMutationSamples.h"

namespace quorla::persistence {
namespace {

namespace converter = local_db::ProjectionConverter;

// The followers watch this workspace. Tasks of the other one are stored to show that they are not
// reported.
const domain::WorkspaceId kHomeWorkspace{"w-1"};
const domain::WorkspaceId kTeamWorkspace{"w-2"};

// List and title have defaults, so a case can store a task again with a single field changed.
domain::Task taskOf(const std::string& id, const domain::WorkspaceId& workspace,
                    const std::string& listId = "l-1", const std::string& title = "Buy milk") {
    auto input = domain::testing::fullTaskInput();
    input.id = domain::TaskId{id};
    input.workspaceId = workspace;
    input.listId = domain::ListId{listId};
    input.title = title;
    return domain::TaskLogic::createTask(input).value();
}

// The path is made from the id alone, whatever the kind: "t-5" gives "workspaces/w-1/docs/t-5".
// The payload is an empty object and no task, so a note cannot depend on reading it. A different
// `updatedAtSeconds` makes a second write of the same document differ from the first.
local_db::LocalRawDocumentRecord rawDocument(const std::string& id,
                                             local_db::LocalSyncEntityKind kind,
                                             std::int64_t updatedAtSeconds = 1) {
    return {.documentId = id,
            .documentPath = "workspaces/w-1/docs/" + id,
            .entityKind = kind,
            .receivedAtMilliseconds = 1,
            .recordState = local_db::LocalSyncRecordState::active,
            .taggedPayload = "{}",
            .updatedAtNanoseconds = 0,
            .updatedAtSeconds = updatedAtSeconds,
            .workspaceId = kHomeWorkspace.value};
}

// Writes on the connection it is given and not through the driver, so the note of this entry waits
// until the driver commits.
void appendQueued(SqlConnection& writer, const std::string& operationId,
                  const std::string& taskId) {
    appendTaskOutboxEntry(
        writer,
        {sync::testing::taskMutation(operationId, taskId, {sync::DeleteTaskCommand{}},
                                     kHomeWorkspace.value),
         sync::OutboxStatus::queued},
        std::nullopt);
}

class TouchedTaskDocumentsTest : public ::testing::Test {
protected:
    testing::TemporaryDatabaseFolder folder;
    std::shared_ptr<SqlConnectionPool> pool = testing::openMigratedPool(folder.file());
    // Declared before the driver, whose hook uses both. Members are built in order of declaration
    // and destroyed in reverse, so the hook never meets a counter that does not exist.
    int hookCalls = 0;
    std::optional<int> failingHookCall;
    SqlAccountDriver driver{pool, [this] {
                                // An empty optional equals no number, so writes pass until a case
                                // sets the call that is to fail.
                                if (++hookCalls == failingHookCall) {
                                    throw std::runtime_error("write refused");
                                }
                            }};
};

// Each kind of write hands its follower exactly the tasks it wrote, once committed through the
// driver; a write that rolls back hands over nothing, and one that took the earlier notes before
// failing gives them back.
TEST_F(TouchedTaskDocumentsTest, EachWriteNotesExactlyTheTasksItTouched) {
    // `given` runs before the follower exists and must leave no trace in the result. `touched` is
    // the complete set expected from `write`, so an id too many fails as well as one missing.
    struct Case {
        std::string name;
        std::function<void()> given;
        std::function<void()> write;
        std::set<std::string> touched;
    };
    // With an empty body this is a bare commit of the driver, which hands over the notes that
    // writes outside it have left.
    auto sync = [this](const std::function<void(local_db::LocalInitialSyncTransaction&)>& body) {
        driver.transaction(body);
    };
    // Stores all its tasks in one transaction. It holds `sync` by value, while the cases below
    // refer to both helpers by reference, which holds because they run before the test returns.
    auto storeTasks = [sync](std::vector<domain::Task> tasks) {
        sync([&](local_db::LocalInitialSyncTransaction& transaction) {
            for (const auto& task : tasks) {
                testing::storeTaskRows(transaction, task);
            }
        });
    };
    std::vector<Case> cases{
        {"a task stored", [] {}, [&] { storeTasks({taskOf("t-1", kHomeWorkspace)}); }, {"t-1"}},
        {"a task's row alone inserted",
         [] {},
         [&] {
             sync([](auto& transaction) {
                 // No child rows are written, so the note can come from the insertion of the task
                 // row alone.
                 transaction.upsertTask(converter::toTaskProjection(
                     taskOf("t-1", kHomeWorkspace), local_db::kCurrentProjectionVersion));
             });
         },
         {"t-1"}},
        {"a task's row updated",
         [&] {
             // t-2 is stored as well and left alone in the write, so reporting all stored tasks
             // would fail the case.
             storeTasks({taskOf("t-1", kHomeWorkspace), taskOf("t-2", kHomeWorkspace)});
         },
         [&] {
             sync([](auto& transaction) {
                 // The id exists already, so the upsert changes the stored row, here its title,
                 // and inserts none.
                 transaction.upsertTask(
                     converter::toTaskProjection(taskOf("t-1", kHomeWorkspace, "l-1", "Buy bread"),
                                                 local_db::kCurrentProjectionVersion));
             });
         },
         {"t-1"}},
        {"a task moved to another list",
         [&] {
             storeTasks({taskOf("t-1", kHomeWorkspace), taskOf("t-2", kHomeWorkspace)});
         },
         [&] {
             sync([](auto& transaction) {
                 // The list changes from "l-1" to "l-2". The task is still reported under its own
                 // id.
                 transaction.upsertTask(converter::toTaskProjection(
                     taskOf("t-2", kHomeWorkspace, "l-2"), local_db::kCurrentProjectionVersion));
             });
         },
         {"t-2"}},
        {"a task deleted with its child rows",
         [&] {
             storeTasks({taskOf("t-1", kHomeWorkspace), taskOf("t-2", kHomeWorkspace)});
         },
         [&] { sync([](auto& transaction) { transaction.deleteTask(kHomeWorkspace, "t-2"); }); },
         {"t-2"}},
        {"a task's row alone deleted",
         [&] {
             // Without child rows the deletion of the task row is the one thing that can leave a
             // note.
             sync([](auto& transaction) {
                 transaction.upsertTask(converter::toTaskProjection(
                     taskOf("t-1", kHomeWorkspace), local_db::kCurrentProjectionVersion));
             });
         },
         [&] { sync([](auto& transaction) { transaction.deleteTask(kHomeWorkspace, "t-1"); }); },
         {"t-1"}},
        {"subtasks inserted",
         [] {},
         [&] {
             sync([](auto& transaction) {
                 const auto task = taskOf("t-1", kHomeWorkspace);
                 // The tables were emptied and no task row is stored, so the note for t-1 has to
                 // come from its subtasks.
                 transaction.replaceSubtasks(
                     kHomeWorkspace, "t-1",
                     converter::toSubtaskProjections(task, local_db::kCurrentProjectionVersion));
             });
         },
         {"t-1"}},
        {"subtasks deleted",
         [&] {
             storeTasks({taskOf("t-1", kHomeWorkspace), taskOf("t-2", kHomeWorkspace)});
         },
         [&] {
             sync(
                 [](auto& transaction) { transaction.replaceSubtasks(kHomeWorkspace, "t-1", {}); });
         },
         {"t-1"}},
        {"reminders inserted",
         [] {},
         [&] {
             sync([](auto& transaction) {
                 const auto task = taskOf("t-1", kHomeWorkspace);
                 // Again without a task row, so the inserted reminders must name t-1 on their own.
                 transaction.replaceTaskReminders(kHomeWorkspace, "t-1",
                                                  converter::toTaskReminderProjections(
                                                      task, local_db::kCurrentProjectionVersion));
             });
         },
         {"t-1"}},
        {"reminders deleted",
         [&] {
             storeTasks({taskOf("t-1", kHomeWorkspace), taskOf("t-2", kHomeWorkspace)});
         },
         [&] {
             sync([](auto& transaction) {
                 // Deletes the reminders of t-2 this time; t-1 keeps its own and must not be
                 // reported.
                 transaction.replaceTaskReminders(kHomeWorkspace, "t-2", {});
             });
         },
         {"t-2"}},
        {"assignees inserted",
         [] {},
         [&] {
             sync([](auto& transaction) {
                 const auto task = taskOf("t-1", kHomeWorkspace);
                 // The assignee rows are inserted without a task row, as in the cases for the
                 // other child tables.
                 transaction.replaceTaskAssignees(kHomeWorkspace, "t-1",
                                                  converter::toTaskAssigneeProjections(
                                                      task, local_db::kCurrentProjectionVersion));
             });
         },
         {"t-1"}},
        {"assignees deleted",
         [&] {
             storeTasks({taskOf("t-1", kHomeWorkspace), taskOf("t-2", kHomeWorkspace)});
         },
         [&] {
             sync([](auto& transaction) {
                 // The assignees of t-1 are deleted and none inserted, while its task row stays as
                 // it is.
                 transaction.replaceTaskAssignees(kHomeWorkspace, "t-1", {});
             });
         },
         {"t-1"}},
        {"a page of the sync",
         [&] { storeTasks({taskOf("t-1", kHomeWorkspace)}); },
         [&] {
             sync([](auto& transaction) {
                 // Each of these tasks is written through several tables in one transaction and
                 // still appears once, since the ids form a set.
                 for (const char* id : {"t-2", "t-3", "t-4"}) {
                     testing::storeTaskRows(transaction, taskOf(id, kHomeWorkspace));
                     transaction.upsertRawDocument(
                         rawDocument(id, local_db::LocalSyncEntityKind::task));
                 }
                 // Neither this task of the other workspace nor the list document after it belongs
                 // in the result, though they commit together with the page.
                 testing::storeTaskRows(transaction, taskOf("t-9", kTeamWorkspace));
                 transaction.upsertRawDocument(
                     rawDocument("l-1", local_db::LocalSyncEntityKind::list));
             });
         },
         {"t-2", "t-3", "t-4"}},
        {"a stored task document alone",
         [] {},
         [&] {
             sync([](auto& transaction) {
                 transaction.upsertRawDocument(
                     rawDocument("t-5", local_db::LocalSyncEntityKind::task));
             });
         },
         {"t-5"}},
        {"a stored task document updated",
         [&] {
             sync([](auto& transaction) {
                 transaction.upsertRawDocument(
                     rawDocument("t-5", local_db::LocalSyncEntityKind::task));
             });
         },
         [&] {
             sync([](auto& transaction) {
                 // The seconds go from 1 to 2, so the stored document really changes.
                 transaction.upsertRawDocument(
                     rawDocument("t-5", local_db::LocalSyncEntityKind::task, 2));
             });
         },
         {"t-5"}},
        {"a stored task document deleted",
         [&] {
             sync([](auto& transaction) {
                 transaction.upsertRawDocument(
                     rawDocument("t-5", local_db::LocalSyncEntityKind::task));
             });
         },
         [&] {
             // Raw SQL on the pool deletes the document, so the driver learns of it through the
             // note and not through a call of its own.
             pool->write([](SqlConnection& writer) {
                 writer.execute("DELETE FROM firestore_raw_documents");
             });
             // Without this commit the follower would still have nothing to take.
             sync([](auto&) {});
         },
         {"t-5"}},
        {"a list document and a list",
         [] {},
         [&] {
             sync([](auto& transaction) {
                 transaction.upsertRawDocument(
                     rawDocument("l-1", local_db::LocalSyncEntityKind::list));
                 // Neither a list document nor the deletion of a list names a task, so the
                 // expected set is empty.
                 transaction.deleteList(kHomeWorkspace, "l-1");
             });
         },
         {}},
        {"a workspace deleted with every row of it",
         [&] {
             // t-9 is stored too but lies outside the deleted workspace, so it is missing from the
             // expected ids.
             storeTasks({taskOf("t-1", kHomeWorkspace), taskOf("t-2", kHomeWorkspace),
                         taskOf("t-9", kTeamWorkspace)});
         },
         [&] { sync([](auto& transaction) { transaction.deleteWorkspace(kHomeWorkspace); }); },
         {"t-1", "t-2"}},
        {"another workspace's tasks",
         [] {},
         [&] { storeTasks({taskOf("t-9", kTeamWorkspace)}); },
         {}},
        {"an outbox entry appended outside the driver, handed over by its next commit",
         [] {},
         [&] {
             // The entry concerns t-7, which has neither a row nor a document here. The task id in
             // the outbox row is enough for a note.
             pool->write([](SqlConnection& writer) { appendQueued(writer, "op-1", "t-7"); });
             sync([](auto&) {});
         },
         {"t-7"}},
        {"an outbox entry sent and one dropped",
         [&] {
             pool->write([](SqlConnection& writer) {
                 appendQueued(writer, "op-1", "t-7");
                 appendQueued(writer, "op-2", "t-8");
             });
         },
         [&] {
             // Marking op-1 changes its row and dropping op-2 deletes one. These are two separate
             // commits, and a single take must return the ids of both.
             driver.outboxTransaction([](local_db::LocalTaskOutboxTransaction& transaction) {
                 transaction.markInFlight({sync::LocalOperationId{"op-1"}});
             });
             driver.outboxTransaction([](local_db::LocalTaskOutboxTransaction& transaction) {
                 transaction.deleteQueuedRows({sync::LocalOperationId{"op-2"}});
             });
         },
         {"t-7", "t-8"}},
        {"a failed transaction",
         [] {},
         [&] {
             EXPECT_THROW(sync([](auto& transaction) {
                              // The rows are written before the body throws, so a note for t-1
                              // could exist and has to vanish with the rollback.
                              testing::storeTaskRows(transaction, taskOf("t-1", kHomeWorkspace));
                              throw std::logic_error("body failed");
                          }),
                          std::logic_error);
             // A note that had survived the failure would be handed over by this commit and spoil
             // the empty result.
             sync([](auto&) {});
         },
         {}},
        {"a failed write outside the driver",
         [] {},
         [&] {
             EXPECT_THROW(pool->write([](SqlConnection& writer) {
                 // The same check for a write on the pool: the entry of t-7 is rolled back, and
                 // its note with it.
                 appendQueued(writer, "op-1", "t-7");
                 throw std::logic_error("body failed");
             }),
                          std::logic_error);
             sync([](auto&) {});
         },
         {}},
        {"a transaction refused after it took the earlier notes",
         [] {},
         [&] {
             // Committed outside the driver, so its note is still waiting when the transaction
             // below begins.
             pool->write([](SqlConnection& writer) { appendQueued(writer, "op-1", "t-7"); });
             // The hook's second call comes after the notes are taken.
             failingHookCall = hookCalls + 2;
             // The rollback discards the note of t-1, but the one for t-7 belongs to a write that
             // did commit and has to be put back.
             EXPECT_THROW(storeTasks({taskOf("t-1", kHomeWorkspace)}), std::runtime_error);
             // The hook's count has now passed the failing number, so this commit goes through and
             // hands over t-7 alone.
             sync([](auto&) {});
         },
         {"t-7"}},
    };
    // No write of the driver updates a child row in place.
    for (const char* table : {"subtasks", "task_reminders", "task_assignees"}) {
        // The write copies `table`, because the loop variable is gone by the time the cases run.
        // The other captures refer to locals of the test, which live long enough.
        cases.push_back(
            {std::string("a row of ") + table + " updated in place",
             [&] {
                 storeTasks({taskOf("t-1", kHomeWorkspace), taskOf("t-2", kHomeWorkspace)});
             },
             [&, table] {
                 pool->write([table](SqlConnection& writer) {
                     // Setting the column to its own value changes no data, but SQLite still
                     // carries it out as an update of each row of t-2.
                     writer.execute(std::string("UPDATE ") + table +
                                    " SET projection_version = projection_version"
                                    " WHERE task_id = 't-2'");
                 });
                 sync([](auto&) {});
             },
             {"t-2"}});
    }
    for (const Case& row : cases) {
        SCOPED_TRACE(row.name);
        // All cases share one database, so the rows of the previous case are cleared first. These
        // deletions leave notes of their own, which the empty commit below disposes of.
        pool->write([](SqlConnection& writer) {
            for (const char* table : {"firestore_raw_documents", "tasks", "subtasks",
                                      "task_reminders", "task_assignees", "outbox"}) {
                writer.execute(std::string("DELETE FROM ") + table);
            }
        });
        // A case that armed a failure must not pass it on to the next one.
        failingHookCall.reset();
        row.given();
        // Hands the notes of the writes so far to no follower.
        sync([](auto&) {});
        // Created after the preparation is committed and handed over, so it starts without notes
        // from earlier writes.
        const auto follower = driver.followTouchedTasks(kHomeWorkspace);
        // A new follower knows nothing yet and answers that everything must be checked. Taking
        // that answer here is needed, or the take after the write would return it in place of the
        // ids.
        ASSERT_TRUE(follower->take().all);

        row.write();

        // Kept in a variable because a take uses up what it returns, and two checks need the same
        // answer.
        const auto unchecked = follower->take();
        // The write has to be described by its ids. An answer that asks for everything to be
        // checked would hide a missing note.
        EXPECT_FALSE(unchecked.all);
        EXPECT_EQ(unchecked.documentIds, row.touched);
    }
}

}  // namespace
}  // namespace quorla::persistence
