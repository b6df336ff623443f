// The resources of the account database schema.
#pragma once

#include <expected>
#include <string_view>

#include "LocalDBSchema/LocalDBSchemaResourceError.h"

namespace quorla::local_db_schema::LocalDBSchemaResources {

inline constexpr std::string_view kManifestResourceName = "local-schema-migrations";
inline constexpr std::string_view kManifestResourceType = "json";

// The bytes of the migration manifest ("local-schema-migrations" of type "json"), or
// missingResource when the build holds none. Never aborts.
[[nodiscard]] std::expected<std::string_view, LocalDBSchemaResourceError> manifestData();

}  // namespace quorla::local_db_schema::LocalDBSchemaResources
