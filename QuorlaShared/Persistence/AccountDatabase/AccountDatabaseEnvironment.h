// What opening an account database takes from the process around it.
#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <vector>

#include "LocalDBModel/Migrations/LocalMigration.h"
#include "Persistence/AccountDatabase/BackupExclusionMarker.h"
#include "Runtime/BundleInfo.h"
#include "Runtime/Clock.h"

namespace quorla::persistence {

// The application passes `forProcess`; tests point the containers at a temporary folder, fake the
// marker and the clock, and may replace the manifest.
struct AccountDatabaseEnvironment {
    // Names the application group whose folder holds the accounts when no directory is given.
    runtime::BundleInfo bundle;
    // Where the group folders live.
    std::filesystem::path containersRoot;
    std::shared_ptr<BackupExclusionMarker> backupExclusion;
    // The wall clock: migration records, outbox lease times.
    std::shared_ptr<runtime::Clock> clock;
    // The migrations the schema must match; throws when they cannot be loaded.
    std::function<std::vector<local_db::LocalMigration>()> loadManifest;

    // The main bundle, the user's generic data location, this platform's backup marker, the
    // shipped manifest and `clock`.
    [[nodiscard]] static AccountDatabaseEnvironment forProcess(
        std::shared_ptr<runtime::Clock> clock);
};

}  // namespace quorla::persistence
