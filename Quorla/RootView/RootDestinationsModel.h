// What the root's pushed screens and its lists sheet need besides the view: each route's kind and
// title, and the stores and models the search, the list manager, the settings and the data
// settings are shown over.
#pragma once

#include <functional>
#include <vector>

#include <QtQml/qqmlregistration.h>
#include <QCoro/QCoroTask>
#include <QMetaObject>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariant>

#include "AppLogic/Navigation/Route.h"
#include "L10n/Runtime/AppLocale.h"
#include "Quorla/Root/LegacyMigration/RootLegacyMigrationHostFactory.h"
#include "Quorla/Root/Settings/RootSupportRequestClient.h"
#include "Quorla/Root/TaskDetail/RootTaskDetailHostFactory.h"
#include "Quorla/Root/Workspace/RootWorkspaceHostFactory.h"
#include "UI/Navigation/AppNavigator.h"
#include "UI/Notices/NoticeStore.h"

namespace quorla::app_composition {
class AccountDataStore;
class AccountDeletionSessionStore;
class AccountLinkStore;
class AnnouncementsStore;
class SignOutStore;
class UserConfigStore;
}  // namespace quorla::app_composition

namespace quorla::ui {
class DisplaySettingsStore;
class SettingsDataStore;
class SettingsScreenModel;
}  // namespace quorla::ui

namespace quorla::app {

class RootAccountFlows;

// The name of a route's case as the destinations choose by it ("search", "taskList", ...).
[[nodiscard]] QString routeKind(const app_logic::Route& route);
// The title of a route in `locale`: the support form's by its kind, the others by their case.
[[nodiscard]] QString routeTitle(const app_logic::Route& route, l10n::AppLocale locale);

class RootWorkspaceFlows;

// Main thread only; made by the root content over the application's stores, which outlive it.
// The stores it makes belong to the view that asked: they go when it goes.
class RootDestinationsModel final : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the root content")
    Q_PROPERTY(quorla::ui::NoticeStore* notices READ notices CONSTANT)
    Q_PROPERTY(quorla::ui::AppNavigator* navigator READ navigator CONSTANT)
    // Whether the data settings route has its screen.
    Q_PROPERTY(bool hasSettingsData READ hasSettingsData CONSTANT)
    // While a settings screen signs out, nothing is to leave the stack.
    Q_PROPERTY(bool settingsLocked READ settingsLocked NOTIFY settingsLockedChanged)
    // Whether a task route has its detail.
    Q_PROPERTY(bool hasTaskDetail READ hasTaskDetail CONSTANT)
    // Whether the legacy migration route has its screen.
    Q_PROPERTY(bool hasLegacyMigration READ hasLegacyMigration CONSTANT)
    // Whether a support route has its form.
    Q_PROPERTY(bool hasSupport READ hasSupport NOTIFY supportChanged)
    // Whether the bootstrap route has its screen.
    Q_PROPERTY(bool hasBootstrap READ hasBootstrap NOTIFY bootstrapChanged)
    // Whether the account-link route has its screen.
    Q_PROPERTY(bool hasAccountFlows READ hasAccountFlows NOTIFY accountFlowsChanged)
    // Whether the announcements route has its screen.
    Q_PROPERTY(bool hasAnnouncements READ hasAnnouncements NOTIFY announcementsChanged)
    // Whether the new-workspace sheet has its host.
    Q_PROPERTY(bool hasNewWorkspaceHost READ hasNewWorkspaceHost NOTIFY workspaceHostsChanged)
    // Whether the workspace settings route has its host.
    Q_PROPERTY(
        bool hasWorkspaceSettingsHost READ hasWorkspaceSettingsHost NOTIFY workspaceHostsChanged)
    // The root's workspace flows; null without them.
    Q_PROPERTY(quorla::app::RootWorkspaceFlows* workspaceFlows READ workspaceFlows NOTIFY
                   workspaceHostsChanged)
    Q_MOC_INCLUDE("Quorla/Root/Workspace/RootWorkspaceFlows.h")

public:
    struct Stores {
        app_composition::AccountDataStore* accountData = nullptr;
        ui::NoticeStore* notices = nullptr;
        ui::AppNavigator* navigator = nullptr;
        // None: the data settings route shows its title alone.
        ui::SettingsDataStore* settingsData = nullptr;
        // None: a task route shows its title alone.
        MakeRootTaskDetailHost taskDetail{};
        // None: the legacy migration route shows its title alone.
        MakeRootLegacyMigrationHost legacyMigration{};
    };

    explicit RootDestinationsModel(Stores stores, QObject* parent = nullptr);

    [[nodiscard]] ui::NoticeStore* notices() const { return notices_; }
    [[nodiscard]] ui::AppNavigator* navigator() const { return navigator_; }
    [[nodiscard]] bool hasSettingsData() const { return settingsData_ != nullptr; }
    [[nodiscard]] bool settingsLocked() const { return settingsLocked_; }

