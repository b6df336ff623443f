/*
 * Lets QML ask by raw text; the reader is called only after the text has parsed to a kind.
 */
#include "UI/Workspace/WorkspaceNotificationValue.h"

#include <optional>

namespace quorla::ui {

bool WorkspaceNotificationValue::isOn(const QString& kind) const {
    const std::optional<app_logic::WorkspaceNotificationKind> parsed =
        domain::fromRawValue<app_logic::WorkspaceNotificationKind>(kind.toStdString());
    return parsed.has_value() && (*this)(*parsed);
}

}  // namespace quorla::ui
