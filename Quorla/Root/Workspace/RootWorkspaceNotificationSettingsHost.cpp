/*
 * Account data changes, account link changes and the view's appearance all lead into follow(),
 * which derives the membership anew from the two stores, passes changed synchronised settings to
 * the held store and has setUp() replace that store for another identity. The getters for the
 * workspace read live state at each call. A toggle travels from the actions through the binding to
 * the store, whose closure sends it to the server; a failure returns as a revision signal and
 * becomes a notice. The permission guidance runs beside this and needs neither membership nor
 * store.
 */
#include "Quorla/Root/Workspace/RootWorkspaceNotificationSettingsHost.h"

#include <string>
#include <utility>

#include "AppComposition/AccountData/AccountDataStore.h"
#include "AppComposition/AccountLinkStore.h"
#include "AppComposition/Notifications/NotificationStore.h"
#include "AppComposition/WorkspaceSharing/WorkspaceNotificationSettingsStore.h"
#include "AppComposition/WorkspaceSharing/WorkspaceSharingRPC.h"
#include "AppLogic/Notifications/NotificationPermissionStatus.h"
#include "AppLogic/RPCPolicy/TaskAppRPC.h"
#include "L10n/Catalogs/AppShell/AppShellCatalog.h"
#include "L10n/Catalogs/WorkspaceNotifications/WorkspaceNotificationsCatalog.h"
#include "LocalDBModel/Queries/LocalInitialTaskListState.h"
#include "Quorla/Root/RootNoticeLocale.h"
#include "UI/Identifiers/IOSOnlyIdentifiers.h"
#include "UI/Notices/NoticeStore.h"

