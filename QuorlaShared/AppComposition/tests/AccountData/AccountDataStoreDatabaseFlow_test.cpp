/*
 * Drives a change of workspace members through a local account database and checks two readers of
 * it: the ready state of the account data store and the assignee candidates of the task list
 * store's composer. The account fixture supplies the controller, the harness is built on that
 * controller, and the task list store comes from the harness. Changes arrive through the event
 * loop, so the test waits for the member list to match before it reads the candidates.
 */
#include <string>
#include <variant>
#include <vector>

#include <gtest/gtest.h>

#include "AppComposition/AccountData/AccountDataStore.h"
#include "AppComposition/TaskList/Store/TaskListStore.h"
#include "AppComposition/testing/LocalAccountFixture.h"
#include "AppComposition/testing/TaskListStoreHarness.h"
#include "AppLogic/testing/AccountData/AccountDataFixtures.h"
#include "AppLogic/testing/LocalMCP/LocalMCPTestAccount.h"
#include "Domain/testing/WorkspaceFixtures.h"
#include "Runtime/testing/EventLoopDriving.h"

namespace quorla::app_composition {
namespace account_data_store_database_flow_test {

using app_logic::testing::listOf;
using app_logic::testing::testTask;
using IDs = std::vector<std::string>;

// "w1" shared by its owner "u1" with `members`.
domain::Workspace sharedWith(const IDs& members) {
    // The owner goes in first and the test expects that order back: sharedWith({"u3"}) is read as
    // u1, u3.
    std::vector<domain::Membership> memberships{domain::testing::membershipOf(
        testing::kUserID, domain::MembershipRole::owner, testing::kWorkspaceID)};
    for (const std::string& member : members) {
        memberships.push_back(domain::testing::membershipOf(member, domain::MembershipRole::member,
                                                            testing::kWorkspaceID));
    }
    return domain::makeWorkspace(domain::WorkspaceId{testing::kWorkspaceID},
                                 domain::WorkspaceKind::shared, std::move(memberships), "Team",
                                 true);
}

// Over a real account database: the account data store and a task list store follow the stored
// workspace as the server changes its members.
class AccountDataStoreDatabaseFlowTest : public ::testing::Test {
protected:
    void SetUp() override {
        store_ = harness_.makeStore(false, false);
        // Candidates mean nothing until the composer is available; a failed assertion here keeps
        // the test body from running.
        ASSERT_TRUE(runtime::runUntil([&] { return store_->composerAvailable(); }));
    }
    // Runs while the harness and the store still exist, so sleeping work is cancelled before its
    // owners are destroyed.
    void TearDown() override { harness_.clock.cancelSleepers(); }

    [[nodiscard]] IDs shownMembers() const {
        IDs members;
        // Any state other than ready yields an empty list, so a wait on this method keeps polling
        // instead of failing.
        const auto* ready =
            std::get_if<local_db::LocalReadyTaskListState>(&accountData_.state().local.value);
        if (ready != nullptr) {
            for (const domain::Membership& membership : ready->workspace.memberships) {
                members.push_back(membership.userId.value);
            }
        }
        return members;
    }
    [[nodiscard]] IDs composerCandidates() const {
        IDs candidates;
        for (const auto& candidate : store_->composerAssigneeCandidates()) {
            candidates.push_back(candidate.id.value);
        }
        return candidates;
    }

    // Declaration order matters: the harness takes the controller of account_, and accountData_
    // refers into the harness. Destruction runs the other way, store_ first.
    testing::LocalAccountFixture account_{{listOf("l1", "a")}, {testTask("t1", "l1", "a")}};
    testing::TaskListStoreHarness harness_{account_.controller()};
    AccountDataStore& accountData_ = harness_.accountData;
    std::unique_ptr<TaskListStore> store_;
};

TEST_F(AccountDataStoreDatabaseFlowTest, AMemberWhoJoinsAndLeavesIsShownAsStored) {
    ASSERT_EQ(shownMembers(), IDs{testing::kUserID});

    account_.receiveWorkspace(sharedWith({"u2", "u3"}));

    ASSERT_TRUE(runtime::runUntil([&] { return shownMembers() == IDs{"u1", "u2", "u3"}; }));
    // Read without a further wait: once the account data store shows the members, the composer
    // must already agree.
    EXPECT_EQ(composerCandidates(), (IDs{"u1", "u2", "u3"}));

    // The received workspace replaces the whole member list, so leaving out "u2" is what removes
    // it.
    account_.receiveWorkspace(sharedWith({"u3"}));

    ASSERT_TRUE(runtime::runUntil([&] { return shownMembers() == IDs{"u1", "u3"}; }));
    EXPECT_EQ(composerCandidates(), (IDs{"u1", "u3"}));
}

}  // namespace account_data_store_database_flow_test
}  // namespace quorla::app_composition
