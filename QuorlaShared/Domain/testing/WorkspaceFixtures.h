// Small builders of memberships and workspaces shared by the workspace tests.
#pragma once

#include <string>
#include <vector>

#include "Domain/Workspace/Workspace.h"

namespace quorla::domain::testing {

// The joining time, settings and avatar are fixed, so two memberships differ only by what the test
// passes in. Passing std::nullopt as `displayName` gives a member without a name; leaving it out
// gives "Name".
inline Membership membershipOf(std::string userId, MembershipRole role,
                               std::string workspaceId = "w",
                               std::optional<std::string> displayName = "Name") {
    return Membership{
        .joinedAt = Instant{1000, 0},
        .notificationSettings = MembershipNotificationSettings{},
        .profile = MembershipProfile{MembershipAvatar{MembershipAvatar::Emoji{"\U0001F436"}},
                                     std::move(displayName)},
        .role = role,
        .userId = UserId{std::move(userId)},
        .workspaceId = WorkspaceId{std::move(workspaceId)}};
}

// The identifier is fixed to "w", which is also membershipOf's default, so memberships built with
// another `workspaceId` belong to a different workspace than this one.
inline Workspace workspaceOf(WorkspaceKind kind, std::vector<Membership> memberships,
                             std::string name = "Team") {
    return makeWorkspace(WorkspaceId{"w"}, kind, std::move(memberships), std::move(name), true);
}

// An owner "owner" followed by `members` plain members "m0", "m1", ...
inline std::vector<Membership> ownerAndMembers(int members) {
    // The owner comes on top of the count: 2 gives three memberships, and 0 gives the owner alone.
    std::vector<Membership> memberships{membershipOf("owner", MembershipRole::owner)};
    for (int i = 0; i < members; ++i) {
        memberships.push_back(membershipOf("m" + std::to_string(i), MembershipRole::member));
    }
    return memberships;
}

}  // namespace quorla::domain::testing
