// The local rows of a workspace and its members.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "Domain/Text/CanonicalText.h"

namespace quorla::local_db {

// A row of table `workspaces`: one workspace without its memberships. `kind` is "PERSONAL",
// "SHARED" or the kind text of another kind. The last three hold what the server published beside
// the workspace: its attachments' bytes, its resolved limits (workspaceLimitsText) and its AI
// extraction usage (workspaceAIExtractionUsageText; none when it published none).
struct WorkspaceProjectionRecord {
    domain::CanonicalText id;
    domain::CanonicalText kind;
    domain::CanonicalText name;
    bool compressAttachmentImages = false;
    std::int64_t projectionVersion = 0;
    std::int64_t attachmentBytesUsed = 0;
    domain::CanonicalText limitsJson{"{}"};
    std::optional<domain::CanonicalText> aiExtractionUsageJson{};
    bool operator==(const WorkspaceProjectionRecord&) const = default;
};

// A row of table `memberships`: one member of a workspace with profile and notification settings.
// Which avatar fields are present follows `avatarKind`.
struct MembershipProjectionRecord {
    std::optional<std::int64_t> avatarByteSize;
    std::optional<domain::CanonicalText> avatarEmoji;
    std::optional<std::int64_t> avatarHeight;
    domain::CanonicalText avatarKind;
    std::optional<domain::CanonicalText> avatarMimeType;
    std::optional<domain::CanonicalText> avatarObjectKey;
    std::optional<std::int64_t> avatarVersion;
    std::optional<std::int64_t> avatarWidth;
    std::optional<domain::CanonicalText> displayName;
    std::int64_t joinedAtNanoseconds = 0;
    std::int64_t joinedAtSeconds = 0;
    bool notificationMuted = false;
    domain::CanonicalText notificationOverridesJson;
    std::int64_t projectionVersion = 0;
    domain::CanonicalText role;
    domain::CanonicalText userId;
    domain::CanonicalText workspaceId;
    bool operator==(const MembershipProjectionRecord&) const = default;
};

// Keyed forms: the field names in declaration order, an absent optional written as null.
// Reading needs every non-optional key with a value of its type (integers whole), reads a missing
// or null optional as absent and ignores unknown keys, in either JSON type; it throws the JSON
// library's error. A workspace row read without its figures takes 0, "{}" and no usage.
void to_json(nlohmann::ordered_json& json, const WorkspaceProjectionRecord& row);
void from_json(const nlohmann::json& json, WorkspaceProjectionRecord& row);
void from_json(const nlohmann::ordered_json& json, WorkspaceProjectionRecord& row);
void to_json(nlohmann::ordered_json& json, const MembershipProjectionRecord& row);
void from_json(const nlohmann::json& json, MembershipProjectionRecord& row);
void from_json(const nlohmann::ordered_json& json, MembershipProjectionRecord& row);

// The workspaces row with its membership rows, one per member, in the workspace's order.
struct WorkspaceProjection {
    std::vector<MembershipProjectionRecord> memberships;
    WorkspaceProjectionRecord workspace;
    bool operator==(const WorkspaceProjection&) const = default;
};

// {"memberships": [rows], "workspace": row}; both keys required when read.
void to_json(nlohmann::ordered_json& json, const WorkspaceProjection& projection);
void from_json(const nlohmann::json& json, WorkspaceProjection& projection);
void from_json(const nlohmann::ordered_json& json, WorkspaceProjection& projection);

}  // namespace quorla::local_db
