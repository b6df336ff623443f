// Keeps exactly one user-configuration store for the signed-in user: built with its own transport
// and keychain-backed pending change whenever the user or the account's local configuration source
// changes, fed from the local mirror of the user's configuration document, published in the
// environment, and tied to the display settings in both directions.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include <QCoro/QCoroTask>
#include <QMetaObject>
#include <QObject>
#include <QPointer>

#include "Quorla/RootView/RootKeyedTask.h"
#include "Runtime/Cancellation.h"

namespace quorla::app_composition {
class AccountLinkStore;
class SupportRequestDiagnosticsSource;
class UserConfigLocalSource;
class UserConfigStore;
}  // namespace quorla::app_composition

namespace quorla::ui {
class DisplaySettingsStore;
class DisplaySettingsWorkspaceFollower;
}  // namespace quorla::ui

namespace quorla::app {

class AppEnvironment;

// Main thread only; made once for the window's life, over an environment that outlives it. The
// store key is the signed-in user's identifier ("" for nobody), ":", and the local source's
// identity in upper case; while shown, every new key cancels the running lifecycle and starts
// another, which stops the previous store for purge before anything else.
class RootUserConfigHost final : public QObject {
    Q_OBJECT

public:
    using PurgeUserConfiguration = std::function<QCoro::Task<void>(std::string userID)>;

    struct Inputs {
        // None: no display settings are synchronised or followed.
        ui::DisplaySettingsStore* displaySettings = nullptr;
        // None: the process's shared source and diagnostics.
        app_composition::UserConfigLocalSource* localSource = nullptr;
        app_composition::SupportRequestDiagnosticsSource* diagnostics = nullptr;
        // The erasure of a user who signed out; none: purgeUserConfiguration over the environment.
        PurgeUserConfiguration purge{};
    };

    RootUserConfigHost(AppEnvironment& environment, Inputs inputs, QObject* parent = nullptr);
    ~RootUserConfigHost() override;

    // The window's content appeared in `active` state: the lifecycle starts for the current key.
    // The state is the phase handler's first value, which it does not act on.
    void appeared(bool active);
    // Cancels the lifecycle; its store is stopped.
    void disappeared();
    // Each change to active retries the store's pending change once, when there is a store.
    void applicationStateChanged(bool active);

    // The store this host published last; none after a run that publishes none.
    [[nodiscard]] app_composition::UserConfigStore* store() const { return store_.get(); }
    [[nodiscard]] std::string storeKey() const;

private:
    static QCoro::Task<void> runLifecycle(QPointer<RootUserConfigHost> self, std::string key,
                                          runtime::CancellationToken token);
    void followAccountLink();
    void accountUserChanged();
    void followKey();
    [[nodiscard]] std::optional<std::string> signedInUserID() const;
    [[nodiscard]] std::shared_ptr<app_composition::UserConfigStore> makeStore(
        const std::string& userID) const;
    void connectDisplay(const std::shared_ptr<app_composition::UserConfigStore>& store);

    AppEnvironment& environment_;
    QPointer<ui::DisplaySettingsStore> display_;
    app_composition::UserConfigLocalSource& localSource_;
    app_composition::SupportRequestDiagnosticsSource& diagnostics_;
    PurgeUserConfiguration purge_;
    std::unique_ptr<ui::DisplaySettingsWorkspaceFollower> follower_;
    QPointer<app_composition::AccountLinkStore> accountLink_;
    QMetaObject::Connection accountUserConnection_;
    bool shown_ = false;
    std::optional<bool> active_;
    // The user the sign-out handler saw last; unset before the first appearance.
    std::optional<std::optional<std::string>> followedUser_;
    std::shared_ptr<app_composition::UserConfigStore> store_;
    // The store of the process-wide registration, kept alive while it is registered.
    std::shared_ptr<app_composition::UserConfigStore> registered_;
    RootKeyedTask<std::string> lifecycle_;
};

}  // namespace quorla::app
