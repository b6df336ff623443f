// Completing a membership input with the defaults of a new member.
#pragma once

#include <array>
#include <string_view>

#include "Domain/Core/RandomSource.h"
#include "Domain/Workspace/Membership.h"

namespace quorla::domain::MembershipLogic {

inline constexpr auto membershipRoles = allRawValues<MembershipRole>();

// Copies the input; missing settings become unmuted with no overrides, and a missing profile
// becomes one without display name whose avatar is MembershipProfileLogic::randomEmoji(random).
// `random` is called once when the profile is missing and never otherwise. Never fails.
[[nodiscard]] Membership createMembership(const CreateMembershipInput& input,
                                          const RandomSource& random = uniformUnitRandom);

}  // namespace quorla::domain::MembershipLogic
