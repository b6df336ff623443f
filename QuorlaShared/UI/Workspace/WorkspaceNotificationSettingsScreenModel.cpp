/*
 * Supplies the notification settings screen with texts and rows as QML maps, and starts the
 * permission refreshes. Two inputs lead to `startRefresh`: the screen being shown, whose task is
 * kept in `appearance_` so that it can be cancelled, and the scene phase becoming active, whose
 * task is let go. Setting new actions starts nothing by itself; a task picks up the callback when
 * it begins to run.
 */
#include "UI/Workspace/WorkspaceNotificationSettingsScreenModel.h"

#include <functional>
#include <string>

#include <QPointer>
#include <QString>

#include "L10n/Catalogs/WorkspaceNotifications/WorkspaceNotificationsCatalog.h"
#include "UI/Workspace/WorkspaceNotificationKindRows.h"

namespace quorla::ui {

WorkspaceNotificationSettingsScreenModel::WorkspaceNotificationSettingsScreenModel(QObject* parent)
    : QObject(parent) {}

WorkspaceNotificationSettingsScreenModel::~WorkspaceNotificationSettingsScreenModel() {
    // Reaches only the task of the current showing; one started by the scene phase is not held
    // here and checks the `QPointer` instead.
    if (appearance_) {
        appearance_->cancel();
    }
}

QVariantMap WorkspaceNotificationSettingsScreenModel::texts(l10n::AppLocale locale) {
    namespace texts = l10n::WorkspaceNotifications;
    const auto text = [](const std::string& value) { return QString::fromStdString(value); };
    // The desktop's settings are named as on the Mac: the catalog has no Linux variant.
    return {
        {QStringLiteral("title"), text(texts::title(locale))},
        {QStringLiteral("permissionMessage"), text(texts::macPermissionMessage(locale))},
        {QStringLiteral("openSettings"), text(texts::openSettingsLabel(locale))},
        {QStringLiteral("accountScope"), text(texts::accountScopeFooter(locale))},
        {QStringLiteral("enabledLabel"), text(texts::enabledLabel(locale))},
        {QStringLiteral("typesHeading"), text(texts::typesHeading(locale))},
    };
}

QVariantList WorkspaceNotificationSettingsScreenModel::kindRows(bool personal,
                                                                l10n::AppLocale locale) {
    QVariantList rows;
    for (const WorkspaceNotificationKindRow& row :
         workspaceNotificationKindRows(personal, locale)) {
        // These keys are what QML reads, so a renamed one must be changed there too. `kind`
        // carries the raw value, the form that the actions' `change` parses back.
        rows.push_back(QVariantMap{
            {QStringLiteral("kind"), QString::fromUtf8(domain::toRawValue(row.kind))},
            {QStringLiteral("label"), QString::fromStdString(row.label)},
            {QStringLiteral("description"), QString::fromStdString(row.description)},
            {QStringLiteral("identifier"), QString::fromUtf8(row.identifier)},
        });
    }
    return rows;
}

void WorkspaceNotificationSettingsScreenModel::setActions(
    const WorkspaceNotificationSettingsActions& actions) {
    actions_ = actions;
    Q_EMIT actionsChanged();
}

void WorkspaceNotificationSettingsScreenModel::setScenePhase(app_logic::AppLifecyclePhase phase) {
    const ScenePhaseValue::Change change = scenePhase_.set(phase);
    if (change == ScenePhaseValue::Change::none) {
        return;
    }
    // Comes before the refresh, so listeners see the new phase first.
    Q_EMIT scenePhaseChanged();
    if (change == ScenePhaseValue::Change::becameActive) {
        // Not kept: it outlives a screen that leaves meanwhile.
        startRefresh();
    }
}

void WorkspaceNotificationSettingsScreenModel::setShown(bool shown) {
    // Repeated values stop here: true, true, false starts one refresh, ignores the second call and
    // cancels at the third.
    if (shown == shown_) {
        return;
    }
    shown_ = shown;
    Q_EMIT shownChanged();
    // The handle is emptied along with the cancel, so a hidden screen holds no task and the next
    // showing starts a fresh one.
    if (appearance_) {
        appearance_->cancel();
        appearance_.reset();
    }
    if (shown_) {
        appearance_ = startRefresh();
    }
}

runtime::TaskHandle<> WorkspaceNotificationSettingsScreenModel::startRefresh() {
    return runtime::spawn([self = QPointer<WorkspaceNotificationSettingsScreenModel>(this)](
                              runtime::CancellationToken token) -> QCoro::Task<void> {
        // The task may begin after the model has gone, so `self` is tested before anything is read
        // through it. The token is looked at only here; `refresh` is not given it.
        if (self.isNull() || token.isCancelled() || !self->actions_.refreshPermission) {
            co_return;
        }
        // A copy: the screen may go while the refresh runs.
        const std::function<QCoro::Task<void>()> refresh = self->actions_.refreshPermission;
        co_await refresh();
    });
}

}  // namespace quorla::ui
