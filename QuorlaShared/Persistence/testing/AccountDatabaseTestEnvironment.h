// Account database surroundings for tests: a group folder under a temporary root.
#pragma once

#include <filesystem>
#include <memory>
#include <string_view>

#include "Persistence/AccountDatabase/AccountDatabaseEnvironment.h"
#include "Persistence/testing/FakeBackupExclusionMarker.h"

namespace quorla::persistence::testing {

// The group identifier the test environment's bundle names.
inline constexpr std::string_view kTestAppGroup = "group.quorla.tests";

// A bundle naming `kTestAppGroup`, containers under `containersRoot` (nothing is created), a fake
// backup marker, `clock` and the shipped manifest.
[[nodiscard]] AccountDatabaseEnvironment accountDatabaseTestEnvironment(
    const std::filesystem::path& containersRoot, std::shared_ptr<runtime::Clock> clock,
    std::shared_ptr<FakeBackupExclusionMarker> marker =
        std::make_shared<FakeBackupExclusionMarker>());

}  // namespace quorla::persistence::testing
