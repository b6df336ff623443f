// A user: the workspaces they belong to and their personal workspace.
#pragma once

#include <optional>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "Domain/Core/Hashing.h"
#include "Domain/Core/Identifiers.h"

namespace quorla::domain {

// Built unchecked; UserLogic validates.
struct User {
    UserId id;
    std::optional<WorkspaceId> personalWorkspaceId;
    std::vector<WorkspaceId> workspaceIds;

    bool operator==(const User&) const = default;
};

// Keys in field order. "personalWorkspaceId" is always written (null when absent) and may be
// missing or null when read; "id" and "workspaceIds" are required.
void to_json(nlohmann::ordered_json& json, const User& user);
void from_json(const nlohmann::ordered_json& json, User& user);

}  // namespace quorla::domain

template <>
struct std::hash<quorla::domain::User> {
    std::size_t operator()(const quorla::domain::User& user) const noexcept {
        return quorla::domain::hashFields(user.id, user.personalWorkspaceId, user.workspaceIds);
    }
};
