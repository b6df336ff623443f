// What a legacy-migration link carries: the one-time grant, its migration and its expiry.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "Domain/Core/Hashing.h"

namespace quorla::app_logic {

// Fields as given; equal and hashed over all three. Keyed form: "expiresAtUnixSeconds", "grant",
// "migrationId", every key required.
struct LegacyMigrationInput {
    // Whole seconds since 1970-01-01T00:00:00Z at which the grant expires.
    std::int64_t expiresAtUnixSeconds = 0;
    std::string grant;
    std::string migrationId;

    bool operator==(const LegacyMigrationInput&) const = default;
};

void to_json(nlohmann::ordered_json& json, const LegacyMigrationInput& input);
void from_json(const nlohmann::ordered_json& json, LegacyMigrationInput& input);

}  // namespace quorla::app_logic

template <>
struct std::hash<quorla::app_logic::LegacyMigrationInput> {
    std::size_t operator()(const quorla::app_logic::LegacyMigrationInput& input) const noexcept {
        return quorla::domain::hashFields(input.expiresAtUnixSeconds, input.grant,
                                          input.migrationId);
    }
};
