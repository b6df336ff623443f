/*
 * Checks whether a user may leave or delete a workspace, given the workspace, its memberships and
 * the user's own list of workspaces. Each answer pairs a flag with an optional code, and a code
 * can come with true as well as with false. One table runs both questions on the same input, which
 * shows where their rules and the order of their checks differ.
 */
#include "Domain/Workspace/WorkspaceExitLogic.h"

#include <gtest/gtest.h>

#include "Domain/testing/WorkspaceFixtures.h"

namespace quorla::domain {
namespace {

using testing::membershipOf;
using Leave = LeaveWorkspaceRejectionCode;
using Delete = DeleteWorkspaceRejectionCode;
using LeaveResult = WorkspaceExitAvailability<Leave>;
using DeleteResult = WorkspaceExitAvailability<Delete>;

// The user's list holds just the workspace under test, so leaving or deleting it would leave the
// user with none.
const std::vector<WorkspaceId> kOnly{WorkspaceId{"w"}};
const std::vector<WorkspaceId> kWithOthers{WorkspaceId{"other"}, WorkspaceId{"w"}};

Workspace exitWorkspaceOf(WorkspaceKind kind, std::vector<Membership> memberships) {
    return testing::workspaceOf(kind, std::move(memberships));
}

// Leaving first needs the user in both the memberships and the list, then a shared workspace, and
// then another owner if the user is one. Deleting first needs a listed owner, so a plain member of
// an unknown kind gets ownerRequired, while an owner gets workspaceKindUnsupported.
TEST(WorkspaceExitLogicTest, ResolvesLeaveAndDeleteByKindRoleAndWorkspaceList) {
    // owner and member share the id "actor", the user asked about below, so a row uses at most one
    // of them.
    const auto owner = membershipOf("actor", MembershipRole::owner);
    const auto member = membershipOf("actor", MembershipRole::member);
    const auto otherOwner = membershipOf("o2", MembershipRole::owner);
    const auto otherMember = membershipOf("m2", MembershipRole::member);
    struct Case {
        const char* name;
        Workspace workspace;
        std::vector<WorkspaceId> workspaceIds;
        // In the rows with kOnly, a shared workspace gives lastSharedWorkspaceLeave whether or not
        // leaving is allowed. A sole owner is still refused there, but soleOwnerCannotLeave
        // appears only when the user has other workspaces.
        LeaveResult leave;
        // An owner missing from the memberships or from the workspace list gets ownerRequired;
        // deletion has no separate code for a missing membership here.
        DeleteResult remove;
    };
    const Case cases[] = {
        {"personal owner, only",
         exitWorkspaceOf(WorkspaceKind::personal, {owner}),
         kOnly,
         {false, Leave::sharedWorkspaceRequired},
         {true, Delete::lastPersonalWorkspaceDelete}},
        {"personal owner, others",
         exitWorkspaceOf(WorkspaceKind::personal, {owner}),
         kWithOthers,
         {false, Leave::sharedWorkspaceRequired},
         {true, std::nullopt}},
        {"shared member, only",
         exitWorkspaceOf(WorkspaceKind::shared, {otherOwner, member}),
         kOnly,
         {true, Leave::lastSharedWorkspaceLeave},
         {false, Delete::ownerRequired}},
        {"shared member, others",
         exitWorkspaceOf(WorkspaceKind::shared, {otherOwner, member}),
         kWithOthers,
         {true, std::nullopt},
         {false, Delete::ownerRequired}},
        {"co-owner, only",
         exitWorkspaceOf(WorkspaceKind::shared, {owner, otherOwner}),
         kOnly,
         {true, Leave::lastSharedWorkspaceLeave},
         {true, Delete::lastSharedWorkspaceDelete}},
        {"co-owner, others",
         exitWorkspaceOf(WorkspaceKind::shared, {owner, otherOwner}),
         kWithOthers,
         {true, std::nullopt},
         {true, std::nullopt}},
        {"sole owner, only",
         exitWorkspaceOf(WorkspaceKind::shared, {owner, otherMember}),
         kOnly,
         {false, Leave::lastSharedWorkspaceLeave},
         {true, Delete::lastSharedWorkspaceDelete}},
        {"sole owner, others",
         exitWorkspaceOf(WorkspaceKind::shared, {owner, otherMember}),
         kWithOthers,
         {false, Leave::soleOwnerCannotLeave},
         {true, std::nullopt}},
        {"unknown owner",
         exitWorkspaceOf(WorkspaceKind::unknown, {owner}),
         kWithOthers,
         {false, Leave::sharedWorkspaceRequired},
         {false, Delete::workspaceKindUnsupported}},
        {"unknown member",
         exitWorkspaceOf(WorkspaceKind::unknown, {otherOwner, member}),
         kWithOthers,
         {false, Leave::sharedWorkspaceRequired},
         {false, Delete::ownerRequired}},
        {"actor not a member",
         exitWorkspaceOf(WorkspaceKind::shared, {otherOwner}),
         kWithOthers,
         {false, Leave::membershipNotFound},
         {false, Delete::ownerRequired}},
        {"workspace not listed",
         exitWorkspaceOf(WorkspaceKind::shared, {owner, otherOwner}),
         {WorkspaceId{"other"}},
         {false, Leave::membershipNotFound},
         {false, Delete::ownerRequired}},
        {"empty list",
         exitWorkspaceOf(WorkspaceKind::personal, {owner}),
         {},
         {false, Leave::membershipNotFound},
         {false, Delete::ownerRequired}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(WorkspaceExitLogic::resolveLeaveWorkspaceAvailability(
                      UserId{"actor"}, c.workspace, c.workspaceIds),
                  c.leave);
        EXPECT_EQ(WorkspaceExitLogic::resolveDeleteWorkspaceAvailability(
                      UserId{"actor"}, c.workspace, c.workspaceIds),
                  c.remove);
    }
}

TEST(WorkspaceExitLogicTest, EachMemberOfASoleOwnerWorkspaceMayLeave) {
    // One owner and three members, "m0" to "m2". The sole owner limits only their own leaving, not
    // that of the members.
    const Workspace workspace = exitWorkspaceOf(WorkspaceKind::shared, testing::ownerAndMembers(3));

    for (const char* id : {"m0", "m1", "m2"}) {
        SCOPED_TRACE(id);
        // The list with another workspace is used so that no code for leaving the last one comes
        // back with true.
        EXPECT_EQ(WorkspaceExitLogic::resolveLeaveWorkspaceAvailability(UserId{id}, workspace,
                                                                        kWithOthers),
                  (LeaveResult{true, std::nullopt}));
    }
}

// Samples the raw text in both directions for each enum; text in lower case is not recognized.
TEST(WorkspaceExitLogicTest, RejectionCodesHaveTheirRawValues) {
    EXPECT_EQ(toRawValue(Leave::lastSharedWorkspaceLeave), "LAST_SHARED_WORKSPACE_LEAVE");
    EXPECT_EQ(fromRawValue<Leave>("SOLE_OWNER_CANNOT_LEAVE"), Leave::soleOwnerCannotLeave);
    EXPECT_EQ(toRawValue(Delete::workspaceKindUnsupported), "WORKSPACE_KIND_UNSUPPORTED");
    EXPECT_EQ(fromRawValue<Delete>("LAST_PERSONAL_WORKSPACE_DELETE"),
              Delete::lastPersonalWorkspaceDelete);
    EXPECT_EQ(fromRawValue<Delete>("owner_required"), std::nullopt);
}

}  // namespace
}  // namespace quorla::domain
