/*
 * Tests the observed query that finds a workspace's completed recurring tasks, and the counts read
 * for support requests. The query lists candidates from task rows first and then from stray
 * documents, with pending outbox entries applied to these. Its first read scans every stray
 * document and later reads look again at those that commits have touched, so several tests keep
 * one query across commits and compare it with a new one. The others cover the query plan,
 * unreadable rows and a closed pool.
 */
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "MaintenanceFixture.h"
#include "Persistence/Access/SqlArguments.h"
#include "Persistence/Access/SqlConnection.h"
#include "Persistence/Maintenance/CompletedRecurringTasks.h"
#include "Persistence/testing/QueryPlan.h"
#include "SyncContract/testing/TaskMutationSamples.h"

namespace quorla::persistence {
namespace {

using RecurrenceRepairStateTest = testing::MaintenanceFixture;

// Fixes the workspace to "w-1", the one the fixture's tasks belong to, so that an entry and its
// task match.
sync::TaskMutation pendingOf(const std::string& operation, const std::string& taskId,
                             sync::TaskMutationCommand command) {
    return sync::testing::taskMutation(operation, taskId, std::move(command), "w-1");
}

// Keeps the order of the candidates, because the tests check the order as well as the ids.
std::vector<std::string> candidateIds(const local_db::LocalRecurrenceRepairState& state) {
    std::vector<std::string> ids;
    for (const auto& candidate : state.candidates) {
        ids.push_back(candidate.taskId.value);
    }
    return ids;
}

TEST_F(RecurrenceRepairStateTest, ReadsRowsFirstThenStrayDocumentsWithTheirPendingEntries) {
    const domain::WorkspaceId workspace{"w-1"};
    const auto query = driver.observeRecurrenceRepairState(workspace);
    int changes = 0;
    const auto subscription = query.subscribe([&] { ++changes; });

    // Stored as t-2, t-1 and expected as t-1, t-2. t-3 does not recur, and t-4 recurs but is open,
    // so neither is a candidate.
    storeRow(completedTask("t-2", true));
    storeRow(completedTask("t-1", true));
    storeRow(completedTask("t-3", false));
    storeRow(openTask("t-4"));
    // t-1 now has both a row and a document. It must appear once, in its place among the rows,
    // because its document is not a stray one.
    storeDocument(completedTask("t-1", true));
    storeDocument(completedTask("t-0", true));
    // Stray documents that are no candidates once their pending entries apply or that cannot be
    // read back.
    storeDocument(completedTask("t-5", true));
    // With this entry applied t-5 is open again and so needs no repair.
    storeOutboxRow(pendingOf("op-1", "t-5", {sync::SetTaskStatusCommand{domain::TaskStatus::open}}),
                   1);
    storeDocument(completedTask("t-6", true));
    storeOutboxRow(pendingOf("op-2", "t-6", {sync::DeleteTaskCommand{}}), 2);
    storeDocument(completedTask("t-7", true));
    // The payload cannot be decoded, so the state of t-7 after its pending change is unknown. The
    // task is left out and not judged by its document alone.
    storeOutboxRow(pendingOf("op-3", "t-7", {sync::DeleteTaskCommand{}}), 3, "not a payload");
    storeDocument(completedTask("t-8", true));
    pool->write([](SqlConnection& writer) {
        // A lone '{' is incomplete JSON, so the document of t-8 does not read. The state as a
        // whole still has a value.
        writer.execute(
            "UPDATE firestore_raw_documents SET tagged_payload = '{' WHERE document_id = "
            "'t-8'");
    });

    const auto state = query.reader();
    ASSERT_TRUE(state.has_value());
    // t-0 sorts first by id but stands last, since it comes from a stray document.
    EXPECT_EQ(candidateIds(*state), (std::vector<std::string>{"t-1", "t-2", "t-0"}));
    const auto expected = completedTask("t-0", true);
    // Compares the whole candidate, so each field read back from a stored document has to match
    // the task it was made from.
    EXPECT_EQ(state->candidates.back(), (local_db::LocalRecurrenceRepairCandidate{
                                            .taskId = expected.id,
                                            .recurrence = *expected.recurrence,
                                            .completedAt = *expected.completedAt,
                                            .recurrenceEditedAt = expected.recurrenceEditedAt,
                                            .scheduleGeneration = expected.scheduleGeneration}));
    // Asks for at least one notification and leaves open how many the commits above make.
    EXPECT_GT(changes, 0);

    // A workspace without tasks gives an empty state and not an error.
    EXPECT_EQ(driver.observeRecurrenceRepairState(domain::WorkspaceId{"w-2"}).reader(),
              local_db::LocalRecurrenceRepairState{});
}

// After its first read, which scans every stray document, the query checks the documents the
// driver's commits touched since, and agrees with a full scan of the same state.
TEST_F(RecurrenceRepairStateTest, EachLaterReadChecksWhatTheCommitsTouchedAsAFullScanWould) {
    const domain::WorkspaceId workspace{"w-1"};
    storeDocument(completedTask("t-0", true));
    storeDocument(completedTask("t-5", true));
    storeOutboxRow(pendingOf("op-1", "t-5", {sync::SetTaskStatusCommand{domain::TaskStatus::open}}),
                   1);
    const auto query = driver.observeRecurrenceRepairState(workspace);
    // This is the read that scans all documents. It finds t-0 alone, since t-5 is reopened by its
    // pending entry, and the steps below build on that result.
    ASSERT_TRUE(query.reader().has_value());

    auto elsewhere = completedTask("t-9", true);
    elsewhere.workspaceId = domain::WorkspaceId{"w-2"};
    // The steps run in order on one database, so the ids of a step are the full result after it
    // and all steps before it.
    struct Step {
        const char* name;
        std::function<void()> commit;
        std::vector<std::string> candidates;
    };
    const std::vector<Step> steps{
        {"a stray document stored",
         [&] { storeDocument(completedTask("t-1", true)); },
         {"t-0", "t-1"}},
        {"a row stored for it", [&] { storeRow(completedTask("t-1", true)); }, {"t-1", "t-0"}},
        {"the pending reopening of a stray document gone",
         [&] {
             // The document of t-5 itself does not change here. Removing its outbox entry has to
             // count as touching it, or the query would go on leaving t-5 out.
             driver.outboxTransaction([](local_db::LocalTaskOutboxTransaction& transaction) {
                 transaction.deleteQueuedRows({sync::LocalOperationId{"op-1"}});
             });
         },
         {"t-1", "t-0", "t-5"}},
        {"a stray document of another workspace stored",
         [&] { storeDocument(elsewhere); },
         {"t-1", "t-0", "t-5"}},
        {"a stray document completed again, no longer recurring",
         [&] { storeDocument(completedTask("t-0", false)); },
         {"t-1", "t-5"}},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        step.commit();

        const auto state = query.reader();
        ASSERT_TRUE(state.has_value());
        EXPECT_EQ(candidateIds(*state), step.candidates);
        // A query made just now has no earlier result to build on and scans everything, which
        // makes it the measure for the long-lived one.
        EXPECT_EQ(state, driver.observeRecurrenceRepairState(workspace).reader());
    }
}

// A commit checks the documents it touched and nothing else; a change no one can name (another
// process's) has every document checked again.
TEST_F(RecurrenceRepairStateTest, ACommitChecksOnlyTheDocumentsItTouched) {
    const domain::WorkspaceId workspace{"w-1"};
    const auto query = driver.observeRecurrenceRepairState(workspace);
    storeDocument(completedTask("t-1", true));
    ASSERT_EQ(candidateIds(query.reader().value()), std::vector<std::string>{"t-1"});
    // Gone behind the driver's back: only a full scan sees it.
    {
        // A connection of its own, outside the pool, stands in for another process: the driver is
        // not told of this deletion.
        SqlConnection other(folder.file(), 1000, SqlConnectionAccess::readWrite);
        other.execute("DELETE FROM firestore_raw_documents WHERE document_id = 't-1'");
    }

    // An empty commit touches no document, so the query keeps t-1 from its earlier read although
    // the document is gone.
    driver.transaction([](local_db::LocalInitialSyncTransaction&) {});
    EXPECT_EQ(candidateIds(query.reader().value()), std::vector<std::string>{"t-1"});

    // This commit has t-2 checked and nothing else, so the outdated t-1 is still listed beside it.
    storeDocument(completedTask("t-2", true));
    EXPECT_EQ(candidateIds(query.reader().value()), (std::vector<std::string>{"t-1", "t-2"}));

    // After this call the next read goes through all documents again, and t-1 finally drops out.
    driver.invalidateExternalChanges();
    EXPECT_EQ(candidateIds(query.reader().value()), std::vector<std::string>{"t-2"});
}

// The read of the task rows after each commit visits the completed recurring tasks alone: SQLite
// searches the partial index, also once it has statistics of a workspace of mostly open tasks.
TEST_F(RecurrenceRepairStateTest,
       TheTaskRowsAreReadThroughThePartialIndexOfCompletedRecurringTasks) {
    // Forty open tasks against one match give ANALYZE a lopsided table, the case in which the
    // planner might choose another way in.
    for (int index = 0; index < 40; ++index) {
        storeRow(openTask("t-open-" + std::to_string(index)));
    }
    storeRow(completedTask("t-1", true));
    storeRow(completedTask("t-2", false));
    // The order matters: the statistics stay in the database once ANALYZE has run, so the pass
    // without them has to come first.
    for (const bool analyzed : {false, true}) {
        SCOPED_TRACE(analyzed ? "with statistics" : "without statistics");
        if (analyzed) {
            pool->write([](SqlConnection& writer) { writer.execute("ANALYZE"); });
        }
        const auto plan = testing::queryPlan(*pool, kCompletedRecurringTasksQuery,
                                             {boundText(std::string("w-1"))});
        // A single plan line means one index search. A separate sort for the order of the rows
        // would show up as a second line.
        EXPECT_EQ(plan, std::vector<std::string>{
                            "SEARCH tasks USING INDEX tasks_completed_recurring (workspace_id=?)"});
        EXPECT_EQ(
            candidateIds(
                driver.observeRecurrenceRepairState(domain::WorkspaceId{"w-1"}).reader().value()),
            std::vector<std::string>{"t-1"});
    }
}

TEST_F(RecurrenceRepairStateTest, ARowThatDoesNotReadIsLeftOutAndAFailingReadIsQueryFailed) {
    storeRow(completedTask("t-1", true));
    storeRow(completedTask("t-2", true));
    pool->write([](SqlConnection& writer) {
        // A projection version of 0 makes the row of t-1 unreadable.
        writer.execute("UPDATE tasks SET projection_version = 0 WHERE id = 't-1'");
    });
    const auto query = driver.observeRecurrenceRepairState(domain::WorkspaceId{"w-1"});

    const auto state = query.reader();

    // One bad row does not turn the read into an error: the state has a value, and the row is
    // reported through the driver.
    ASSERT_TRUE(state.has_value());
    EXPECT_EQ(candidateIds(*state), std::vector<std::string>{"t-2"});
    ASSERT_EQ(driver.unreadableRows().size(), 1U);
    EXPECT_EQ(driver.unreadableRows()[0].key, "workspace_id 'w-1', id 't-1'");

    // With the pool closed the read itself fails. The reader returns that as an error value and
    // does not throw.
    pool->close();
    EXPECT_EQ(query.reader(), std::unexpected(local_db::LocalRepositoryReadError::queryFailed));
}

TEST_F(RecurrenceRepairStateTest, CountsAWorkspaceAndThePendingMutationsOfBothOutboxes) {
    const domain::WorkspaceId workspace{"w-1"};
    // Before anything is stored all counts are zero, for the workspace and for the outboxes.
    EXPECT_EQ(driver.readSupportRequestWorkspaceCounts(workspace),
              local_db::SupportRequestLocalWorkspaceCounts{});
    EXPECT_EQ(driver.readSupportRequestPendingMutationCount(), 0);

    storeRow(openTask("t-1"));
    storeRow(openTask("t-2"));
    storeRow(completedTask("t-3", false));
    // A task of "w-2", which must add neither to the open tasks nor to the reminders of "w-1".
    auto elsewhere = openTask("t-4");
    elsewhere.workspaceId = domain::WorkspaceId{"w-2"};
    storeRow(elsewhere);
    pool->write([](SqlConnection& writer) {
        writer.execute(
            "INSERT INTO lists (id, name, order_key, projection_version, workspace_id) VALUES "
            "('l-1', 'Inbox', 'O~a', 1, 'w-1')");
        // A reminder whose task row is gone.
        writer.execute(
            "INSERT INTO task_reminders (id, offset_seconds_before_due, projection_version, "
            "task_id, workspace_id) VALUES ('r9', 60, 1, 't-9', 'w-1')");
        // One entry is in flight and one rejected. The rejected one is not pending, so the list
        // outbox adds 1 to the final count.
        writer.execute(
            "INSERT INTO list_outbox (local_operation_id, workspace_id, list_id, state, "
            "command_kind, tagged_payload) VALUES ('op-l1', 'w-1', 'l-1', 'IN_FLIGHT', "
            "'DELETE_LIST', '{}'), ('op-l2', 'w-1', 'l-1', 'REJECTED', 'DELETE_LIST', '{}')");
    });
    storeOutboxRow(pendingOf("op-1", "t-1", {sync::DeleteTaskCommand{}}), 1);
    storeOutboxRow(pendingOf("op-2", "t-2", {sync::DeleteTaskCommand{}}), 2);

    // Each stored task of the fixture has one reminder.
    EXPECT_EQ(driver.readSupportRequestWorkspaceCounts(workspace),
              (local_db::SupportRequestLocalWorkspaceCounts{
                  .openTasks = 2, .completedTasks = 1, .lists = 1, .reminders = 3}));
    // Two task entries and the list entry in flight make 3. The call takes no workspace.
    EXPECT_EQ(driver.readSupportRequestPendingMutationCount(), 3);
}

}  // namespace
}  // namespace quorla::persistence
