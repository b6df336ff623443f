// The shared vocabulary of reasons why a user's personal workspace cannot be provided.
#pragma once

#include <array>
#include <string_view>

#include "Domain/Core/RawValue.h"
#include "Domain/Workspace/WorkspaceErrorCodes.h"

namespace quorla::domain {

enum class PersonalWorkspaceRejectionCode {
    multiplePersonalWorkspaces,
    stalePersonalWorkspacePointer,
    userNotFound,
    userWorkspaceLimitExceeded,
};

template <>
struct RawValues<PersonalWorkspaceRejectionCode> {
    using enum PersonalWorkspaceRejectionCode;
    static constexpr auto cases = std::to_array<RawValueCase<PersonalWorkspaceRejectionCode>>({
        {multiplePersonalWorkspaces, kMultiplePersonalWorkspaces},
        {stalePersonalWorkspacePointer, kStalePersonalWorkspacePointer},
        {userNotFound, kUserNotFound},
        {userWorkspaceLimitExceeded, kUserWorkspaceLimitExceeded},
    });
    static constexpr bool codedInJson = true;
};

inline constexpr auto kAllPersonalWorkspaceRejectionCodes =
    allCases<PersonalWorkspaceRejectionCode>();

namespace PersonalWorkspaceContract {

// The four raw values, in declaration order.
inline constexpr auto personalWorkspaceRejectionCodes =
    allRawValues<PersonalWorkspaceRejectionCode>();

}  // namespace PersonalWorkspaceContract
}  // namespace quorla::domain
