/*
 * Supplies the name field's configuration and runs the caller's commit as a coroutine. `succeeded`
 * is emitted only after the commit has answered true; a refused or failed one emits nothing.
 */
#include "UI/Workspace/WorkspaceNameCommit.h"

#include <QPointer>

#include "Domain/Text/NameText.h"
#include "Runtime/TaskHandle.h"
#include "UI/Workspace/WorkspaceNameAction.h"
#include "UI/Workspace/WorkspaceNameFieldConfiguration.h"

namespace quorla::ui {

WorkspaceNameCommit::WorkspaceNameCommit(QObject* parent) : QObject(parent) {}

uikit_text::TextInputConfigurationValue WorkspaceNameCommit::configuration(
    l10n::AppLocale locale, bool busy, bool hasCommitAction, const ThemeValue& theme) {
    return uikit_text::TextInputConfigurationValue(
        workspaceNameFieldConfiguration(locale, busy, hasCommitAction, theme.theme().colors));
}

void WorkspaceNameCommit::run(const QString& text, bool busy, const QVariant& action) {
    // Requires exactly this type, so an undefined or foreign value from QML is ignored.
    if (action.metaType() != QMetaType::fromType<WorkspaceNameAction>()) {
        return;
    }
    const auto nameAction = action.value<WorkspaceNameAction>();
    if (busy || nameAction.disabled() || !nameAction.onCommit()) {
        return;
    }
    // The text is only checked for content here; the commit takes no arguments.
    if (domain::trimWhitespaceAndLineBreaks(text.toStdString()).empty()) {
        return;
    }
    // The commit is copied because nameAction ends with this call, and the QPointer turns null if
    // the object is destroyed while the commit is pending.
    runtime::spawn([self = QPointer<WorkspaceNameCommit>(this),
                    commit = nameAction.onCommit()]() -> QCoro::Task<void> {
        const bool committed = co_await commit();
        if (committed && self != nullptr) {
            Q_EMIT self->succeeded();
        }
    });
}

}  // namespace quorla::ui
