/*
 * Converts a migration to and from its manifest object.
 */
#include "LocalDBModel/Migrations/LocalMigration.h"

#include "Domain/Core/Json.h"
#include "Domain/Core/JsonCoding.h"

namespace quorla::local_db {

void to_json(nlohmann::ordered_json& json, const LocalMigration& migration) {
    // The ordered type keeps the members as listed here; plain json would sort them by key.
    json = nlohmann::ordered_json{{"version", migration.version},
                                  {"name", migration.name},
                                  {"checksum", migration.checksum},
                                  {"sql", migration.sql}};
}

void from_json(const nlohmann::json& json, LocalMigration& migration) {
    // The new value is complete before it is assigned, so a member that throws leaves `migration`
    // unchanged.
    migration = LocalMigration{.version = domain::requireInt64(json, "version"),
                               .name = json.at("name").get<std::string>(),
                               .checksum = json.at("checksum").get<std::string>(),
                               .sql = json.at("sql").get<std::string>()};
}

}  // namespace quorla::local_db
