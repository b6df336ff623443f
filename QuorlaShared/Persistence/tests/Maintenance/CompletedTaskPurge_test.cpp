/*
 * Runs the account driver's purge of completed tasks against a migrated database: one call lists
 * the tasks that may go, the other deletes the given ones and returns the ids of their
 * attachments. Each test plants rows and documents through the fixture, damages some with raw SQL
 * on the pool, calls the driver and checks the tables. Notification counters are set back to zero
 * after the planting, so that they count the purge alone.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Domain/Core/DomainError.h"
#include "Domain/testing/TaskFixtures.h"
#include "MaintenanceFixture.h"
#include "Persistence/Access/SqlArguments.h"
#include "SyncContract/testing/TaskMutationSamples.h"

namespace quorla::persistence {
namespace {

using CompletedTaskPurgeTest = testing::MaintenanceFixture;

const domain::WorkspaceId kWorkspace{"w-1"};

TEST_F(CompletedTaskPurgeTest, ReadsStoredCompletedTasksThenStrayDocuments) {
    EXPECT_TRUE(driver.readCompletedTaskPurgeCandidates(kWorkspace).empty());

    // Stored out of order on purpose: the rows share one completion time and still come back as
    // t-1, t-2. The recurring t-3 and the open t-4 are no candidates.
    storeRow(completedTask("t-2", false));
    storeRow(completedTask("t-1", false));
    storeRow(completedTask("t-3", true));
    storeRow(openTask("t-4"));
    // A document without a task row is a candidate too, but comes after the rows, so t-0 ends up
    // last although its id sorts first.
    storeDocument(completedTask("t-0", false));
    storeDocument(completedTask("t-5", false));
    // The pending deletion counts as applied, which takes t-5 out of the candidates.
    storeOutboxRow(sync::testing::taskMutation("op-1", "t-5", {sync::DeleteTaskCommand{}}, "w-1"),
                   1);
    storeDocument(completedTask("t-6", false));
    pool->write([](SqlConnection& writer) {
        // A lone '[' is no complete JSON, so t-6 cannot be read back and is passed over without
        // failing the whole read.
        writer.execute(
            "UPDATE firestore_raw_documents SET tagged_payload = '[' WHERE document_id "
            "= 't-6'");
    });

    const auto completedAt = *completedTask("t-1", false).completedAt;
    EXPECT_EQ(driver.readCompletedTaskPurgeCandidates(kWorkspace),
              (std::vector<local_db::LocalCompletedTaskPurgeCandidate>{
                  {.taskId = domain::TaskId{"t-1"}, .completedAt = completedAt},
                  {.taskId = domain::TaskId{"t-2"}, .completedAt = completedAt},
                  {.taskId = domain::TaskId{"t-0"}, .completedAt = completedAt}}));
}

TEST_F(CompletedTaskPurgeTest, AStoredRowThatBreaksARuleIsReportedAndLeftOut) {
    storeRow(completedTask("t-1", false));
    storeRow(completedTask("t-2", false));
    pool->write([](SqlConnection& writer) {
        // A nanosecond part ends at 999999999, so this value is one too large and the row of t-1
        // no longer reads.
        writer.execute("UPDATE tasks SET completed_at_nanoseconds = 1000000000 WHERE id = 't-1'");
    });

    const auto candidates = driver.readCompletedTaskPurgeCandidates(kWorkspace);

    ASSERT_EQ(candidates.size(), 1U);
    EXPECT_EQ(candidates[0].taskId, domain::TaskId{"t-2"});
    EXPECT_EQ(
        driver.unreadableRows(),
        (std::vector<local_db::LocalUnreadableRow>{{.table = "tasks",
                                                    .key = "workspace_id 'w-1', id 't-1'",
                                                    .reason = "INVALID_INSTANT_NANOSECONDS"}}));
}

TEST_F(CompletedTaskPurgeTest, RemovesEverythingStoredForThePurgedTasks) {
    int general = 0;
    int commentCounts = 0;
    const auto subscription = driver.subscribe([&] { ++general; });
    const auto commentSubscription =
        driver.subscribeTaskCommentCounts(kWorkspace, [&] { ++commentCounts; });

    // An empty purge returns no ids and notifies nobody.
    EXPECT_TRUE(driver.applyCompletedTaskPurge(kWorkspace, {}).empty());
    EXPECT_EQ(general, 0);

    storeRow(completedTask("t-1", false));
    storeRow(completedTask("t-2", false));
    storeDocument(completedTask("t-1", false));
    // This pending entry outlives the purge of its task: the outbox still holds one row at the
    // end.
    storeOutboxRow(sync::testing::taskMutation("op-1", "t-1", {sync::DeleteTaskCommand{}}, "w-1"),
                   1);
    pool->write([](SqlConnection& writer) {
        // t-1 already has a confirmed deletion at sequence 12, which the purge must keep and not
        // overwrite with 0.
        writer.execute(
            "INSERT INTO confirmed_deletions (document_path, workspace_id, entity_kind, "
            "mutation_sequence) VALUES ('workspaces/w-1/tasks/t-1', 'w-1', 'TASK', 12)");
        // t-9 has no task row, just a sync failure and a placement left behind. The purge clears
        // these as well.
        writer.execute(
            "INSERT INTO sync_failures (document_id, document_path, entity_kind, error_code, "
            "failed_at_milliseconds, projection_version, workspace_id) VALUES ('t-9', "
            "'workspaces/w-1/comments/t-9', 'TASK_COMMENTS', 'BAD', 1, 1, 'w-1')");
        writer.execute(
            "INSERT INTO confirmed_placements (document_path, entity_kind, workspace_id, "
            "placement_revision, order_key, list_id, mutation_sequence) VALUES "
            "('workspaces/w-1/tasks/t-9', 'TASK', 'w-1', 1, 'O~a', 'l-1', 1)");
    });
    general = 0;
    commentCounts = 0;

    // t-9 has no row to take attachments from, so the one id returned comes from t-1.
    EXPECT_EQ(
        driver.applyCompletedTaskPurge(kWorkspace, {domain::TaskId{"t-9"}, domain::TaskId{"t-1"}}),
        (std::vector{domain::testing::validAttachment('a').id}));

    // Two purged tasks still make one notification for each subscription.
    EXPECT_EQ((std::vector{general, commentCounts}), (std::vector{1, 1}));
    // IS yields 0 or 1 even when group_concat finds no row and returns NULL, so an emptied table
    // fails the check with a plain 0.
    EXPECT_EQ(count("SELECT group_concat(id) IS 't-2' FROM tasks"), 1);
    EXPECT_EQ(count("SELECT COUNT(*) FROM task_reminders WHERE task_id = 't-1'"), 0);
    EXPECT_EQ(count("SELECT (SELECT COUNT(*) FROM firestore_raw_documents) + (SELECT COUNT(*) FROM "
                    "sync_failures) + (SELECT COUNT(*) FROM confirmed_placements)"),
              0);
    // t-1 keeps its 12, while t-9 gets a new entry with sequence 0. The inner ORDER BY fixes the
    // order in which the paths are joined.
    EXPECT_EQ(count("SELECT group_concat(document_path || ':' || mutation_sequence, ' ') IS "
                    "'workspaces/w-1/tasks/t-1:12 workspaces/w-1/tasks/t-9:0' FROM (SELECT * FROM "
                    "confirmed_deletions ORDER BY document_path)"),
              1);
    EXPECT_EQ(count("SELECT COUNT(*) FROM outbox"), 1);
}

TEST_F(CompletedTaskPurgeTest, AFailedPurgeRemovesNothingAndNotifiesNobody) {
    int general = 0;
    const auto subscription = driver.subscribe([&] { ++general; });
    storeRow(completedTask("t-1", false));
    general = 0;

    // The hook throws when its running count reaches this number, so the purge passes its first
    // hook call and fails at the second.
    failingHookCall = hookCalls + 2;
    EXPECT_THROW((void)driver.applyCompletedTaskPurge(kWorkspace, {domain::TaskId{"t-1"}}),
                 std::runtime_error);

    // The task is still there and no deletion is recorded, so the failed purge was rolled back as
    // a whole.
    EXPECT_EQ(count("SELECT COUNT(*) FROM tasks"), 1);
    EXPECT_EQ(count("SELECT COUNT(*) FROM confirmed_deletions"), 0);
    EXPECT_EQ(general, 0);
}

TEST_F(CompletedTaskPurgeTest, ATaskRowThatDoesNotReadIsKeptOutOfThePurge) {
    storeRow(completedTask("t-1", false));
    storeRow(completedTask("t-2", false));
    storeDocument(completedTask("t-2", false));
    pool->write([](SqlConnection& writer) {
        // With this text the attachments of t-2 cannot be read, so its row does not read either.
        writer.execute("UPDATE tasks SET attachments_json = 'not json' WHERE id = 't-2'");
    });

    EXPECT_EQ(
        driver.applyCompletedTaskPurge(kWorkspace, {domain::TaskId{"t-1"}, domain::TaskId{"t-2"}}),
        (std::vector{domain::testing::validAttachment('a').id}));

    EXPECT_EQ(count("SELECT COUNT(*) FROM tasks WHERE id = 't-2' AND attachments_json = 'not "
                    "json'"),
              1);
    // The document of t-2 stays together with its row, and the single confirmed deletion belongs
    // to t-1.
    EXPECT_EQ(count("SELECT COUNT(*) FROM firestore_raw_documents"), 1);
    EXPECT_EQ(count("SELECT COUNT(*) FROM confirmed_deletions"), 1);
    ASSERT_EQ(driver.unreadableRows().size(), 1U);
    EXPECT_EQ(driver.unreadableRows()[0].key, "workspace_id 'w-1', id 't-2'");
}

}  // namespace
}  // namespace quorla::persistence
