// The notification settings of one workspace for the signed-in user's membership: a settings
// store over the membership's synchronised settings whose changes go to the server, the system's
// permission guidance, the desktop's notification settings, and an error notice per failed update.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include <QtQml/qqmlregistration.h>
#include <QCoro/QCoroTask>
#include <QMetaObject>
#include <QObject>
#include <QPointer>

#include "Domain/Workspace/Membership.h"
#include "Domain/Workspace/Workspace.h"
#include "UI/Workspace/WorkspaceNotificationSettingsActions.h"
#include "UI/Workspace/WorkspaceNotificationSettingsStoreBinding.h"

namespace quorla::app_composition {
class AccountDataStore;
class AccountLinkStore;
class NotificationStore;
class WorkspaceNotificationSettingsStore;
}  // namespace quorla::app_composition

namespace quorla::app_logic {
class TaskAppRPC;
}

namespace quorla::ui {
class DisplaySettingsStore;
class NoticeStore;
}  // namespace quorla::ui

namespace quorla::app {

struct RootWorkspaceNotificationSettingsInputs {
    app_composition::AccountDataStore* accountData = nullptr;
    // The signed-in user; the environment's store at the time (see setAccountLink).
    app_composition::AccountLinkStore* accountLink = nullptr;
    // The environment's notification store of the moment; none: the permission is never read.
    std::function<std::shared_ptr<app_composition::NotificationStore>()> notificationStore;
    // A server client for the user (none: whoever is signed in).
    std::function<std::shared_ptr<app_logic::TaskAppRPC>(const std::optional<std::string>&)>
        featureRPC;
    ui::NoticeStore* notices = nullptr;
    // Words the failure notice for the system's languages; none: the fallback.
    ui::DisplaySettingsStore* displaySettings = nullptr;
    // Opens the desktop's notification settings for the application.
    std::function<void()> openSettings;
    // A new operation identifier (a lower-case UUID).
    std::function<std::string()> operationID;
};

// Main thread only; the stores outlive it. While shown, a store is held for the signed-in user's
// membership in the workspace, made again whenever the user or the membership's presence changes
// and dropped without one; the synchronised settings reach the held store at each later change.
class RootWorkspaceNotificationSettingsHost final : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the workspace settings")
    // A store is held for a current workspace: the screen shows.
    Q_PROPERTY(bool shown READ shown NOTIFY storeChanged)
    Q_PROPERTY(quorla::ui::WorkspaceNotificationSettingsStoreBinding* binding READ binding NOTIFY
                   storeChanged)
    Q_PROPERTY(bool personal READ personal NOTIFY storeChanged)
    Q_PROPERTY(bool showsPermissionGuidance READ showsPermissionGuidance NOTIFY
                   showsPermissionGuidanceChanged)
    Q_PROPERTY(
        quorla::ui::WorkspaceNotificationSettingsActions actions READ actions NOTIFY storeChanged)

public:
    RootWorkspaceNotificationSettingsHost(RootWorkspaceNotificationSettingsInputs inputs,
                                          domain::WorkspaceId workspaceID,
                                          QObject* parent = nullptr);
    ~RootWorkspaceNotificationSettingsHost() override;

    // The environment replaced its account link store.
    void setAccountLink(app_composition::AccountLinkStore* accountLink);

    [[nodiscard]] bool shown() const;
    [[nodiscard]] ui::WorkspaceNotificationSettingsStoreBinding* binding() const {
        return binding_.get();
    }
    [[nodiscard]] app_composition::WorkspaceNotificationSettingsStore* store() const {
        return store_.get();
    }
    [[nodiscard]] bool personal() const;
    [[nodiscard]] bool showsPermissionGuidance() const { return showsPermissionGuidance_; }
    [[nodiscard]] ui::WorkspaceNotificationSettingsActions actions() const { return actions_; }

    // The view came on screen: the store is set up for the identity of now.
    Q_INVOKABLE void appeared();
    Q_INVOKABLE void disappeared();
    // Reads the system's permission; the guidance shows while it does not allow notifications. A
    // failed read changes nothing.
    QCoro::Task<void> refreshPermission();

Q_SIGNALS:
    void storeChanged();
    void showsPermissionGuidanceChanged();

private:
    [[nodiscard]] std::optional<std::string> signedInUID() const;
    [[nodiscard]] std::optional<domain::Workspace> currentWorkspace() const;
    [[nodiscard]] std::optional<domain::Membership> currentMembership() const;
    void follow();
    void setUp();
    void showUpdateFailure() const;

    RootWorkspaceNotificationSettingsInputs inputs_;
    domain::WorkspaceId workspaceID_;
    QMetaObject::Connection accountLinkConnection_;
    bool shown_ = false;
    // The identity the held store (or its absence) was set up for; none before a set-up.
    std::optional<std::optional<std::string>> preparedIdentity_;
    bool synchronizedRead_ = false;
    std::optional<domain::MembershipNotificationSettings> synchronized_;
    std::unique_ptr<ui::WorkspaceNotificationSettingsStoreBinding> binding_;
    std::unique_ptr<app_composition::WorkspaceNotificationSettingsStore> store_;
    ui::WorkspaceNotificationSettingsActions actions_;
    bool showsPermissionGuidance_ = false;
};

}  // namespace quorla::app
