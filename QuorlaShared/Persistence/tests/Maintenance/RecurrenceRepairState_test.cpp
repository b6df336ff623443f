#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "MaintenanceFixture.h"
#include "SyncContract/testing/TaskMutationSamples.h"

namespace quorla::persistence {
namespace {

using RecurrenceRepairStateTest = testing::MaintenanceFixture;

sync::TaskMutation pendingOf(const std::string& operation, const std::string& taskId,
                             sync::TaskMutationCommand command) {
    return sync::testing::taskMutation(operation, taskId, std::move(command), "w-1");
}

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

    storeRow(completedTask("t-2", true));
    storeRow(completedTask("t-1", true));
    storeRow(completedTask("t-3", false));
    storeRow(openTask("t-4"));
    storeDocument(completedTask("t-1", true));
    storeDocument(completedTask("t-0", true));
    // Stray documents that are no candidates once their pending entries apply or that cannot be
    // read back.
    storeDocument(completedTask("t-5", true));
    storeOutboxRow(pendingOf("op-1", "t-5", {sync::SetTaskStatusCommand{domain::TaskStatus::open}}),
                   1);
    storeDocument(completedTask("t-6", true));
    storeOutboxRow(pendingOf("op-2", "t-6", {sync::DeleteTaskCommand{}}), 2);
    storeDocument(completedTask("t-7", true));
    storeOutboxRow(pendingOf("op-3", "t-7", {sync::DeleteTaskCommand{}}), 3, "not a payload");
    storeDocument(completedTask("t-8", true));
    pool->write([](SqlConnection& writer) {
        writer.execute(
            "UPDATE firestore_raw_documents SET tagged_payload = '{' WHERE document_id = "
            "'t-8'");
    });

    const auto state = query.reader();
    ASSERT_TRUE(state.has_value());
    EXPECT_EQ(candidateIds(*state), (std::vector<std::string>{"t-1", "t-2", "t-0"}));
    const auto expected = completedTask("t-0", true);
    EXPECT_EQ(state->candidates.back(), (local_db::LocalRecurrenceRepairCandidate{
                                            .taskId = expected.id,
                                            .recurrence = *expected.recurrence,
                                            .completedAt = *expected.completedAt,
                                            .recurrenceEditedAt = expected.recurrenceEditedAt,
                                            .scheduleGeneration = expected.scheduleGeneration}));
    EXPECT_GT(changes, 0);

    EXPECT_EQ(driver.observeRecurrenceRepairState(domain::WorkspaceId{"w-2"}).reader(),
              local_db::LocalRecurrenceRepairState{});
}

TEST_F(RecurrenceRepairStateTest, ARowThatDoesNotReadIsLeftOutAndAFailingReadIsQueryFailed) {
    storeRow(completedTask("t-1", true));
    storeRow(completedTask("t-2", true));
    pool->write([](SqlConnection& writer) {
        writer.execute("UPDATE tasks SET projection_version = 0 WHERE id = 't-1'");
    });
    const auto query = driver.observeRecurrenceRepairState(domain::WorkspaceId{"w-1"});

    const auto state = query.reader();

    ASSERT_TRUE(state.has_value());
    EXPECT_EQ(candidateIds(*state), std::vector<std::string>{"t-2"});
    ASSERT_EQ(driver.unreadableRows().size(), 1U);
    EXPECT_EQ(driver.unreadableRows()[0].key, "workspace_id 'w-1', id 't-1'");

    pool->close();
    EXPECT_EQ(query.reader(), std::unexpected(local_db::LocalRepositoryReadError::queryFailed));
}

TEST_F(RecurrenceRepairStateTest, CountsAWorkspaceAndThePendingMutationsOfBothOutboxes) {
    const domain::WorkspaceId workspace{"w-1"};
    EXPECT_EQ(driver.readSupportRequestWorkspaceCounts(workspace),
              local_db::SupportRequestLocalWorkspaceCounts{});
    EXPECT_EQ(driver.readSupportRequestPendingMutationCount(), 0);

    storeRow(openTask("t-1"));
    storeRow(openTask("t-2"));
    storeRow(completedTask("t-3", false));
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
    EXPECT_EQ(driver.readSupportRequestPendingMutationCount(), 3);
}

}  // namespace
}  // namespace quorla::persistence
