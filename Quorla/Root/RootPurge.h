// How an account leaves this device: the local purge of one user (at sign-out, account deletion
// or when an interrupted exit is finished later) and the erasure of a user's configuration.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <QCoro/QCoroTask>
#include <QPointer>

#include "Domain/Core/Identifiers.h"
#include "Persistence/AccountDatabase/AccountDatabaseEnvironment.h"

namespace quorla::app_composition {
struct AccountExitProgress;
class SettingsAccountDeletionPurge;
class UserConfigLocalSource;
class UserConfigStore;
class WorkspaceBackgroundImageStore;
}  // namespace quorla::app_composition

namespace quorla::app_logic {
class AccountDataController;
class AccountDeletionLocalPurgePort;
class SecureStore;
}  // namespace quorla::app_logic

namespace quorla::app {

class AppEnvironment;

// The user-configuration store published for the signed-in user. Process-wide, main thread only;
// written only by the root's user-configuration host each time it publishes one, never cleared.
struct ActiveUserConfig {
    std::string userID;
    QPointer<app_composition::UserConfigStore> store;

    [[nodiscard]] static const std::optional<ActiveUserConfig>& current();
    static void set(std::optional<ActiveUserConfig> active);
};

// What the purge is built over, taken from the environment.
struct RootPurgeInputs {
    std::shared_ptr<app_logic::AccountDataController> accountData;
    persistence::AccountDatabaseEnvironment databases;
    // The bundle's keychain store; none when it could not be created.
    std::shared_ptr<app_logic::SecureStore> keychain;
    std::shared_ptr<app_composition::WorkspaceBackgroundImageStore> workspaceBackgrounds;
    // Where the stored configuration rows are erased; none: the process's shared source.
    app_composition::UserConfigLocalSource* userConfigRows = nullptr;
};

[[nodiscard]] RootPurgeInputs rootPurgeInputs(const AppEnvironment& environment);

// The user's pending change, through the active store when it is the user's, else through the
// keychain; then the user's stored configuration rows. The first error is thrown, and after an
// error in the first step the rows stay.
QCoro::Task<void> purgeUserConfiguration(RootPurgeInputs inputs, std::string userID);

// The local purge of `userID`: the workspace-artifact cleanup the attachment runtime installed,
// else one over the keychain and the cache scopes (throws when there is no keychain store); the
// steps erase the user configuration, the pending notifications (the desktop's notifications keep
// no queue of scheduled ones, so nothing) and the background images. Builds nothing else and
// purges nothing.
[[nodiscard]] std::shared_ptr<app_composition::SettingsAccountDeletionPurge> makeAccountLocalPurge(
    const RootPurgeInputs& inputs, std::string userID,
    std::optional<std::vector<domain::WorkspaceId>> preparedWorkspaceIds);

// The exit recovery's purge of a recorded exit: the record's user with its workspaces as recorded
// (an empty list stays one, so nothing is read from the account data). Throws once the
// environment is gone.
using RootExitRecoveryPurge =
    std::function<std::shared_ptr<app_composition::SettingsAccountDeletionPurge>(
        const app_composition::AccountExitProgress&)>;
[[nodiscard]] RootExitRecoveryPurge rootExitRecoveryPurge(
    std::weak_ptr<AppEnvironment> environment);

// The sign-out's purge of one user, guarded by the environment's exit recovery: the workspaces are
// read from the account data when the sign-out prepares. Throws once the environment is gone.
using RootSignOutPurge =
    std::function<std::shared_ptr<app_logic::AccountDeletionLocalPurgePort>(const std::string&)>;
[[nodiscard]] RootSignOutPurge rootSignOutPurge(std::weak_ptr<AppEnvironment> environment);
// The same for an account deletion, installed in the environment's deletion sessions.
[[nodiscard]] RootSignOutPurge rootAccountDeletionPurge(std::weak_ptr<AppEnvironment> environment);

}  // namespace quorla::app
