// The edits the settings screens make to a user configuration, the display a workspace shows and
// the test of whether a configuration may be sent.
#pragma once

#include <optional>
#include <string>

#include "Domain/Core/Identifiers.h"
#include "Domain/Task/CompletedTaskVisibility.h"
#include "Domain/Time/Instant.h"
#include "FirestoreContract/UserConfig/TaskRowDisplayConfig.h"
#include "FirestoreContract/UserConfig/UserConfig.h"
#include "FirestoreContract/UserConfig/UserConfigAccent.h"
#include "FirestoreContract/UserConfig/UserDisplayConfig.h"

namespace quorla::app_logic::UserConfigLogic {

// Every `setting...` and `confirming...` edit returns a copy in which only the named fields change
// and `version` is 1. Names are not checked here; `isValid` judges the result.

// The workspace's override field by field over the global display; the global display without a
// workspace or without an override for it.
[[nodiscard]] firestore::UserDisplayConfig display(
    const firestore::UserConfig& config, const std::optional<domain::WorkspaceId>& workspaceId);

// The global palette, or the workspace's override palette; the override keeps its accent (none
// when there was no override).
[[nodiscard]] firestore::UserConfig settingPalette(
    std::string palette, firestore::UserConfig config,
    const std::optional<domain::WorkspaceId>& workspaceId);

// The global accent, or the workspace's override accent; the override keeps its palette (none
// when there was no override).
[[nodiscard]] firestore::UserConfig settingAccent(
    firestore::UserConfigAccent accent, firestore::UserConfig config,
    const std::optional<domain::WorkspaceId>& workspaceId);

// Enabled: an existing override stays as it is, otherwise an empty override is added, so the
// workspace shows the global display. Disabled: the override is removed.
[[nodiscard]] firestore::UserConfig settingWorkspaceOverride(
    bool enabled, firestore::UserConfig config, const domain::WorkspaceId& workspaceId);

[[nodiscard]] firestore::UserConfig settingTaskRowDisplay(firestore::TaskRowDisplayConfig layout,
                                                          firestore::UserConfig config);

[[nodiscard]] firestore::UserConfig settingCompletedTaskVisibility(
    domain::CompletedTaskVisibility visibility, firestore::UserConfig config);

// Sets the confirmation instant, also when the stored one is later.
[[nodiscard]] firestore::UserConfig confirmingAnnouncements(domain::Instant at,
                                                            firestore::UserConfig config);

// True exactly when the configuration's document value reads back through the strict value form
// (UserConfig::fromFirestoreValue): that reader's rules are the only rules.
[[nodiscard]] bool isValid(const firestore::UserConfig& config);

}  // namespace quorla::app_logic::UserConfigLogic
