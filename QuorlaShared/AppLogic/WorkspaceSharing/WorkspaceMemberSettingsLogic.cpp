/*
 * Orders the member list for the current user and decides which action each row offers.
 */
#include "AppLogic/WorkspaceSharing/WorkspaceMemberSettingsLogic.h"

#include <algorithm>

namespace quorla::app_logic::WorkspaceMemberSettingsLogic {

std::vector<domain::Membership> orderedMemberships(std::vector<domain::Membership> memberships,
                                                   const domain::UserId& currentUserId) {
    // The stable form keeps the others in their given order: A, me, B becomes me, A, B.
    std::ranges::stable_partition(memberships, [&currentUserId](const domain::Membership& each) {
        return each.userId == currentUserId;
    });
    return memberships;
}

std::optional<WorkspaceMemberSettingsAction> action(
    const domain::Membership& row, const domain::UserId& currentUserId,
    const std::vector<domain::Membership>& memberships) {
    // The own row comes first, so an owner can still edit their own profile; the next test would
    // give that row no action.
    if (row.userId == currentUserId) {
        return WorkspaceMemberSettingsAction::editProfile;
    }
    if (row.role == domain::MembershipRole::owner) {
        return std::nullopt;
    }
    // Ownership is looked up in the full list, since the row describes another member. If the
    // current user is not in the list, no removal is offered.
    const bool currentUserOwns =
        std::ranges::any_of(memberships, [&currentUserId](const domain::Membership& each) {
            return each.userId == currentUserId && each.role == domain::MembershipRole::owner;
        });
    if (currentUserOwns) {
        return WorkspaceMemberSettingsAction::removeMember;
    }
    return std::nullopt;
}

}  // namespace quorla::app_logic::WorkspaceMemberSettingsLogic
