/*
 * Converts the contents of a migration link to and from a JSON object with three fixed keys.
 */
#include "AppLogic/LegacyMigration/LegacyMigrationInput.h"

#include "Domain/Core/JsonCoding.h"

namespace quorla::app_logic {

void to_json(nlohmann::ordered_json& json, const LegacyMigrationInput& input) {
    json = nlohmann::ordered_json{{"expiresAtUnixSeconds", input.expiresAtUnixSeconds},
                                  {"grant", input.grant},
                                  {"migrationId", input.migrationId}};
}

// The whole value is built before it is assigned, so a missing key or a wrong type throws and
// leaves `input` as it was.
void from_json(const nlohmann::ordered_json& json, LegacyMigrationInput& input) {
    input = {.expiresAtUnixSeconds = domain::requireInt64(json, "expiresAtUnixSeconds"),
             .grant = json.at("grant").get<std::string>(),
             .migrationId = json.at("migrationId").get<std::string>()};
}

}  // namespace quorla::app_logic
