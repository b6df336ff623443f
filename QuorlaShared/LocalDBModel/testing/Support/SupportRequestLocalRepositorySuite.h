// How the support summary reads a sync store, and the store's counts it is bound to, as a suite
// over a store factory: a test file includes it once and instantiates it with its store.
#pragma once

#include "LocalDBModel/Support/SupportRequestLocalRepository.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "LocalDBModel/testing/SyncStore/StoredAccountFixture.h"
#include "LocalDBModel/testing/SyncStore/SyncStoreSuite.h"

namespace quorla::local_db::testing::support_request_summary {

// Owned by "boss", with `members` as plain members; memberships in user id order, as read back.
inline domain::Workspace workspaceWith(const char* id, std::vector<std::string> members) {
    // The owner is added here, so `members` must not name "boss" or it would appear twice. Sorting
    // {"me", "boss"} gives boss, me, the order a read returns, which lets tests compare whole
    // workspaces.
    members.emplace_back("boss");
    std::ranges::sort(members);
    std::vector<domain::Membership> memberships;
    for (const std::string& member : members) {
        memberships.push_back(domain::testing::membershipOf(
            member,
            member == "boss" ? domain::MembershipRole::owner : domain::MembershipRole::member, id));
    }
    return domain::makeWorkspace(domain::WorkspaceId{id}, domain::WorkspaceKind::shared,
                                 std::move(memberships), std::string("Team ") + id, false);
}

// Rows of distinct operations and sequences, as each outbox holds an operation once.
inline LocalTaskOutboxRow taskOutboxRowIn(const char* state, std::int64_t sequence = 1) {
    // The operation id is derived from the sequence, so a second row in the same state needs
    // another sequence. The bare "{}" payload is enough because these tests only count the rows.
    return LocalTaskOutboxRow{
        .commandKind = SQLiteValue::text("UPDATE_TASK"),
        .localOperationId = SQLiteValue::text("op-" + std::to_string(sequence)),
        .sequence = SQLiteValue::integer(sequence),
        .state = SQLiteValue::text(state),
        .taggedPayload = SQLiteValue::text("{}"),
        .taskId = SQLiteValue::text("t"),
        .workspaceId = SQLiteValue::text("w")};
}

// The operation and sequence are fixed, so a state can hold one of these rows at most.
inline LocalListOutboxRow listOutboxRowIn(const char* state) {
    return LocalListOutboxRow{.commandKind = SQLiteValue::text("UPDATE_LIST"),
                              .listId = SQLiteValue::text("L"),
                              .localOperationId = SQLiteValue::text("op"),
                              .sequence = SQLiteValue::integer(2),
                              .state = SQLiteValue::text(state),
                              .taggedPayload = SQLiteValue::text("{}"),
                              .workspaceId = SQLiteValue::text("w")};
}

// The ids are deliberately out of order, d, a, c, b, so a summary sorted by workspace id cannot
// come from simply following the user's list.
inline const domain::User kMember{
    .id = domain::UserId{"me"},
    .personalWorkspaceId = std::nullopt,
    .workspaceIds = {domain::WorkspaceId{"d"}, domain::WorkspaceId{"a"}, domain::WorkspaceId{"c"},
                     domain::WorkspaceId{"b"}}};

// Binds the repository under test to the store's own driver and count functions, so the suite
// checks the summary logic and the store's counting together.
class SupportRequestLocalRepositorySuite : public SyncStoreSuite {
protected:
    void SetUp() override {
        // Must come first, because the bindings below read driver_ and store_.
        SyncStoreSuite::SetUp();
        // The lambdas hold a plain pointer to the store, not ownership. A test that put another
        // object into store_ would have to bind summaries_ again before reading.
        summaries_ = {.driver = driver_,
                      .pendingMutationCount =
                          [store = store_.get()] { return store->pendingMutationCount(); },
                      .workspaceCounts =
                          [store = store_.get()](const domain::WorkspaceId& workspaceId) {
                              return store->workspaceCounts(workspaceId);
                          }};
    }

