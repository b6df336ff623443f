// How far an execution of the legacy-data migration has come.
#pragma once

#include <cstdint>

#include <nlohmann/json_fwd.hpp>

#include "AppLogic/LegacyMigration/LegacyMigrationClientValues.h"

namespace quorla::app_logic {

// Keyed form: "completedGroupCount", "phase", "totalGroupCount", every key required.
struct LegacyMigrationProgress {
    std::int64_t completedGroupCount = 0;
    LegacyMigrationPhase phase = LegacyMigrationPhase::copying;
    std::int64_t totalGroupCount = 0;

    bool operator==(const LegacyMigrationProgress&) const = default;
};

// The response's counts and phase.
[[nodiscard]] LegacyMigrationProgress progress(const LegacyMigrationExecutionResponse& response);

void to_json(nlohmann::ordered_json& json, const LegacyMigrationProgress& progress);
void from_json(const nlohmann::ordered_json& json, LegacyMigrationProgress& progress);

}  // namespace quorla::app_logic
