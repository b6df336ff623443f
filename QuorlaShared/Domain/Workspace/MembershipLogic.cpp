/*
 * Builds a Membership from its creation input, filling in default notification settings and a
 * random emoji profile where the input has none.
 */
#include "Domain/Workspace/MembershipLogic.h"

#include "Domain/Workspace/MembershipProfileLogic.h"

namespace quorla::domain::MembershipLogic {

Membership createMembership(const CreateMembershipInput& input, const RandomSource& random) {
    // Only one arm of the conditional is evaluated, which keeps `random` untouched when a profile
    // is given. A given profile is copied without running the profile rules again.
    MembershipProfile profile =
        input.profile ? *input.profile
                      : MembershipProfile{MembershipAvatar{MembershipAvatar::Emoji{
                                              MembershipProfileLogic::randomEmoji(random)}},
                                          std::nullopt};
    return Membership{.joinedAt = input.joinedAt,
                      .notificationSettings =
                          input.notificationSettings.value_or(MembershipNotificationSettings{}),
                      .profile = std::move(profile),
                      .role = input.role,
                      .userId = input.userId,
                      .workspaceId = input.workspaceId};
}

}  // namespace quorla::domain::MembershipLogic
