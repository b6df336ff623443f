// The removal of everything the device keeps for one user at sign-out or account deletion.
#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <QCoro/QCoroTask>

#include "AppLogic/Account/Deletion/AccountDeletionPorts.h"
#include "Domain/Core/Identifiers.h"
#include "Persistence/AccountDatabase/AccountDatabaseEnvironment.h"

namespace quorla::app_logic {
class AccountDataController;
class WorkspaceAccessArtifactCleanupPort;
}  // namespace quorla::app_logic

namespace quorla::app_composition {

// Main thread only, held by a shared_ptr (made by `create`); a running purge keeps it alive. The
// workspaces are resolved from the open account (or given at construction) before the purge
// closes it. A purge may run again after a failure and repeats every step.
class SettingsAccountDeletionPurge final
    : public app_logic::AccountDeletionLocalPurgePort,
      public std::enable_shared_from_this<SettingsAccountDeletionPurge> {
public:
    using Step = std::function<QCoro::Task<void>()>;

    struct Parts {
        std::shared_ptr<app_logic::AccountDataController> accountData;
        std::string userID;
        // None: the environment's default directory.
        std::optional<std::filesystem::path> directory;
        persistence::AccountDatabaseEnvironment environment;
        // Without it no workspace artifacts are cleaned.
        std::shared_ptr<app_logic::WorkspaceAccessArtifactCleanupPort> workspaceArtifacts;
        // Given (an empty list counts) means nothing is read from the account data.
        std::optional<std::vector<domain::WorkspaceId>> preparedWorkspaceIds;
        Step purgeUserConfig;
        Step purgeNotifications;
        Step purgeBackgroundImages;
    };

    [[nodiscard]] static std::shared_ptr<SettingsAccountDeletionPurge> create(Parts parts);

    [[nodiscard]] const std::string& userID() const { return parts_.userID; }
    [[nodiscard]] const std::shared_ptr<app_logic::AccountDataController>& accountData() const {
        return parts_.accountData;
    }
    [[nodiscard]] const std::optional<std::vector<domain::WorkspaceId>>& workspaceIds() const {
        return workspaceIds_;
    }

    // Closes the user's account data for the purge; its error is passed on.
    QCoro::Task<void> stopAccountData();

    // Unless the workspaces were given: reads them from the account data, which must be ready for
    // this user (`accountDataUnavailable` otherwise, `workspaceIds` unchanged).
    QCoro::Task<void> prepareForDeletion(runtime::CallContext context) override;

    // Removes the user configuration, the pending notifications and the background images (a
    // failure of each is remembered and the rest runs), then the workspace artifacts and the
    // account database with its siblings (a failure there is thrown at once and drops the
    // remembered one); last, the latest remembered failure is thrown.
    QCoro::Task<void> purge(runtime::CallContext context) override;

private:
    explicit SettingsAccountDeletionPurge(Parts parts);

    Parts parts_;
    bool usesPreparedWorkspaceIds_;
    std::optional<std::vector<domain::WorkspaceId>> workspaceIds_;
};

}  // namespace quorla::app_composition
