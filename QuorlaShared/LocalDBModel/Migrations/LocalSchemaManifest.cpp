/*
 * Reads the shipped manifest from the build's resources and decodes it into migrations. load()
 * only fetches the bytes and leaves the rest to decode(), which also works on bytes from
 * elsewhere. The two named constructors are the only way to make the error from outside the class,
 * so case, version and message stay matched.
 */
#include "LocalDBModel/Migrations/LocalSchemaManifest.h"

#include "Domain/Core/Json.h"
#include "Domain/Core/JsonCoding.h"
#include "LocalDBSchema/LocalDBSchemaResources.h"

namespace quorla::local_db {

LocalSchemaManifestError::LocalSchemaManifestError(Case errorCase, std::int64_t formatVersion,
                                                   const char* message)
    : std::runtime_error(message), case_(errorCase), formatVersion_(formatVersion) {}

LocalSchemaManifestError LocalSchemaManifestError::unsupportedFormatVersion(
    std::int64_t formatVersion) {
    return {Case::unsupportedFormatVersion, formatVersion,
            "unsupported local schema manifest format version"};
}

LocalSchemaManifestError LocalSchemaManifestError::missingResource() {
    return {Case::missingResource, 0, "the local schema manifest is missing from the build"};
}

namespace LocalSchemaManifest {

std::vector<LocalMigration> load() {
    const auto bytes = local_db_schema::LocalDBSchemaResources::manifestData();
    if (!bytes) {
        throw LocalSchemaManifestError::missingResource();
    }
    return decode(*bytes);
}

std::vector<LocalMigration> decode(std::string_view bytes) {
    const auto manifest = nlohmann::json::parse(bytes);
    const std::int64_t formatVersion = domain::requireInt64(manifest, "formatVersion");
    // Converts each element with LocalMigration's from_json, so a single bad entry fails the whole
    // manifest. As this precedes the format check, entries that do not decode raise the JSON error
    // even when the format is unsupported.
    auto migrations = manifest.at("migrations").get<std::vector<LocalMigration>>();
    if (formatVersion != kSupportedFormatVersion) {
        throw LocalSchemaManifestError::unsupportedFormatVersion(formatVersion);
    }
    return migrations;
}

}  // namespace LocalSchemaManifest

}  // namespace quorla::local_db
