/*
 * Edits a user configuration by value and works out the display that applies in a workspace. Each
 * edit takes its own copy, changes it and returns it through `edited`, so the caller's
 * configuration stays as it was unless it is moved in. Edits with an optional workspace change the
 * global display when there is none and that workspace's override otherwise. `isValid` is a
 * separate step that the edits do not call.
 */
#include "AppLogic/UserConfig/UserConfigLogic.h"

#include <utility>

namespace quorla::app_logic::UserConfigLogic {
namespace {

// The common exit of the edits; a new edit has to return through it as well to keep the version
// rule.
firestore::UserConfig edited(firestore::UserConfig config) {
    config.version = 1;
    return config;
}

}  // namespace

firestore::UserDisplayConfig display(const firestore::UserConfig& config,
                                     const std::optional<domain::WorkspaceId>& workspaceId) {
    const auto override = workspaceId ? config.workspaceDisplay[workspaceId->value] : std::nullopt;
    if (!override) {
        return config.display;
    }
    // Each field falls back on its own: an override with only a palette shows that palette with
    // the global accent.
    return {.surfacePalette = override->surfacePalette.value_or(config.display.surfacePalette),
            .accent = override->accent.value_or(config.display.accent)};
}

firestore::UserConfig settingPalette(std::string palette, firestore::UserConfig config,
                                     const std::optional<domain::WorkspaceId>& workspaceId) {
    if (!workspaceId) {
        config.display.surfacePalette = std::move(palette);
        return edited(std::move(config));
    }
    // The override is written as a whole entry, so the present one is read first; otherwise
    // choosing a palette would lose the workspace's accent.
    const auto existing = config.workspaceDisplay[workspaceId->value];
    config.workspaceDisplay.set(workspaceId->value,
                                firestore::WorkspaceDisplayConfig{
                                    .surfacePalette = std::move(palette),
                                    .accent = existing ? existing->accent : std::nullopt,
                                });
    return edited(std::move(config));
}

firestore::UserConfig settingAccent(firestore::UserConfigAccent accent,
                                    firestore::UserConfig config,
                                    const std::optional<domain::WorkspaceId>& workspaceId) {
    if (!workspaceId) {
        config.display.accent = std::move(accent);
        return edited(std::move(config));
    }
    // The mirror of the palette edit: the palette is carried over while the accent is replaced.
    const auto existing = config.workspaceDisplay[workspaceId->value];
    config.workspaceDisplay.set(
        workspaceId->value,
        firestore::WorkspaceDisplayConfig{
            .surfacePalette = existing ? existing->surfacePalette : std::nullopt,
            .accent = std::move(accent),
        });
    return edited(std::move(config));
}

firestore::UserConfig settingWorkspaceOverride(bool enabled, firestore::UserConfig config,
                                               const domain::WorkspaceId& workspaceId) {
    // Removal discards the workspace's palette and accent, so enabling the override again starts
    // from an empty one. Enabling one that exists changes nothing but the version.
    if (!enabled) {
        config.workspaceDisplay.set(workspaceId.value, std::nullopt);
    } else if (!config.workspaceDisplay[workspaceId.value]) {
        config.workspaceDisplay.set(workspaceId.value, firestore::WorkspaceDisplayConfig{});
    }
    return edited(std::move(config));
}

firestore::UserConfig settingTaskRowDisplay(firestore::TaskRowDisplayConfig layout,
                                            firestore::UserConfig config) {
    config.taskRowDisplay = std::move(layout);
    return edited(std::move(config));
}

firestore::UserConfig settingCompletedTaskVisibility(domain::CompletedTaskVisibility visibility,
                                                     firestore::UserConfig config) {
    config.completedTaskVisibility = visibility;
    return edited(std::move(config));
}

firestore::UserConfig confirmingAnnouncements(domain::Instant at, firestore::UserConfig config) {
    config.announcementsConfirmedAt = at;
    return edited(std::move(config));
}

bool isValid(const firestore::UserConfig& config) {
    // Writes the document value and reads it back; the copy read is dropped, so `config` itself is
    // judged but not normalised.
    return firestore::UserConfig::fromFirestoreValue(config.firestoreValue()).has_value();
}

}  // namespace quorla::app_logic::UserConfigLogic
