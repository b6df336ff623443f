// The kind rows of the workspace notification settings: which kinds a workspace offers and each
// kind's texts and identifier.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "AppLogic/Notifications/WorkspaceNotificationKind.h"
#include "L10n/Runtime/AppLocale.h"

namespace quorla::ui {

struct WorkspaceNotificationKindRow {
    app_logic::WorkspaceNotificationKind kind;
    std::string label;
    std::string description;
    std::string_view identifier;

    bool operator==(const WorkspaceNotificationKindRow&) const = default;
};

// A personal workspace offers only reminders; any other every kind, in the kinds' own order.
[[nodiscard]] std::vector<app_logic::WorkspaceNotificationKind> shownWorkspaceNotificationKinds(
    bool personal);

// The rows of `shownWorkspaceNotificationKinds(personal)`, texts in `locale`.
[[nodiscard]] std::vector<WorkspaceNotificationKindRow> workspaceNotificationKindRows(
    bool personal, l10n::AppLocale locale);

}  // namespace quorla::ui
