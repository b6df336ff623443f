/*
 * Looks the manifest up among the embedded resources by its fixed name and type, passing a lookup
 * error on unchanged.
 */
#include "LocalDBSchema/LocalDBSchemaResources.h"

#include "LocalDBSchema/EmbeddedResource.h"

namespace quorla::local_db_schema::LocalDBSchemaResources {

std::expected<std::string_view, LocalDBSchemaResourceError> manifestData() {
    return findEmbeddedResource(embeddedResources(), kManifestResourceName, kManifestResourceType);
}

}  // namespace quorla::local_db_schema::LocalDBSchemaResources
