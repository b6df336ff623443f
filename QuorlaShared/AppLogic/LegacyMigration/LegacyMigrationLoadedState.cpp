/*
 * Builds the state shown after a preview and answers questions about the user's choice. Group
 * choice and member choice are stored apart and joined by `legacyGroupId`, so a group can keep its
 * member keys while it is not selected. The limit checks and the list for the execute request both
 * go through isSelected and selectedMemberKeys, and so read the same choice.
 */
#include "AppLogic/LegacyMigration/LegacyMigrationLoadedState.h"

#include <algorithm>
#include <utility>

#include "Domain/Core/Json.h"

namespace quorla::app_logic {

namespace {

std::vector<LegacyMigrationSelectedGroup> defaultMemberSelections(
    const std::vector<LegacyMigrationPreviewGroup>& groups) {
    std::vector<LegacyMigrationSelectedGroup> selections;
    selections.reserve(groups.size());
    for (const auto& group : groups) {
        // Absent keys and an empty list differ: a copied group without members gets an empty list,
        // a group of another mode gets no list at all.
        std::optional<std::vector<std::string>> keys;
        if (group.mode == LegacyMigrationMode::copy) {
            keys.emplace();
            for (const auto& member : group.members) {
                keys->push_back(member.legacyMemberKey);
            }
        }
        selections.push_back(
            {.legacyGroupId = group.legacyGroupId, .selectedLegacyMemberKeys = std::move(keys)});
    }
    return selections;
}

}  // namespace

LegacyMigrationLoadedState LegacyMigrationLoadedState::make(
    std::vector<LegacyMigrationPreviewGroup> groups, std::string migrationId,
    std::vector<std::string> selectedLegacyGroupIds,
    std::optional<std::vector<LegacyMigrationSelectedGroup>> memberSelections) {
    // This must run before `groups` is moved below, because the default is read from it. A list
    // that is given but empty counts as given and is not replaced by the default.
    auto selections =
        memberSelections ? std::move(*memberSelections) : defaultMemberSelections(groups);
    return {.groups = std::move(groups),
            .migrationId = std::move(migrationId),
            .selectedLegacyGroupIds = std::move(selectedLegacyGroupIds),
            .memberSelections = std::move(selections)};
}

bool LegacyMigrationLoadedState::isSelected(const LegacyMigrationPreviewGroup& group) const {
    return std::ranges::find(selectedLegacyGroupIds, group.legacyGroupId) !=
           selectedLegacyGroupIds.end();
}

std::vector<std::string> LegacyMigrationLoadedState::selectedMemberKeys(
    const LegacyMigrationPreviewGroup& group) const {
    const auto entry = std::ranges::find(memberSelections, group.legacyGroupId,
                                         &LegacyMigrationSelectedGroup::legacyGroupId);
    // A missing entry and an entry with absent keys both come back as an empty list, so a caller
    // cannot tell them apart.
    if (entry == memberSelections.end() || !entry->selectedLegacyMemberKeys) {
        return {};
    }
    return *entry->selectedLegacyMemberKeys;
}

bool LegacyMigrationLoadedState::exceedsMemberLimit(
    const LegacyMigrationPreviewGroup& group) const {
    // std::cmp_greater compares by value even when the two types differ in signedness. With a
    // limit of 5, five keys pass and six exceed it; a key stored twice counts twice.
    return group.mode == LegacyMigrationMode::copy && isSelected(group) &&
           std::cmp_greater(selectedMemberKeys(group).size(), group.memberLimit);
}

bool LegacyMigrationLoadedState::hasExceededMemberLimit() const {
    return std::ranges::any_of(groups,
                               [this](const auto& group) { return exceedsMemberLimit(group); });
}

std::vector<LegacyMigrationSelectedGroup> LegacyMigrationLoadedState::selectedGroups() const {
    std::vector<LegacyMigrationSelectedGroup> selected;
    // Walking `groups` rather than the selected identifiers fixes the order and drops strays:
    // groups A, B, C with selected C, X, A, A give A, C.
    for (const auto& group : groups) {
        if (!isSelected(group)) {
            continue;
        }
        // A copied group with no stored member selection is sent with an empty list, not with
        // absent keys.
        selected.push_back(
            {.legacyGroupId = group.legacyGroupId,
             .selectedLegacyMemberKeys = group.mode == LegacyMigrationMode::copy
                                             ? std::optional(selectedMemberKeys(group))
                                             : std::nullopt});
    }
    return selected;
}

void to_json(nlohmann::ordered_json& json, const LegacyMigrationLoadedState& state) {
    json = nlohmann::ordered_json{{"groups", state.groups},
                                  {"migrationId", state.migrationId},
                                  {"selectedLegacyGroupIds", state.selectedLegacyGroupIds},
                                  {"memberSelections", state.memberSelections}};
}

// Unlike make(), this fills in no default choice: `memberSelections` must be present and is taken
// as written.
void from_json(const nlohmann::ordered_json& json, LegacyMigrationLoadedState& state) {
    state = {
        .groups = json.at("groups").get<std::vector<LegacyMigrationPreviewGroup>>(),
        .migrationId = json.at("migrationId").get<std::string>(),
        .selectedLegacyGroupIds = json.at("selectedLegacyGroupIds").get<std::vector<std::string>>(),
        .memberSelections =
            json.at("memberSelections").get<std::vector<LegacyMigrationSelectedGroup>>()};
}

}  // namespace quorla::app_logic
