// Resources compiled into the schema module, found by name and type like files of a bundle.
#pragma once

#include <expected>
#include <span>
#include <string_view>

#include "LocalDBSchema/LocalDBSchemaResourceError.h"

namespace quorla::local_db_schema {

// One resource: its name, its type (the file extension it would have) and its bytes.
struct EmbeddedResource {
    std::string_view name;
    std::string_view type;
    std::string_view bytes;
};

// Every resource of the module, generated at build time from its sources.
std::span<const EmbeddedResource> embeddedResources();

// The bytes of the resource named `name` of type `type` among `resources` (names and types compared
// exactly), or missingResource when there is none.
[[nodiscard]] std::expected<std::string_view, LocalDBSchemaResourceError> findEmbeddedResource(
    std::span<const EmbeddedResource> resources, std::string_view name, std::string_view type);

}  // namespace quorla::local_db_schema
