/*
 * Reduces an execution response to the counts and phase worth showing, and converts that value to
 * and from JSON.
 */
#include "AppLogic/LegacyMigration/LegacyMigrationProgress.h"

#include "Domain/Core/JsonCoding.h"

namespace quorla::app_logic {

LegacyMigrationProgress progress(const LegacyMigrationExecutionResponse& response) {
    return {.completedGroupCount = response.completedGroupCount,
            .phase = response.phase,
            .totalGroupCount = response.totalGroupCount};
}

void to_json(nlohmann::ordered_json& json, const LegacyMigrationProgress& progress) {
    json = nlohmann::ordered_json{{"completedGroupCount", progress.completedGroupCount},
                                  {"phase", progress.phase},
                                  {"totalGroupCount", progress.totalGroupCount}};
}

// Both counts must be present and are not compared with each other here. The value is assigned
// only once all three fields have been read, so a throw leaves `progress` unchanged.
void from_json(const nlohmann::ordered_json& json, LegacyMigrationProgress& progress) {
    progress = {.completedGroupCount = domain::requireInt64(json, "completedGroupCount"),
                .phase = json.at("phase").get<LegacyMigrationPhase>(),
                .totalGroupCount = domain::requireInt64(json, "totalGroupCount")};
}

}  // namespace quorla::app_logic