    // What the settings show of the account, each followed until replaced: the signed-in user of
    // the account-link store, and the sign-out store's state (none: idle), which its screens reset.
    void setAccountLink(app_composition::AccountLinkStore* accountLink);
    void setSignOut(app_composition::SignOutStore* signOut);
    // What the settings' sign-out starts; none: nothing.
    void setStartSignOut(std::function<void()> startSignOut);
    // The deletion sessions whose prepared store's state the settings show (none: idle) and
    // reset, and the run the settings' deletion starts (none: nothing).
    void setAccountDeletion(app_composition::AccountDeletionSessionStore* deletion);
    void setDeleteAccount(std::function<QCoro::Task<void>()> deleteAccount);
    // The application's display settings, which outlive this model; none: the display screens
    // show nothing chosen and write nowhere.
    void setDisplaySettings(ui::DisplaySettingsStore* displaySettings);
    // A new bootstrap screen model on each call, owned by the object given; none: the bootstrap
    // route shows its title.
    using MakeBootstrapScreen = std::function<QObject*(QObject* owner)>;
    void setBootstrapScreens(MakeBootstrapScreen screens);
    [[nodiscard]] bool hasBootstrap() const { return static_cast<bool>(bootstrapScreens_); }
    // The account-link screen's flows, which outlive this model; none: that route shows its title.
    void setAccountFlows(RootAccountFlows* flows);
    [[nodiscard]] bool hasAccountFlows() const { return !accountFlows_.isNull(); }
    // What the settings' unread mark is read from, both followed until replaced: the latest
    // announcement and the confirmation time of the user configuration (none: never confirmed).
    void setAnnouncements(app_composition::AnnouncementsStore* announcements);
    void setUserConfig(app_composition::UserConfigStore* userConfig);
    [[nodiscard]] bool hasUnreadAnnouncements() const;
    [[nodiscard]] bool hasTaskDetail() const { return static_cast<bool>(taskDetail_); }
    [[nodiscard]] bool hasLegacyMigration() const { return static_cast<bool>(legacyMigration_); }
    // The clients the support forms submit through; none: a support route shows its title.
    void setSupportClients(RootSupportRequestClient::MakeClient clients);
    [[nodiscard]] bool hasSupport() const { return static_cast<bool>(supportClients_); }
    // A new announcements host on each call; none: the announcements route shows its title.
    using MakeAnnouncementsHost = std::function<QObject*()>;
    void setAnnouncementsHosts(MakeAnnouncementsHost hosts);
    [[nodiscard]] bool hasAnnouncements() const { return static_cast<bool>(announcementsHosts_); }
    // The new-workspace sheet's hosts; none shows its title and the way out.
    void setNewWorkspaceHosts(MakeRootWorkspaceHost hosts);
    [[nodiscard]] bool hasNewWorkspaceHost() const { return static_cast<bool>(newWorkspace_); }
    // The workspace settings route's hosts; none shows its title.
    void setWorkspaceSettingsHosts(MakeRootWorkspaceHost hosts);
    [[nodiscard]] bool hasWorkspaceSettingsHost() const {
        return static_cast<bool>(workspaceSettings_);
    }
    // The flows outlive this model or are set to none before they go.
    void setWorkspaceFlows(RootWorkspaceFlows* flows);
    // Out of line: the flows' class is only declared here.
    [[nodiscard]] RootWorkspaceFlows* workspaceFlows() const;

    // Of a RouteValue; "" for anything else.
    Q_INVOKABLE QString kind(const QVariant& route) const;
    Q_INVOKABLE QString title(const QVariant& route, quorla::l10n::AppLocale locale) const;
    // The new-workspace sheet's, which shows no route.
    Q_INVOKABLE QString newWorkspaceTitle(quorla::l10n::AppLocale locale) const;

