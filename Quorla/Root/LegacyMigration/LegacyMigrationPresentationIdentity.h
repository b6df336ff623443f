// For whom and for which link the migration screen's store was made.
#pragma once

#include <cstddef>
#include <optional>
#include <string>

#include "AppLogic/LegacyMigration/LegacyMigrationInput.h"

namespace quorla::app {

struct LegacyMigrationPresentationIdentity {
    // The signed-in user's uid.
    std::optional<std::string> userID;
    std::optional<app_logic::LegacyMigrationInput> input;

    bool operator==(const LegacyMigrationPresentationIdentity&) const = default;
};

}  // namespace quorla::app

template <>
struct std::hash<quorla::app::LegacyMigrationPresentationIdentity> {
    // A presence marker and the uid, then a presence marker and the input's expiry, grant and
    // migration identifier.
    std::size_t operator()(const quorla::app::LegacyMigrationPresentationIdentity& identity) const;
};
