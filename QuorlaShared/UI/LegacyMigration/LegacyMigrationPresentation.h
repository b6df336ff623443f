// What the legacy-migration screen draws, made from the controller's state and the locale in one
// pure function: the group rows, the members still to join after a completed migration, the
// status text and the state of the buttons.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "AppLogic/LegacyMigration/LegacyMigrationClientValues.h"
#include "AppLogic/LegacyMigration/LegacyMigrationControllerState.h"
#include "L10n/Runtime/AppLocale.h"

namespace quorla::ui {

// Which summary a group row's `description` holds.
enum class LegacyMigrationGroupDescriptionKind { groupSummary, selectedGroupSummary, claimReady };

// One group of the loaded state, at its 0-based position `id`.
struct LegacyMigrationGroupPresentation {
    std::int64_t id = 0;
    std::string legacyGroupId;
    // The group's name, else "Legacy group <position + 1>".
    std::string label;
    std::string description;
    LegacyMigrationGroupDescriptionKind descriptionKind =
        LegacyMigrationGroupDescriptionKind::groupSummary;
    // Why the group cannot move as selected: excluded, or more members chosen than its limit.
    std::optional<std::string> warning;
    // Only for a selected, copied, eligible group while the migration is ready.
    bool canSelectMembers = false;
    bool selected = false;
    // Outside `ready` always; in `ready` for an excluded group.
    bool disabled = false;

    bool operator==(const LegacyMigrationGroupPresentation&) const = default;
};

// A moved group whose chosen members, other than the signed-in user, still have to join.
struct LegacyMigrationPendingGroupPresentation {
    std::int64_t id = 0;
    std::string groupName;
    // "Waiting to join <groupName>".
    std::string heading;
    // Never empty; by the time they joined, then by key in UTF-16 code-unit order.
    std::vector<app_logic::LegacyMigrationPreviewMember> members;
    // The joining instructions for the workspace named `groupName`.
    std::string shareText;

    bool operator==(const LegacyMigrationPendingGroupPresentation&) const = default;
};

struct LegacyMigrationPresentation {
    // One per group of the loaded state, in its order; empty without a loaded state.
    std::vector<LegacyMigrationGroupPresentation> groups;
    // Only in `complete`; groups without members left to join are skipped.
    std::vector<LegacyMigrationPendingGroupPresentation> pendingGroups;
    bool isComplete = false;
    // A loaded state without groups, outside `complete`.
    bool showNoGroups = false;
    std::string notice;
    // The notice in the secondary text colour: when retryable or without a primary button.
    bool secondaryNotice = false;
    // "Migration ID: <id>" whenever a loaded state exists.
    std::optional<std::string> migrationIdentifier;
    // "Migrate selected groups" in `ready`, "Continue migration" in `inProgress`, else none.
    std::optional<std::string> primaryLabel;
    // The state's own rule, or busy.
    bool primaryDisabled = true;
    // In `executing` and `previewing`.
    bool busy = false;
    // `failed` or `rejected` whose payload may be retried.
    bool retryable = false;

    bool operator==(const LegacyMigrationPresentation&) const = default;

    // Total and pure: every state gives a presentation.
    [[nodiscard]] static LegacyMigrationPresentation make(
        const app_logic::LegacyMigrationControllerState& state, l10n::AppLocale locale);
};

// The status text of the state: fixed per case, the error's or rejection's text in `failed` and
// `rejected`, the progress counts in `inProgress`; `waiting` reads as `previewing`.
[[nodiscard]] std::string notice(const app_logic::LegacyMigrationControllerState& state,
                                 l10n::AppLocale locale);

}  // namespace quorla::ui
