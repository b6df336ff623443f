/*
 * Scans the resources in order and returns the bytes of the first whose name and type both match.
 * The result is a view, so it stays valid only while those bytes do.
 */
#include "LocalDBSchema/EmbeddedResource.h"

#include <algorithm>

namespace quorla::local_db_schema {

std::expected<std::string_view, LocalDBSchemaResourceError> findEmbeddedResource(
    std::span<const EmbeddedResource> resources, std::string_view name, std::string_view type) {
    const auto found = std::ranges::find_if(resources, [&](const EmbeddedResource& resource) {
        return resource.name == name && resource.type == type;
    });
    if (found == resources.end()) {
        return std::unexpected(LocalDBSchemaResourceError{});
    }
    return found->bytes;
}

}  // namespace quorla::local_db_schema