namespace quorla::app {

namespace {

constexpr double kRootNotificationsNoticeMilliseconds = 4000;

}  // namespace

RootWorkspaceNotificationSettingsHost::RootWorkspaceNotificationSettingsHost(
    RootWorkspaceNotificationSettingsInputs inputs, domain::WorkspaceId workspaceID,
    QObject* parent)
    : QObject(parent), inputs_(std::move(inputs)), workspaceID_(std::move(workspaceID)) {
    if (inputs_.accountData != nullptr) {
        connect(inputs_.accountData, &app_composition::AccountDataStore::stateChanged, this,
                &RootWorkspaceNotificationSettingsHost::follow);
    }
    // Ends in follow(), which records the first synchronised settings. As shown_ is still false,
    // no store is made before appeared().
    setAccountLink(inputs_.accountLink);
}

RootWorkspaceNotificationSettingsHost::~RootWorkspaceNotificationSettingsHost() {
    // The binding reads the store: it goes first.
    binding_.reset();
}

void RootWorkspaceNotificationSettingsHost::setAccountLink(
    app_composition::AccountLinkStore* accountLink) {
    // Without this the replaced link would go on triggering follow(). On the constructor's call
    // the connection is still empty and disconnecting it does nothing.
    disconnect(accountLinkConnection_);
    inputs_.accountLink = accountLink;
    if (accountLink != nullptr) {
        accountLinkConnection_ =
            connect(accountLink, &app_composition::AccountLinkStore::userChanged, this,
                    &RootWorkspaceNotificationSettingsHost::follow);
    }
    // Runs for a null link too, so that a shown host drops its store when the user goes away.
    follow();
}

std::optional<std::string> RootWorkspaceNotificationSettingsHost::signedInUID() const {
    if (inputs_.accountLink == nullptr || !inputs_.accountLink->user()) {
        return std::nullopt;
    }
    return inputs_.accountLink->user()->uid;
}

std::optional<domain::Workspace> RootWorkspaceNotificationSettingsHost::currentWorkspace() const {
    const std::optional<std::string> uid = signedInUID();
    if (inputs_.accountData == nullptr || !uid) {
        return std::nullopt;
    }
    const auto* ready =
        std::get_if<local_db::LocalReadyTaskListState>(&inputs_.accountData->state().local.value);
    // The link and the local data change separately, so the data may still belong to another user
    // or another workspace; both ids must match before it counts.
    if (ready == nullptr || ready->workspace.id != workspaceID_ || ready->user.id.value != *uid) {
        return std::nullopt;
    }
    return ready->workspace;
}

std::optional<domain::Membership> RootWorkspaceNotificationSettingsHost::currentMembership() const {
    const std::optional<domain::Workspace> workspace = currentWorkspace();
    if (!workspace) {
        return std::nullopt;
    }
    // currentWorkspace() returns a value only with a signed-in user, so the dereference holds.
    const std::string uid = *signedInUID();
    for (const domain::Membership& membership : workspace->memberships) {
        if (membership.userId.value == uid) {
            return membership;
        }
    }
    return std::nullopt;
}

// Both halves are needed: the workspace can be current before appeared() has made a store, and a
// store can remain after the workspace is gone while the view is off screen.
bool RootWorkspaceNotificationSettingsHost::shown() const {
    return store_ != nullptr && currentWorkspace().has_value();
}

bool RootWorkspaceNotificationSettingsHost::personal() const {
    const std::optional<domain::Workspace> workspace = currentWorkspace();
    return workspace && workspace->kind == domain::WorkspaceKind::personal;
}

void RootWorkspaceNotificationSettingsHost::appeared() {
    shown_ = true;
    // Forgetting the identity makes follow() build a new store from the membership's present
    // settings, even when the same user comes back to the view.
    preparedIdentity_.reset();
    follow();
}

void RootWorkspaceNotificationSettingsHost::disappeared() {
    // The store stays: follow() still passes settings to it, but no longer replaces it for another
    // identity.
    shown_ = false;
}

void RootWorkspaceNotificationSettingsHost::follow() {
    const std::optional<domain::Membership> membership = currentMembership();
    std::optional<domain::MembershipNotificationSettings> settings;
    if (membership) {
        settings = membership->notificationSettings;
    }
    // A change after the first value reaches the held store; none is never forwarded.
    if (!synchronizedRead_) {
        synchronizedRead_ = true;
        synchronized_ = settings;
    } else if (synchronized_ != settings) {
        // An absence is recorded as well, so settings that go from A to none and back to A count
        // as changed, and the second A reaches the store.
        synchronized_ = settings;
        if (settings && store_ != nullptr) {
            store_->receive(*settings);
        }
    }
    // A signed-in user without a membership here has no identity, the same as nobody signed in.
    const std::optional<std::string> identity =
        membership ? signedInUID() : std::optional<std::string>();
    if (shown_ && preparedIdentity_ != identity) {
        preparedIdentity_ = identity;
        setUp();
    }
    // Sent even when the store was kept, because shown and personal also depend on the account
    // data.
    Q_EMIT storeChanged();
}

void RootWorkspaceNotificationSettingsHost::setUp() {
    binding_.reset();
    store_.reset();
    // Everything is dropped before the membership is looked up, so the early return below leaves
    // the host without a store, a binding or working actions.
    actions_ = {};
    const std::optional<domain::Membership> membership = currentMembership();
    if (!membership) {
        return;
    }
    const std::shared_ptr<app_logic::TaskAppRPC> rpc =
        inputs_.featureRPC ? inputs_.featureRPC(signedInUID()) : nullptr;
    const auto sharing = std::make_shared<app_composition::WorkspaceSharingRPC>(rpc);
    store_ = std::make_unique<app_composition::WorkspaceNotificationSettingsStore>(
        membership->notificationSettings,
        [makeID = inputs_.operationID] {
            return sync::LocalOperationId{makeID ? makeID() : std::string()};
        },
        [sharing, workspaceID = workspaceID_](
            app_logic::WorkspaceNotificationSetting setting, bool value,
            sync::LocalOperationId operationID) -> QCoro::Task<void> {
            // Named, not a temporary of the awaited call: g++ 12 destroys such a temporary twice.
            domain::WorkspaceId workspace = workspaceID;
            QCoro::Task<void> update = sharing->updateMembershipNotificationSettings(
                std::move(workspace), std::move(operationID), std::move(setting), value);
            co_await std::move(update);
        });
    // The connection ends with the store, so one that has been replaced raises no more notices.
    connect(store_.get(),
            &app_composition::WorkspaceNotificationSettingsStore::failureRevisionChanged, this,
            &RootWorkspaceNotificationSettingsHost::showUpdateFailure);
    binding_ = std::make_unique<ui::WorkspaceNotificationSettingsStoreBinding>(*store_);
    const QPointer<RootWorkspaceNotificationSettingsHost> self(this);
    // actions() hands out copies that can outlive this set-up. Once the binding is replaced, an
    // older copy's change does nothing and cannot reach the new store.
    const QPointer<ui::WorkspaceNotificationSettingsStoreBinding> binding(binding_.get());
    actions_ = ui::WorkspaceNotificationSettingsActions(
        [binding](app_logic::WorkspaceNotificationKind kind, bool value) {
            if (binding) {
                binding->change(kind, value);
            }
        },
        [open = inputs_.openSettings] {
            if (open) {
                open();
            }
        },
        [self]() -> QCoro::Task<void> {
            if (self) {
                co_await self->refreshPermission();
            }
        });
}

QCoro::Task<void> RootWorkspaceNotificationSettingsHost::refreshPermission() {
    const std::shared_ptr<app_composition::NotificationStore> notifications =
        inputs_.notificationStore ? inputs_.notificationStore() : nullptr;
    if (notifications == nullptr) {
        co_return;
    }
    // The host can be destroyed while the read is suspended, so members are touched again only
    // after this pointer is checked. The shared pointer above keeps the notification store alive
    // meanwhile.
    const QPointer<RootWorkspaceNotificationSettingsHost> self(this);
    app_logic::NotificationPermissionStatus status{};
    try {
        status = co_await notifications->refreshPermissionStatus();
    } catch (...) {
        co_return;
    }
    if (!self) {
        co_return;
    }
    const bool guidance = !app_logic::allowsNotifications(status);
    // Two reads in a row that both refuse notifications emit once: the first turns the flag to
    // true, the second finds it equal.
    if (guidance != showsPermissionGuidance_) {
        showsPermissionGuidance_ = guidance;
        Q_EMIT showsPermissionGuidanceChanged();
    }
}

void RootWorkspaceNotificationSettingsHost::showUpdateFailure() const {
    // Without a notice store the failure is not shown by this host.
    if (inputs_.notices == nullptr) {
        return;
    }
    inputs_.notices->show(
        l10n::WorkspaceNotifications::updateError(rootNoticeLocale(inputs_.displaySettings)),
        l10n::AppShell::Support::dismissLabel(rootNoticeLocale(inputs_.displaySettings)),
        ui::NoticeTone::error, kRootNotificationsNoticeMilliseconds,
        std::string(ui::IOSOnlyIdentifiers::workspaceNotificationsFailed));
}

}  // namespace quorla::app
