// The workspace notification settings screen's own work: its texts and kind rows, and reading the
// permission again when the screen comes into view and when the application becomes active.
#pragma once

#include <optional>

#include <QtQml/qqmlregistration.h>
#include <QObject>
#include <QVariantList>
#include <QVariantMap>

#include "AppLogic/AccountData/AppLifecyclePhase.h"
#include "L10n/Runtime/AppLocale.h"
#include "Runtime/TaskHandle.h"
#include "UI/Environment/ScenePhaseValue.h"
#include "UI/Workspace/WorkspaceNotificationSettingsActions.h"

namespace quorla::ui {

// One per screen, made with it. Each time `shown` turns true a task awaits the owner's
// `refreshPermission`, cancelled when it turns false or the model ends; each later move of the
// scene phase to active starts one more, which nothing keeps. The first phase value starts
// nothing. What a refresh throws is dropped. Main thread only.
class WorkspaceNotificationSettingsScreenModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(quorla::ui::WorkspaceNotificationSettingsActions actions READ actions WRITE
                   setActions NOTIFY actionsChanged)
    Q_PROPERTY(quorla::app_logic::AppLifecyclePhase scenePhase READ scenePhase WRITE setScenePhase
                   NOTIFY scenePhaseChanged)
    Q_PROPERTY(bool shown READ shown WRITE setShown NOTIFY shownChanged)

public:
    explicit WorkspaceNotificationSettingsScreenModel(QObject* parent = nullptr);
    ~WorkspaceNotificationSettingsScreenModel() override;

    // {title, permissionMessage, openSettings, accountScope, enabledLabel, typesHeading}.
    Q_INVOKABLE static QVariantMap texts(quorla::l10n::AppLocale locale);
    // {kind (its raw value), label, description, identifier} per shown kind, in order.
    Q_INVOKABLE static QVariantList kindRows(bool personal, quorla::l10n::AppLocale locale);

    [[nodiscard]] const WorkspaceNotificationSettingsActions& actions() const { return actions_; }
    void setActions(const WorkspaceNotificationSettingsActions& actions);
    [[nodiscard]] app_logic::AppLifecyclePhase scenePhase() const { return scenePhase_.value(); }
    void setScenePhase(app_logic::AppLifecyclePhase phase);
    [[nodiscard]] bool shown() const { return shown_; }
    void setShown(bool shown);

Q_SIGNALS:
    void actionsChanged();
    void scenePhaseChanged();
    void shownChanged();

private:
    // Awaits the refresh the actions hold when the task begins, unless it was cancelled first.
    runtime::TaskHandle<> startRefresh();

    WorkspaceNotificationSettingsActions actions_;
    ScenePhaseValue scenePhase_;
    bool shown_ = false;
    std::optional<runtime::TaskHandle<>> appearance_;
};

}  // namespace quorla::ui
