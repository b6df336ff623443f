/*
 * Assembles an environment whose bundle, backup marker and clock are controlled by the test, while
 * the schema manifest is the real one.
 */
#include "Persistence/testing/AccountDatabaseTestEnvironment.h"

#include <string>
#include <utility>

#include "LocalDBModel/Migrations/LocalSchemaManifest.h"

namespace quorla::persistence::testing {

AccountDatabaseEnvironment accountDatabaseTestEnvironment(
    const std::filesystem::path& containersRoot, std::shared_ptr<runtime::Clock> clock,
    std::shared_ptr<FakeBackupExclusionMarker> marker) {
    // The marker is shared, so a test that keeps its own pointer can make it fail or inspect it
    // later.
    return {.bundle = {.values = {{std::string(runtime::kAppGroupInfoKey),
                                   std::string(kTestAppGroup)}}},
            .containersRoot = containersRoot,
            .backupExclusion = std::move(marker),
            .clock = std::move(clock),
            .loadManifest = [] { return local_db::LocalSchemaManifest::load(); }};
}

}  // namespace quorla::persistence::testing
