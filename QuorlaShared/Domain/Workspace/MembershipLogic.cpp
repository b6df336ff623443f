#include "Domain/Workspace/MembershipLogic.h"

#include "Domain/Workspace/MembershipProfileLogic.h"

namespace quorla::domain::MembershipLogic {

Membership createMembership(const CreateMembershipInput& input, const RandomSource& random) {
    MembershipProfile profile =
        input.profile ? *input.profile
                      : MembershipProfile{MembershipAvatar{MembershipAvatar::Emoji{
                                              MembershipProfileLogic::randomEmoji(random)}},
                                          std::nullopt};
    return Membership{
        input.joinedAt,     input.notificationSettings.value_or(MembershipNotificationSettings{}),
        std::move(profile), input.role,
        input.userId,       input.workspaceId};
}

}  // namespace quorla::domain::MembershipLogic
