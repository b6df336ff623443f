// How the legacy-migration controller builds the user's choice from a preview and changes it:
// the default groups, the choices a new preview keeps, and the two toggles. Pure; identifiers
// compare as exact bytes.
#pragma once

#include <cstddef>
#include <optional>
#include <string_view>

#include "AppLogic/LegacyMigration/LegacyMigrationLoadedState.h"

namespace quorla::app_logic::LegacyMigrationSelectionLogic {

// A copied group with this many chosen members or more is "large": at most one large group is
// selected at a time.
inline constexpr std::size_t kLargeGroupMemberCount = 3;

// The loaded state of a preview, groups in the response's order. Members: the signed-in user's
// always, the others all without an earlier choice for the group, else those chosen before.
// Groups: without `previous`, every ready claimed group and small copied group, then the first
// ready large copied group; with it, the ready groups selected before. Excluded groups are never
// selected.
[[nodiscard]] LegacyMigrationLoadedState loadedState(
    const LegacyMigrationPreviewResponse& response,
    const std::optional<LegacyMigrationLoadedState>& previous);

// Selects or deselects a ready group; selecting a large copied group deselects the other large
// ones. None when no ready group has this identifier.
[[nodiscard]] std::optional<LegacyMigrationLoadedState> toggleGroup(
    const LegacyMigrationLoadedState& loaded, std::string_view legacyGroupId);

// Chooses or drops one member of a selected, ready copied group; when the group becomes large,
// the other selected large groups are deselected. None for an unknown group or member, a group
// that is claimed, excluded or not selected, and the signed-in user's member.
[[nodiscard]] std::optional<LegacyMigrationLoadedState> toggleMember(
    const LegacyMigrationLoadedState& loaded, std::string_view legacyMemberKey,
    std::string_view legacyGroupId);

}  // namespace quorla::app_logic::LegacyMigrationSelectionLogic
