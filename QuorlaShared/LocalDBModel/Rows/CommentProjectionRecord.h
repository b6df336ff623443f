// The local row of a comment.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "Domain/Text/CanonicalText.h"

namespace quorla::local_db {

// A row of table `comments`: one comment on a task.
struct CommentProjectionRecord {
    std::optional<domain::CanonicalText> authorUserId;
    std::int64_t createdAtNanoseconds = 0;
    std::int64_t createdAtSeconds = 0;
    domain::CanonicalText id;
    std::int64_t projectionVersion = 0;
    domain::CanonicalText taskId;
    domain::CanonicalText text;
    std::int64_t updatedAtNanoseconds = 0;
    std::int64_t updatedAtSeconds = 0;
    domain::CanonicalText workspaceId;
    bool operator==(const CommentProjectionRecord&) const = default;
};

// Keyed forms: the field names in declaration order, an absent optional written as null.
// Reading needs every non-optional key with a value of its type (integers whole), reads a missing
// or null optional as absent and ignores unknown keys, in either JSON type; it throws the JSON
// library's error.
void to_json(nlohmann::ordered_json& json, const CommentProjectionRecord& row);
void from_json(const nlohmann::json& json, CommentProjectionRecord& row);
void from_json(const nlohmann::ordered_json& json, CommentProjectionRecord& row);

}  // namespace quorla::local_db