    SupportRequestLocalRepository summaries_;
};

TEST_P(SupportRequestLocalRepositorySuite, SummarisesTheUsersWorkspacesByIdAndThePendingCount) {
    SyncStoreState state;
    testing::storeUser(state, kMember);
    // "b" has no workspaces row and "c" no membership of the user.
    testing::storeWorkspace(state, workspaceWith("d", {"me"}));
    testing::storeWorkspace(state, workspaceWith("c", {"other"}));
    testing::storeWorkspace(state, workspaceWith("a", {"another", "me"}));
    testing::storeList(state, testing::listOf("L", "M", "a"));
    // One queued row in the task outbox and one in flight in the list outbox make the pending
    // count 2: both tables and both states count.
    state.taskOutbox = {taskOutboxRowIn("QUEUED")};
    state.listOutbox = {listOutboxRowIn("IN_FLIGHT")};
    store_->setState(state);

    const SupportRequestLocalSummary summary = summaries_.read(kMember.id);

    // Workspaces a and d appear in id order with the user's own role, not the owner's. b and c are
    // left out without failing the read, and list L counts for a alone.
    EXPECT_EQ(summary, (SupportRequestLocalSummary{
                           .workspaces = {{.workspace = workspaceWith("a", {"another", "me"}),
                                           .role = domain::MembershipRole::member,
                                           .openTaskCount = 0,
                                           .completedTaskCount = 0,
                                           .listCount = 1,
                                           .reminderCount = 0},
                                          {.workspace = workspaceWith("d", {"me"}),
                                           .role = domain::MembershipRole::member,
                                           .openTaskCount = 0,
                                           .completedTaskCount = 0,
                                           .listCount = 0,
                                           .reminderCount = 0}},
                           .pendingMutationCount = 2}));
}

TEST_P(SupportRequestLocalRepositorySuite, WithoutAUsersRowCountsPendingChangesFirstAndOnly) {
    SyncStoreState state;
    // No user row is stored, so there are no workspaces to list, yet both pending rows must still
    // be counted.
    state.taskOutbox = {taskOutboxRowIn("QUEUED"), taskOutboxRowIn("IN_FLIGHT", 2)};
    store_->setState(state);

    EXPECT_EQ(summaries_.read(kMember.id),
              (SupportRequestLocalSummary{.workspaces = {}, .pendingMutationCount = 2}));
    EXPECT_EQ(SupportRequestLocalSummary::noAccount,
              (SupportRequestLocalSummary{.workspaces = {}, .pendingMutationCount = 0}));

    // From here on the driver raises, and the summary must let that exception through instead of
    // returning partial figures.
    driver_->failWith([] { throw std::runtime_error("outbox unreadable"); });
    EXPECT_THROW(static_cast<void>(summaries_.read(kMember.id)), std::runtime_error);
    SupportRequestLocalRepository countsFirst = summaries_;
    // Both sources now fail, with different exception types. Getting the logic_error shows that
    // the pending count is read before the driver; the other order would raise the runtime_error.
    countsFirst.pendingMutationCount = []() -> std::int64_t { throw std::logic_error("first"); };
    EXPECT_THROW(static_cast<void>(countsFirst.read(kMember.id)), std::logic_error);
}

TEST_P(SupportRequestLocalRepositorySuite, AWorkspaceOfAnUnknownRoleIsReportedAndLeftOut) {
    SyncStoreState state;
    testing::storeUser(state, kMember);
    testing::storeWorkspace(state, workspaceWith("a", {"me"}));
    testing::storeWorkspace(state, workspaceWith("c", {"other"}));
    // The last membership stored belongs to workspace c, and its role becomes a text that no known
    // role matches.
    state.memberships.back().role = domain::CanonicalText{"ADMIN"};
    store_->setState(state);

    const SupportRequestLocalSummary summary = summaries_.read(kMember.id);

    // The bad role costs only workspace c its place; workspace a is still read in full.
    ASSERT_EQ(summary.workspaces.size(), 1U);
    EXPECT_EQ(summary.workspaces[0].workspace, workspaceWith("a", {"me"}));
    // c is reported although "me" is not a member of it, so its memberships are decoded before the
    // user is looked for. b and d, which have no row at all, are not reported.
    EXPECT_EQ(store_->unreadableRows(),
              (std::vector<LocalUnreadableRow>{
                  {.table = "workspaces",
                   .key = "id 'c'",
                   .reason = "INVALID_LOCAL_PROJECTION: UNKNOWN_MEMBERSHIP_ROLE"}}));
}

TEST_P(SupportRequestLocalRepositorySuite, CountsTasksByStatusListsAndRemindersOfExistingTasks) {
    SyncStoreState state = testing::storedAccount();
    for (const char* id : {"o1", "o2", "o3"}) {
        testing::storeTask(state, testing::taskOf(id, "a"));
    }
    for (const char* id : {"c1", "c2"}) {
        // Works on a copy with the status changed, so the completed tasks differ from the open
        // ones in id and status alone.
        domain::Task completed = testing::taskOf(id, "a");
        completed.status = domain::TaskStatus::completed;
        testing::storeTask(state, completed);
    }
    // Points one stored reminder at a task that does not exist, so it has to drop out of the
    // reminder count.
    state.taskReminders.front().taskId = domain::CanonicalText{"gone"};
    testing::storeList(state, testing::listOf("L3", "N"));
    testing::storeList(state, testing::listOf("L4", "O"));
    store_->setState(state);

    // The open and completed figures match the three and two tasks added above, and two of the
    // four lists are L3 and L4.
    EXPECT_EQ(store_->workspaceCounts(domain::WorkspaceId{"w"}),
              (SupportRequestLocalWorkspaceCounts{
                  .openTasks = 3, .completedTasks = 2, .lists = 4, .reminders = 4}));
    // A second workspace in the same store shows that the counts are kept apart: none of the
    // tasks, lists or reminders of w leak into p.
    EXPECT_EQ(store_->workspaceCounts(domain::WorkspaceId{"p"}),
              (SupportRequestLocalWorkspaceCounts{
                  .openTasks = 0, .completedTasks = 0, .lists = 1, .reminders = 0}));
}

}  // namespace quorla::local_db::testing::support_request_summary
