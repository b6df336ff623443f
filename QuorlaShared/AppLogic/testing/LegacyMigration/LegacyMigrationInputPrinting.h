// How test failures show a legacy-migration input.
#pragma once

#include <ostream>

#include "AppLogic/LegacyMigration/LegacyMigrationInput.h"

namespace quorla::app_logic {

inline void PrintTo(const LegacyMigrationInput& input, std::ostream* out) {
    *out << "{grant " << input.grant << ", migrationId " << input.migrationId << ", expiresAt "
         << input.expiresAtUnixSeconds << "}";
}

}  // namespace quorla::app_logic
