// The local row of a list.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "Domain/Text/CanonicalText.h"

namespace quorla::local_db {

// A row of table `lists`: one list of a workspace.
struct ListProjectionRecord {
    domain::CanonicalText id;
    domain::CanonicalText name;
    domain::CanonicalText orderKey;
    std::int64_t projectionVersion = 0;
    domain::CanonicalText workspaceId;
    bool operator==(const ListProjectionRecord&) const = default;
};

// Keyed forms: the field names in declaration order, an absent optional written as null.
// Reading needs every non-optional key with a value of its type (integers whole), reads a missing
// or null optional as absent and ignores unknown keys, in either JSON type; it throws the JSON
// library's error.
void to_json(nlohmann::ordered_json& json, const ListProjectionRecord& row);
void from_json(const nlohmann::json& json, ListProjectionRecord& row);
void from_json(const nlohmann::ordered_json& json, ListProjectionRecord& row);

}  // namespace quorla::local_db
