/*
 * Turns a row's optional action into the name QML reads, with an empty string for no action or an
 * unlisted value.
 */
#include "UI/Workspace/WorkspaceMemberRow.h"

namespace quorla::ui {

QString WorkspaceMemberRow::qmlAction() const {
    if (!action_) {
        return {};
    }
    switch (*action_) {
        case app_logic::WorkspaceMemberSettingsAction::editProfile:
            return QStringLiteral("editProfile");
        case app_logic::WorkspaceMemberSettingsAction::removeMember:
            return QStringLiteral("removeMember");
    }
    return {};
}

}  // namespace quorla::ui
