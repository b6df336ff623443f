// Completing a membership input with the defaults of a new member.
#pragma once

#include <array>
#include <string_view>

#include "Domain/Workspace/Membership.h"
#include "Domain/Core/RandomSource.h"

namespace quorla::domain::MembershipLogic {

inline constexpr std::array<std::string_view, 2> membershipRoles{"OWNER", "MEMBER"};

// Copies the input; missing settings become unmuted with no overrides, and a missing profile
// becomes one without display name whose avatar is MembershipProfileLogic::randomEmoji(random).
// `random` is called once when the profile is missing and never otherwise. Never fails.
[[nodiscard]] Membership createMembership(const CreateMembershipInput& input,
                                          const RandomSource& random = uniformUnitRandom);

}  // namespace quorla::domain::MembershipLogic
