/*
 * Gives QML the assignee editor's two labels, looked up in the catalogs on every call and
 * converted to QString; no text is kept, so a new locale takes effect only when QML calls again.
 */
#include "UI/TaskDetail/TaskDetailAssigneeEditorTexts.h"

#include "L10n/Catalogs/AppShell/AppShellCatalog.h"
#include "L10n/Catalogs/WorkspaceSharing/WorkspaceSharingCatalog.h"

namespace quorla::ui {

TaskDetailAssigneeEditorTexts::TaskDetailAssigneeEditorTexts(QObject* parent) : QObject(parent) {}

QString TaskDetailAssigneeEditorTexts::currentLabel(l10n::AppLocale locale) const {
    return QString::fromStdString(l10n::AppShell::TaskDetail::assigneeCurrentLabel(locale));
}

QString TaskDetailAssigneeEditorTexts::inviteLabel(l10n::AppLocale locale) const {
    return QString::fromStdString(l10n::WorkspaceSharing::createInvitationLabel(locale));
}

}  // namespace quorla::ui
