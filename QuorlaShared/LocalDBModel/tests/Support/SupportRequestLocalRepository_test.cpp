#include "LocalDBModel/Support/SupportRequestLocalRepository.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "LocalDBModel/testing/SyncStore/StoredAccountFixture.h"

namespace quorla::local_db {
namespace {

using testing::InMemorySyncStoreState;

// Owned by "boss", with `members` as plain members; memberships in user id order, as read back.
domain::Workspace workspaceWith(const char* id, std::vector<std::string> members) {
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

LocalTaskOutboxRow taskOutboxRowIn(const char* state) {
    return LocalTaskOutboxRow{.commandKind = SQLiteValue::text("UPDATE_TASK"),
                              .localOperationId = SQLiteValue::text("op"),
                              .sequence = SQLiteValue::integer(1),
                              .state = SQLiteValue::text(state),
                              .taggedPayload = SQLiteValue::text("{}"),
                              .taskId = SQLiteValue::text("t"),
                              .workspaceId = SQLiteValue::text("w")};
}

LocalListOutboxRow listOutboxRowIn(const char* state) {
    return LocalListOutboxRow{.commandKind = SQLiteValue::text("UPDATE_LIST"),
                              .listId = SQLiteValue::text("L"),
                              .localOperationId = SQLiteValue::text("op"),
                              .sequence = SQLiteValue::integer(2),
                              .state = SQLiteValue::text(state),
                              .taggedPayload = SQLiteValue::text("{}"),
                              .workspaceId = SQLiteValue::text("w")};
}

const domain::User kMember{.id = domain::UserId{"me"},
                           .personalWorkspaceId = std::nullopt,
                           .workspaceIds = {domain::WorkspaceId{"d"}, domain::WorkspaceId{"a"},
                                            domain::WorkspaceId{"c"}, domain::WorkspaceId{"b"}}};

class SupportRequestLocalRepositoryTest : public ::testing::Test {
protected:
    std::shared_ptr<testing::InMemoryLocalInitialSyncDriver> driver_ =
        std::make_shared<testing::InMemoryLocalInitialSyncDriver>();
    SupportRequestLocalRepository repository_{
        .driver = driver_,
        .pendingMutationCount = [driver = driver_] { return driver->pendingMutationCount(); },
        .workspaceCounts =
            [driver = driver_](const domain::WorkspaceId& workspaceId) {
                return driver->workspaceCounts(workspaceId);
            }};
};

TEST_F(SupportRequestLocalRepositoryTest, SummarisesTheUsersWorkspacesByIdAndThePendingCount) {
    InMemorySyncStoreState state;
    testing::storeUser(state, kMember);
    // "b" has no workspaces row and "c" no membership of the user.
    testing::storeWorkspace(state, workspaceWith("d", {"me"}));
    testing::storeWorkspace(state, workspaceWith("c", {"other"}));
    testing::storeWorkspace(state, workspaceWith("a", {"another", "me"}));
    testing::storeList(state, testing::listOf("L", "M", "a"));
    state.taskOutbox = {taskOutboxRowIn("QUEUED")};
    state.listOutbox = {listOutboxRowIn("IN_FLIGHT")};
    driver_->setState(state);

    const SupportRequestLocalSummary summary = repository_.read(kMember.id);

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

TEST_F(SupportRequestLocalRepositoryTest, WithoutAUsersRowCountsPendingChangesFirstAndOnly) {
    InMemorySyncStoreState state;
    state.taskOutbox = {taskOutboxRowIn("QUEUED"), taskOutboxRowIn("IN_FLIGHT")};
    driver_->setState(state);

    EXPECT_EQ(repository_.read(kMember.id),
              (SupportRequestLocalSummary{.workspaces = {}, .pendingMutationCount = 2}));
    EXPECT_EQ(SupportRequestLocalSummary::noAccount,
              (SupportRequestLocalSummary{.workspaces = {}, .pendingMutationCount = 0}));

    driver_->failWith([] { throw std::runtime_error("outbox unreadable"); });
    EXPECT_THROW(static_cast<void>(repository_.read(kMember.id)), std::runtime_error);
    SupportRequestLocalRepository countsFirst = repository_;
    countsFirst.pendingMutationCount = []() -> std::int64_t { throw std::logic_error("first"); };
    EXPECT_THROW(static_cast<void>(countsFirst.read(kMember.id)), std::logic_error);
}

TEST_F(SupportRequestLocalRepositoryTest, AnUnknownRoleFailsEvenInAWorkspaceThatWouldBeSkipped) {
    InMemorySyncStoreState state;
    testing::storeUser(state, kMember);
    testing::storeWorkspace(state, workspaceWith("a", {"me"}));
    testing::storeWorkspace(state, workspaceWith("c", {"other"}));
    state.memberships.back().role = domain::CanonicalText{"ADMIN"};
    driver_->setState(state);

    try {
        static_cast<void>(repository_.read(kMember.id));
        FAIL() << "read a membership of an unknown role";
    } catch (const LocalProjectionConversionError& error) {
        EXPECT_EQ(error.code, "INVALID_LOCAL_PROJECTION");
        EXPECT_EQ(error.entity, ProjectionEntity::workspace);
        EXPECT_EQ(error.reason, "UNKNOWN_MEMBERSHIP_ROLE");
    }
}

TEST(InMemorySupportCountsTest, CountsTasksByStatusListsAndRemindersOfExistingTasks) {
    InMemorySyncStoreState state = testing::storedAccount();
    for (const char* id : {"o1", "o2", "o3"}) {
        testing::storeTask(state, testing::taskOf(id, "a"));
    }
    for (const char* id : {"c1", "c2"}) {
        domain::Task completed = testing::taskOf(id, "a");
        completed.status = domain::TaskStatus::completed;
        testing::storeTask(state, completed);
    }
    state.taskReminders.front().taskId = domain::CanonicalText{"gone"};
    testing::storeList(state, testing::listOf("L3", "N"));
    testing::storeList(state, testing::listOf("L4", "O"));
    testing::InMemoryLocalInitialSyncDriver driver;
    driver.setState(state);

    EXPECT_EQ(driver.workspaceCounts(domain::WorkspaceId{"w"}),
              (SupportRequestLocalWorkspaceCounts{
                  .openTasks = 3, .completedTasks = 2, .lists = 4, .reminders = 4}));
    EXPECT_EQ(driver.workspaceCounts(domain::WorkspaceId{"p"}),
              (SupportRequestLocalWorkspaceCounts{
                  .openTasks = 0, .completedTasks = 0, .lists = 1, .reminders = 0}));
}

}  // namespace
}  // namespace quorla::local_db
