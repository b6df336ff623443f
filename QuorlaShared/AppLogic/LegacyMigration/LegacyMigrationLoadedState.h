// A successful preview of the legacy-data migration together with the user's choice of groups and
// members, and the queries the screen and the execute request read from it.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "AppLogic/LegacyMigration/LegacyMigrationClientValues.h"

namespace quorla::app_logic {

// Identifiers compare as exact bytes: letter case counts and nothing is normalised. Nothing here
// is checked against the groups: a selection holds what it was given.
//
// Keyed form: "groups", "migrationId", "selectedLegacyGroupIds", "memberSelections", every key
// required; the groups and selections inside in their own keyed forms.
struct LegacyMigrationLoadedState {
    // The preview's groups, in the server's order.
    std::vector<LegacyMigrationPreviewGroup> groups;
    std::string migrationId;
    // The groups the user has chosen.
    std::vector<std::string> selectedLegacyGroupIds;
    // Per group, the member keys chosen in it (absent keys for a claimed group).
    std::vector<LegacyMigrationSelectedGroup> memberSelections;

    // `memberSelections` as given, or when absent the default choice of `groups`: every member of
    // a copied group, the signed-in user included, and absent keys for a claimed group.
    [[nodiscard]] static LegacyMigrationLoadedState make(
        std::vector<LegacyMigrationPreviewGroup> groups, std::string migrationId,
        std::vector<std::string> selectedLegacyGroupIds,
        std::optional<std::vector<LegacyMigrationSelectedGroup>> memberSelections = std::nullopt);

    // Whether the group's identifier is among the selected ones.
    [[nodiscard]] bool isSelected(const LegacyMigrationPreviewGroup& group) const;

    // The keys of the group's first member selection; empty without one or when its keys are
    // absent.
    [[nodiscard]] std::vector<std::string> selectedMemberKeys(
        const LegacyMigrationPreviewGroup& group) const;

    // True only for a selected copied group holding more chosen keys (as stored) than its
    // `memberLimit`; a count equal to the limit is allowed.
    [[nodiscard]] bool exceedsMemberLimit(const LegacyMigrationPreviewGroup& group) const;

    // Whether any group exceeds its member limit.
    [[nodiscard]] bool hasExceededMemberLimit() const;

    // The execute request's groups: one entry per selected group in the order of `groups` (an
    // identifier matching no group is ignored, one listed twice counts once), with the chosen
    // keys of a copied group and absent keys of a claimed one.
    [[nodiscard]] std::vector<LegacyMigrationSelectedGroup> selectedGroups() const;

    bool operator==(const LegacyMigrationLoadedState&) const = default;
};

void to_json(nlohmann::ordered_json& json, const LegacyMigrationLoadedState& state);
void from_json(const nlohmann::ordered_json& json, LegacyMigrationLoadedState& state);

}  // namespace quorla::app_logic
