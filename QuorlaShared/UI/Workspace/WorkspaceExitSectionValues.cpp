/*
 * Names the alternative the confirmation holds as the string QML reads; with Blocked and Leave
 * ruled out, only Delete is left.
 */
#include "UI/Workspace/WorkspaceExitSectionValues.h"

#include <variant>

namespace quorla::ui {

QString WorkspaceExitConfirmationValue::kind() const {
    if (std::holds_alternative<WorkspaceExitConfirmation::Blocked>(confirmation_.value)) {
        return QStringLiteral("blocked");
    }
    if (std::holds_alternative<WorkspaceExitConfirmation::Leave>(confirmation_.value)) {
        return QStringLiteral("leave");
    }
    return QStringLiteral("delete");
}

}  // namespace quorla::ui
