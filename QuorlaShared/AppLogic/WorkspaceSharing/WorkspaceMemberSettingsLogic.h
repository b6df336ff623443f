// The order of a workspace's member rows in its settings and the action each row offers.
#pragma once

#include <optional>
#include <vector>

#include "Domain/Workspace/Membership.h"

namespace quorla::app_logic {

enum class WorkspaceMemberSettingsAction {
    // The signed-in user's own row opens the member-profile editor.
    editProfile,
    // Another member whom the signed-in user may remove.
    removeMember,
};

}  // namespace quorla::app_logic

namespace quorla::app_logic::WorkspaceMemberSettingsLogic {

// The signed-in user's memberships first, then the others, each group in input order; nothing
// else is sorted.
[[nodiscard]] std::vector<domain::Membership> orderedMemberships(
    std::vector<domain::Membership> memberships, const domain::UserId& currentUserId);

// `editProfile` for the signed-in user's own row; none for an owner's row; `removeMember` when any
// of `memberships` makes the signed-in user an owner; none otherwise.
[[nodiscard]] std::optional<WorkspaceMemberSettingsAction> action(
    const domain::Membership& row, const domain::UserId& currentUserId,
    const std::vector<domain::Membership>& memberships);

}  // namespace quorla::app_logic::WorkspaceMemberSettingsLogic
