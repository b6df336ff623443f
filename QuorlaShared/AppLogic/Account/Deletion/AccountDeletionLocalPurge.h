// The removal of a user's local data at account deletion and sign-out: the data session, the
// artifacts of every workspace and the account database.
#pragma once

#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "AppLogic/Account/Deletion/AccountDeletionPorts.h"
#include "AppLogic/AccountData/AccountDataConnecting.h"
#include "AppLogic/Maintenance/WorkspaceArtifactCleanupLogic.h"
#include "AppLogic/Maintenance/WorkspaceArtifactCleanupPorts.h"
#include "Domain/Core/Identifiers.h"

namespace quorla::app_logic {

// Deletes a user's account database; implemented by the device storage.
class AccountDatabaseDeleting {
public:
    virtual ~AccountDatabaseDeleting() = default;

    [[nodiscard]] virtual QCoro::Task<void> deleteDatabase(domain::UserId userId,
                                                           runtime::CallContext context) = 0;
};

// What belongs to the user being removed. `databaseFileNames` are the database's name, then that
// name with "-wal", then with "-shm".
struct AccountDeletionPurgePlan {
    AccountDeletionPurgePlan(domain::UserId userId, std::vector<domain::WorkspaceId> workspaceIds);

    // The artifact location of each workspace from the account's namespace and one namespace per
    // workspace, in order; none when the counts differ or any location is none.
    [[nodiscard]] std::optional<std::vector<WorkspaceArtifactLocation>> workspaceArtifacts(
        std::string_view accountNamespace,
        const std::vector<std::string>& workspaceNamespaces) const;

    domain::UserId userId;
    std::vector<domain::WorkspaceId> workspaceIds;
    std::vector<std::string> databaseFileNames;

    bool operator==(const AccountDeletionPurgePlan&) const = default;
};

// The purge removed the database but not every workspace artifact.
class AccountDeletionLocalPurgeError final : public std::exception {
public:
    enum class Case { workspaceArtifactPurgeFailed };

    explicit AccountDeletionLocalPurgeError(Case value) : value(value) {}

    [[nodiscard]] const char* what() const noexcept override {
        return "workspaceArtifactPurgeFailed";
    }

    Case value;

    bool operator==(const AccountDeletionLocalPurgeError& other) const {
        return value == other.value;
    }
};

// Main thread only; the artifact cleanups run as concurrent child tasks.
class AccountDeletionLocalPurge final : public AccountDeletionLocalPurgePort {
public:
    AccountDeletionLocalPurge(
        std::shared_ptr<AccountDataConnecting> accountData,
        std::shared_ptr<AccountDatabaseDeleting> database,
        std::shared_ptr<WorkspaceAccessArtifactCleanupPort> workspaceArtifacts,
        domain::UserId userId, std::vector<domain::WorkspaceId> workspaceIds);

    // Disconnects the data session, cleans every workspace's artifacts at the same time, then
    // deletes the database. A thrown error of a cleanup cancels the others and fails the purge
    // before the database is deleted; cleanups that report failed operations still let it be
    // deleted, and then the purge fails with workspaceArtifactPurgeFailed.
    QCoro::Task<void> purge(runtime::CallContext context) override;

    [[nodiscard]] const AccountDeletionPurgePlan& plan() const { return plan_; }

private:
    std::shared_ptr<AccountDataConnecting> accountData_;
    std::shared_ptr<AccountDatabaseDeleting> database_;
    std::shared_ptr<WorkspaceAccessArtifactCleanupPort> workspaceArtifacts_;
    AccountDeletionPurgePlan plan_;
};

}  // namespace quorla::app_logic

template <>
struct std::hash<quorla::app_logic::AccountDeletionLocalPurgeError> {
    std::size_t operator()(const quorla::app_logic::AccountDeletionLocalPurgeError& error) const {
        return std::hash<quorla::app_logic::AccountDeletionLocalPurgeError::Case>{}(error.value);
    }
};
