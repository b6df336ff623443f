// The shared vocabulary of reasons why a user's personal workspace cannot be provided.
#pragma once

#include <array>
#include <optional>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

#include "Domain/Core/RawValue.h"

namespace quorla::domain {

enum class PersonalWorkspaceRejectionCode {
    multiplePersonalWorkspaces,
    stalePersonalWorkspacePointer,
    userNotFound,
    userWorkspaceLimitExceeded,
};

inline constexpr std::array kAllPersonalWorkspaceRejectionCodes{
    PersonalWorkspaceRejectionCode::multiplePersonalWorkspaces,
    PersonalWorkspaceRejectionCode::stalePersonalWorkspacePointer,
    PersonalWorkspaceRejectionCode::userNotFound,
    PersonalWorkspaceRejectionCode::userWorkspaceLimitExceeded};

// "MULTIPLE_PERSONAL_WORKSPACES", "STALE_PERSONAL_WORKSPACE_POINTER", "USER_NOT_FOUND",
// "USER_WORKSPACE_LIMIT_EXCEEDED".
std::string_view toRawValue(PersonalWorkspaceRejectionCode code);

template <>
std::optional<PersonalWorkspaceRejectionCode> fromRawValue<PersonalWorkspaceRejectionCode>(
    std::string_view rawValue);

void to_json(nlohmann::json& json, PersonalWorkspaceRejectionCode code);
void from_json(const nlohmann::json& json, PersonalWorkspaceRejectionCode& code);

namespace PersonalWorkspaceContract {

// The four raw values, in declaration order.
inline constexpr std::array<std::string_view, 4> personalWorkspaceRejectionCodes{
    "MULTIPLE_PERSONAL_WORKSPACES", "STALE_PERSONAL_WORKSPACE_POINTER", "USER_NOT_FOUND",
    "USER_WORKSPACE_LIMIT_EXCEEDED"};

}  // namespace PersonalWorkspaceContract
}  // namespace quorla::domain
