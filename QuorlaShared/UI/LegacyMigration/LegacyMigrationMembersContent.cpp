/*
 * Turns the controller state, a group identifier and a locale into the rows and warning of one
 * group's screen. It looks the group up in the loaded state, asks that state for the chosen keys,
 * then makes one row per member. With no loaded state or no matching group it returns the default
 * content, whose groupFound is false.
 */
#include "UI/LegacyMigration/LegacyMigrationMembersContent.h"

#include <algorithm>
#include <cstdint>
#include <unordered_set>
#include <variant>

#include "L10n/Catalogs/LegacyMigration/LegacyMigrationCatalog.h"

namespace quorla::ui {

LegacyMigrationMembersContent LegacyMigrationMembersContent::make(
    const app_logic::LegacyMigrationControllerState& state, std::string_view legacyGroupId,
    l10n::AppLocale locale) {
    const app_logic::LegacyMigrationLoadedState* loaded = state.loaded();
    if (loaded == nullptr) {
        return {};
    }
    const auto group = std::ranges::find(loaded->groups, legacyGroupId,
                                         &app_logic::LegacyMigrationPreviewGroup::legacyGroupId);
    if (group == loaded->groups.end()) {
        return {};
    }
    // Rows are still built when the state is not Ready, but all of them are disabled.
    const bool ready =
        std::holds_alternative<app_logic::LegacyMigrationControllerState::Ready>(state.value);
    const std::vector<std::string> keys = loaded->selectedMemberKeys(*group);
    // Holds views into keys, so keys has to outlive it and stay unmodified.
    const std::unordered_set<std::string_view> chosen(keys.begin(), keys.end());

    LegacyMigrationMembersContent content{
        .groupFound = true, .rows = {}, .limitExceeded = std::nullopt};
    content.rows.reserve(group->members.size());
    for (const app_logic::LegacyMigrationPreviewMember& member : group->members) {
        std::string label = member.isCurrentUser ? l10n::LegacyMigration::currentMemberLabel(locale)
                            : member.name        ? *member.name
                                                 : l10n::LegacyMigration::unnamedMember(locale);
        content.rows.push_back({.legacyMemberKey = member.legacyMemberKey,
                                .label = std::move(label),
                                .chosen = chosen.contains(member.legacyMemberKey),
                                .enabled = ready && !member.isCurrentUser});
    }
    // Counts keys, not rows marked as chosen. With 7 keys and a limit of 5 the warning gets an
    // excess of 2; exactly 5 keys give none.
    const auto chosenCount = static_cast<std::int64_t>(keys.size());
    if (chosenCount > group->memberLimit) {
        content.limitExceeded = l10n::LegacyMigration::membersLimitExceeded(
            locale, chosenCount - group->memberLimit, group->memberLimit, std::nullopt);
    }
    return content;
}

}  // namespace quorla::ui
