/*
 * Turns the raw text of a kind into its enum value before the owner hears of a switch, so
 * `onChange` is called only with a kind that parsed.
 */
#include "UI/Workspace/WorkspaceNotificationSettingsActions.h"

#include <optional>

namespace quorla::ui {

void WorkspaceNotificationSettingsActions::change(const QString& kind, bool value) const {
    const std::optional<app_logic::WorkspaceNotificationKind> parsed =
        domain::fromRawValue<app_logic::WorkspaceNotificationKind>(kind.toStdString());
    if (parsed) {
        onChange(*parsed, value);
    }
}

}  // namespace quorla::ui