    // A new search store on the account data, owned by `owner`.
    Q_INVOKABLE QObject* makeSearchStore(QObject* owner) const;
    // A new list manager store, owned by `owner`: opening a list shows it in the workspace of the
    // task list shown, closing goes back.
    Q_INVOKABLE QObject* makeListManagerStore(QObject* owner) const;
    // The data settings screen's model over the application's store, owned by `owner`; null
    // without a store.
    Q_INVOKABLE QObject* makeSettingsDataModel(QObject* owner) const;
    // The root settings screen's model, owned by `owner`, kept current with the account, the
    // sign-out and deletion states, the ready workspace's name and the unread announcements. No
    // privacy options on this desktop.
    Q_INVOKABLE QObject* makeSettingsModel(QObject* owner);
    // The settings' "Customize" section's model over the display settings, owned by `owner`.
    Q_INVOKABLE QObject* makeSettingsDisplayModel(QObject* owner) const;
    // The theme, font and task-row content screens' models over the display settings (the font
    // screen's notices in the window's store), owned by `owner`.
    Q_INVOKABLE QObject* makeSettingsThemeModel(QObject* owner) const;
    Q_INVOKABLE QObject* makeSettingsFontModel(QObject* owner) const;
    Q_INVOKABLE QObject* makeSettingsTaskRowDisplayModel(QObject* owner) const;
    Q_INVOKABLE QObject* makeSettingsAdvancedModel(QObject* owner) const;
    // The usage tips of this desktop, their illustrations from the application's folder.
    Q_INVOKABLE QObject* makeSettingsUsageTipsModel(QObject* owner) const;
    // The bootstrap route's screen model, owned by `owner`; null without screens.
    Q_INVOKABLE QObject* makeBootstrapScreenModel(QObject* owner) const;
    // The account-link screen's model, owned by `owner`; null without flows.
    Q_INVOKABLE QObject* makeAuthScreenModel(QObject* owner) const;
    // The detail host of a task route, with the route's own store, owned by `owner`; null for any
    // other route or without hosts.
    Q_INVOKABLE QObject* makeTaskDetailHost(const QVariant& route, QObject* owner) const;
    // The host of a legacy migration route, owned by `owner`; null for any other route or
    // without hosts.
    Q_INVOKABLE QObject* makeLegacyMigrationHost(const QVariant& route, QObject* owner) const;
    // The support form's host of a support route, with its own store, owned by `owner`; null
    // for any other route or without clients.
    Q_INVOKABLE QObject* makeSupportHost(const QVariant& route, QObject* owner) const;
    // A support form's host outside the stack, with its own store: no navigator, its Done left to
    // the sheet it shows in; null without clients.
    [[nodiscard]] QObject* makeSheetSupportHost(const app_logic::SupportRoute& route,
                                                QObject* owner) const;
    // The attachment management host of the route's workspace over the process's attachment
    // runtime, owned by `owner`; null for any other route.
    Q_INVOKABLE QObject* makeAttachmentManagementHost(const QVariant& route, QObject* owner) const;
    // The announcements screen's host, owned by `owner`; null without hosts.
    Q_INVOKABLE QObject* makeAnnouncementsHost(QObject* owner) const;
    // The new-workspace sheet's host, owned by `owner`; null without hosts.
    Q_INVOKABLE QObject* makeNewWorkspaceHost(QObject* owner) const;
    // The workspace settings route's host, owned by `owner`; null without hosts.
    Q_INVOKABLE QObject* makeWorkspaceSettingsHost(QObject* owner) const;
    // A found task, opened in the workspace of the task list shown (not in the task's own).
    Q_INVOKABLE void openTask(const QString& taskId, const QString& listId) const;

Q_SIGNALS:
    void settingsLockedChanged();
    // A value the settings show changed, or a store they follow was replaced.
    void settingsInputsChanged();
    void supportChanged();
    void bootstrapChanged();
    void accountFlowsChanged();
    void announcementsChanged();
    void workspaceHostsChanged();

private:
    void updateSettings(ui::SettingsScreenModel& model) const;
    void updateSettingsLock();

    app_composition::AccountDataStore* accountData_;
    ui::NoticeStore* notices_;
    QPointer<ui::AppNavigator> navigator_;
    ui::SettingsDataStore* settingsData_;
    QPointer<ui::DisplaySettingsStore> displaySettings_;
    QPointer<app_composition::AccountLinkStore> accountLink_;
    QPointer<app_composition::SignOutStore> signOut_;
    std::function<void()> startSignOut_;
    QPointer<app_composition::AccountDeletionSessionStore> deletion_;
    std::function<QCoro::Task<void>()> deleteAccount_;
    QMetaObject::Connection accountLinkConnection_;
    QMetaObject::Connection signOutConnection_;
    QMetaObject::Connection deletionConnection_;
    QMetaObject::Connection deletionStateConnection_;
    MakeBootstrapScreen bootstrapScreens_;
    QPointer<RootAccountFlows> accountFlows_;
    QPointer<app_composition::AnnouncementsStore> announcements_;
    QPointer<app_composition::UserConfigStore> userConfig_;
    QMetaObject::Connection announcementsConnection_;
    QMetaObject::Connection userConfigConnection_;
    std::vector<QPointer<ui::SettingsScreenModel>> settingsModels_;
    bool settingsLocked_ = false;
    MakeRootTaskDetailHost taskDetail_;
    MakeRootLegacyMigrationHost legacyMigration_;
    RootSupportRequestClient::MakeClient supportClients_;
    MakeAnnouncementsHost announcementsHosts_;
    MakeRootWorkspaceHost newWorkspace_;
    MakeRootWorkspaceHost workspaceSettings_;
    QPointer<RootWorkspaceFlows> workspaceFlows_;
};

}  // namespace quorla::app
