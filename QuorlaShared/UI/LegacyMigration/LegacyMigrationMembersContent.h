// What the member selection screen of one legacy group shows: its member rows and the warning
// when more members are chosen than the group may move.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "AppLogic/LegacyMigration/LegacyMigrationControllerState.h"
#include "L10n/Runtime/AppLocale.h"

namespace quorla::ui {

struct LegacyMigrationMemberRow {
    std::string legacyMemberKey;
    // "You" for the signed-in user whatever the name, else the name (an empty one too), else
    // "Unnamed member".
    std::string label;
    bool chosen = false;
    // Never for the signed-in user, and only while the migration is ready.
    bool enabled = false;

    bool operator==(const LegacyMigrationMemberRow&) const = default;
};

struct LegacyMigrationMembersContent {
    // The first group of the loaded state with the identifier; false without a loaded state.
    bool groupFound = false;
    // The group's members in the preview's order.
    std::vector<LegacyMigrationMemberRow> rows;
    // When more keys are chosen than the group's limit (keys of no member count too).
    std::optional<std::string> limitExceeded;

    bool operator==(const LegacyMigrationMembersContent&) const = default;

    [[nodiscard]] static LegacyMigrationMembersContent make(
        const app_logic::LegacyMigrationControllerState& state, std::string_view legacyGroupId,
        l10n::AppLocale locale);
};

}  // namespace quorla::ui
