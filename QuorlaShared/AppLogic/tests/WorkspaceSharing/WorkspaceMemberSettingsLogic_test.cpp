/*
 * Checks the order of the member list and the action offered on each row for the signed-in user.
 * Memberships come from the membershipOf fixture, and userIdsOf reduces an ordered list to short
 * strings so that whole orders can be compared at once.
 */
#include "AppLogic/WorkspaceSharing/WorkspaceMemberSettingsLogic.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Domain/testing/WorkspaceFixtures.h"

namespace quorla::app_logic {
namespace workspace_member_settings_logic_test {

using domain::MembershipRole;
using domain::testing::membershipOf;

std::vector<std::string> userIdsOf(const std::vector<domain::Membership>& memberships) {
    std::vector<std::string> ids;
    for (const domain::Membership& each : memberships) {
        // Adds the workspace only when it is not "w", the one the fixture gives when none is
        // named. Two memberships of the same user then stay apart, as in "me@x" and "me@y".
        ids.push_back(each.userId.value +
                      (each.workspaceId.value == "w" ? "" : "@" + each.workspaceId.value));
    }
    return ids;
}

TEST(WorkspaceMemberSettingsLogicTest, OrderedMembershipsPutsTheSignedInUserFirstAndKeepsTheRest) {
    const domain::UserId me{"me"};

    // The others keep the order c, a, b, which is neither alphabetical nor owner first, so a sort
    // by id or role would fail here.
    EXPECT_EQ(
        userIdsOf(WorkspaceMemberSettingsLogic::orderedMemberships(
            {membershipOf("c", MembershipRole::member), membershipOf("a", MembershipRole::owner),
             membershipOf("me", MembershipRole::member), membershipOf("b", MembershipRole::member)},
            me)),
        (std::vector<std::string>{"me", "c", "a", "b"}));
    // More than one membership of the signed-in user moves to the front, and these keep their own
    // order too: x stays before y.
    EXPECT_EQ(userIdsOf(WorkspaceMemberSettingsLogic::orderedMemberships(
                  {membershipOf("a", MembershipRole::owner),
                   membershipOf("me", MembershipRole::member, "x"),
                   membershipOf("b", MembershipRole::member),
                   membershipOf("me", MembershipRole::member, "y")},
                  me)),
              (std::vector<std::string>{"me@x", "me@y", "a", "b"}));
    // Without a membership of the signed-in user the list comes back in the order given.
    EXPECT_EQ(
        userIdsOf(WorkspaceMemberSettingsLogic::orderedMemberships(
            {membershipOf("b", MembershipRole::member), membershipOf("a", MembershipRole::owner)},
            me)),
        (std::vector<std::string>{"b", "a"}));
    EXPECT_TRUE(WorkspaceMemberSettingsLogic::orderedMemberships({}, me).empty());
}

TEST(WorkspaceMemberSettingsLogicTest, ActionEditsOwnRowAndLetsOwnersRemoveMembers) {
    const domain::UserId me{"me"};
    const auto meAsMember = membershipOf("me", MembershipRole::member);
    const auto meAsOwner = membershipOf("me", MembershipRole::owner);
    const auto otherOwner = membershipOf("owner", MembershipRole::owner);
    const auto member = membershipOf("member", MembershipRole::member);
    // The row is the membership the action is for; memberships is the list in which the signed-in
    // user's own role is found.
    struct Case {
        std::string name;
        domain::Membership row;
        std::vector<domain::Membership> memberships;
        std::optional<WorkspaceMemberSettingsAction> action;
    };
    // Removal needs an owner as the signed-in user and a plain member as the target, so another
    // owner's row offers nothing. In the row with a later membership the user appears first as a
    // member and then as an owner: stopping at the first match would wrongly give no action. A
    // user with no membership in the list counts as no owner.
    const std::vector<Case> cases{
        {"own row as a member",
         meAsMember,
         {otherOwner, meAsMember, member},
         WorkspaceMemberSettingsAction::editProfile},
        {"another owner while owning", otherOwner, {meAsOwner, otherOwner, member}, std::nullopt},
        {"a member while owning",
         member,
         {meAsOwner, otherOwner, member},
         WorkspaceMemberSettingsAction::removeMember},
        {"a member while owning by a later membership",
         member,
         {meAsMember, member, meAsOwner},
         WorkspaceMemberSettingsAction::removeMember},
        {"a member while a member", member, {otherOwner, meAsMember, member}, std::nullopt},
        {"a member without a membership of one's own", member, {otherOwner, member}, std::nullopt},
    };

    for (const Case& row : cases) {
        SCOPED_TRACE(row.name);

        EXPECT_EQ(WorkspaceMemberSettingsLogic::action(row.row, me, row.memberships), row.action);
    }
}

}  // namespace workspace_member_settings_logic_test
}  // namespace quorla::app_logic
