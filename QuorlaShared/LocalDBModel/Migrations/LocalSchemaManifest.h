// Loading the migration manifest shipped with the schema module.
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string_view>
#include <vector>

#include "LocalDBModel/Migrations/LocalMigration.h"

namespace quorla::local_db {

// The manifest is missing from the build, or is of a format this build cannot read (the format
// version read is kept).
class LocalSchemaManifestError : public std::runtime_error {
public:
    enum class Case { unsupportedFormatVersion, missingResource };

    static LocalSchemaManifestError unsupportedFormatVersion(std::int64_t formatVersion);
    static LocalSchemaManifestError missingResource();

    Case errorCase() const { return case_; }
    // The format version read; 0 for missingResource.
    std::int64_t formatVersion() const { return formatVersion_; }

private:
    LocalSchemaManifestError(Case errorCase, std::int64_t formatVersion, const char* message);

    Case case_;
    std::int64_t formatVersion_;
};

namespace LocalSchemaManifest {

// The only manifest format this build reads.
inline constexpr std::int64_t kSupportedFormatVersion = 1;

// The migrations of the shipped manifest in file order. Throws LocalSchemaManifestError, or the
// JSON library's error for a manifest that does not decode. Versions are not checked here; the
// runner checks them.
std::vector<LocalMigration> load();

// The same for manifest bytes: {"formatVersion": 1, "migrations": [...]}, both members required.
std::vector<LocalMigration> decode(std::string_view bytes);

}  // namespace LocalSchemaManifest

}  // namespace quorla::local_db
