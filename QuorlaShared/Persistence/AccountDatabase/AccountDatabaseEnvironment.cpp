/*
 * Gathers what the running process supplies for opening an account database; the manifest is given
 * as a function, so it is loaded, and can fail, at the opening rather than here.
 */
#include "Persistence/AccountDatabase/AccountDatabaseEnvironment.h"

#include <utility>

#include "LocalDBModel/Migrations/LocalSchemaManifest.h"
#include "Runtime/AppGroupContainer.h"

namespace quorla::persistence {

AccountDatabaseEnvironment AccountDatabaseEnvironment::forProcess(
    std::shared_ptr<runtime::Clock> clock) {
    return {.bundle = runtime::BundleInfo::main(),
            .containersRoot = runtime::appGroupContainersRoot(),
            .backupExclusion = std::make_shared<LinuxBackupExclusionMarker>(),
            .clock = std::move(clock),
            .loadManifest = [] { return local_db::LocalSchemaManifest::load(); }};
}

}  // namespace quorla::persistence
