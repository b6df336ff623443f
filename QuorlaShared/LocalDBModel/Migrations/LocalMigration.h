// The migrations of the account database schema, the history a database records, and a run's
// result.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace quorla::local_db {

// One migration of the manifest: `sql` holds its statements separated by the statement marker.
struct LocalMigration {
    std::int64_t version = 0;
    std::string name;
    std::string checksum;
    std::string sql;
    bool operator==(const LocalMigration&) const = default;
};

// One migration as the database recorded it when it was applied.
struct AppliedLocalMigration {
    std::int64_t version = 0;
    std::string name;
    std::string checksum;
    bool operator==(const AppliedLocalMigration&) const = default;
};

// The versions one run applied, in order, and the schema version after it.
struct LocalMigrationRun {
    std::vector<std::int64_t> appliedVersions;
    std::int64_t currentVersion = 0;
    bool operator==(const LocalMigrationRun&) const = default;
};

// The manifest's object {"version", "name", "checksum", "sql"}, in that order; reading requires
// every member (the version a whole number) and ignores unknown ones.
void to_json(nlohmann::ordered_json& json, const LocalMigration& migration);
void from_json(const nlohmann::json& json, LocalMigration& migration);

}  // namespace quorla::local_db
