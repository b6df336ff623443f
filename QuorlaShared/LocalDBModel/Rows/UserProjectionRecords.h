// The local rows of the signed-in user and the workspaces they can reach.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "Domain/Text/CanonicalText.h"

namespace quorla::local_db {

// A row of table `users`: the signed-in user.
struct UserProjectionRecord {
    domain::CanonicalText id;
    std::optional<domain::CanonicalText> personalWorkspaceId;
    std::int64_t projectionVersion = 0;
    bool operator==(const UserProjectionRecord&) const = default;
};

// A row of table `user_workspace_access`: one workspace the user can reach.
struct UserWorkspaceAccessRecord {
    std::int64_t projectionVersion = 0;
    domain::CanonicalText userId;
    domain::CanonicalText workspaceId;
    bool operator==(const UserWorkspaceAccessRecord&) const = default;
};

// Keyed forms: the field names in declaration order, an absent optional written as null.
// Reading needs every non-optional key with a value of its type (integers whole), reads a missing
// or null optional as absent and ignores unknown keys, in either JSON type; it throws the JSON
// library's error.
void to_json(nlohmann::ordered_json& json, const UserProjectionRecord& row);
void from_json(const nlohmann::json& json, UserProjectionRecord& row);
void from_json(const nlohmann::ordered_json& json, UserProjectionRecord& row);
void to_json(nlohmann::ordered_json& json, const UserWorkspaceAccessRecord& row);
void from_json(const nlohmann::json& json, UserWorkspaceAccessRecord& row);
void from_json(const nlohmann::ordered_json& json, UserWorkspaceAccessRecord& row);

// The users row with its access rows, one per workspace of the user, in the user's order.
struct UserProjection {
    UserProjectionRecord user;
    std::vector<UserWorkspaceAccessRecord> workspaceAccess;
    bool operator==(const UserProjection&) const = default;
};

// {"user": row, "workspaceAccess": [rows]}; both keys required when read.
void to_json(nlohmann::ordered_json& json, const UserProjection& projection);
void from_json(const nlohmann::json& json, UserProjection& projection);
void from_json(const nlohmann::ordered_json& json, UserProjection& projection);

}  // namespace quorla::local_db
