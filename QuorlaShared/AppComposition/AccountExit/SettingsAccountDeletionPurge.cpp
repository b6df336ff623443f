/*
 * Erases one user's local data in a fixed order: resolve the workspace ids, run three independent
 * cleanup steps, close the account data, delete the database files. The ids come first because
 * they are read from the account data that is closed later. With a workspace artifact port,
 * closing and deleting go through `AccountDeletionLocalPurge`, which is handed the two small
 * adapters of the anonymous namespace; without one, `purge` does both itself. Errors of the
 * cleanup steps are held until the end, while errors of the later part leave at once.
 */
#include "AppComposition/AccountExit/SettingsAccountDeletionPurge.h"

#include <exception>
#include <utility>
#include <variant>

#include "AppComposition/AccountExit/SettingsAccountDeletionPurgeError.h"
#include "AppLogic/Account/Deletion/AccountDeletionLocalPurge.h"
#include "AppLogic/AccountData/AccountDataController.h"
#include "Persistence/AccountDatabase/AccountDatabase.h"
#include "Runtime/Offload.h"

namespace quorla::app_composition {
namespace {

// The database files are removed on a worker thread: unlinking may block on a slow disk.
QCoro::Task<void> deleteAccountFiles(std::string userID,
                                     std::optional<std::filesystem::path> directory,
                                     persistence::AccountDatabaseEnvironment environment) {
    // The closure owns its values, so the worker reads no member of an object that belongs to the
    // main thread.
    auto work = [userID = std::move(userID), directory = std::move(directory),
                 environment = std::move(environment)] {
        persistence::AccountDatabase::deleteFiles(userID, directory, environment);
    };
    co_await runtime::offload(std::move(work));
}

// The data session of the purge: connecting is the controller's, disconnecting is for the purge.
class SettingsAccountDataPurge final : public app_logic::AccountDataConnecting {
public:
    SettingsAccountDataPurge(std::shared_ptr<app_logic::AccountDataController> accountData,
                             std::string userID)
        : accountData_(std::move(accountData)), userID_(std::move(userID)) {}

    QCoro::Task<void> connect(std::string userID, bool waitForInitialSync) override {
        return accountData_->connect(std::move(userID), waitForInitialSync);
    }
    QCoro::Task<void> disconnect() override { return accountData_->disconnectForPurge(userID_); }

private:
    std::shared_ptr<app_logic::AccountDataController> accountData_;
    // Kept because `disconnect()` is given no user, while the controller's disconnect for a purge
    // needs one.
    std::string userID_;
};

class SettingsAccountDatabaseDeletion final : public app_logic::AccountDatabaseDeleting {
public:
    SettingsAccountDatabaseDeletion(std::optional<std::filesystem::path> directory,
                                    persistence::AccountDatabaseEnvironment environment)
        : directory_(std::move(directory)), environment_(std::move(environment)) {}

    // The call context is ignored, so nothing it carries reaches the deletion. The directory and
    // environment are copied into the task, which therefore does not depend on this object.
    QCoro::Task<void> deleteDatabase(domain::UserId userId, runtime::CallContext) override {
        return deleteAccountFiles(std::move(userId.value), directory_, environment_);
    }

private:
    std::optional<std::filesystem::path> directory_;
    persistence::AccountDatabaseEnvironment environment_;
};

// Runs a step whose failure does not stop the purge; the failure replaces the remembered one.
QCoro::Task<void> runRemembering(const SettingsAccountDeletionPurge::Step& step,
                                 std::exception_ptr& remembered) {
    // The call stands inside the try as well as the await, so a step that throws before it returns
    // a task is remembered too, as is an empty `Step`.
    try {
        auto running = step();
        co_await std::move(running);
    } catch (...) {
        remembered = std::current_exception();
    }
}

}  // namespace

std::shared_ptr<SettingsAccountDeletionPurge> SettingsAccountDeletionPurge::create(Parts parts) {
    return std::shared_ptr<SettingsAccountDeletionPurge>(
        new SettingsAccountDeletionPurge(std::move(parts)));
}

// The later members read `parts_`, not the moved-from parameter, which relies on `parts_` being
// declared first.
SettingsAccountDeletionPurge::SettingsAccountDeletionPurge(Parts parts)
    : parts_(std::move(parts)),
      usesPreparedWorkspaceIds_(parts_.preparedWorkspaceIds.has_value()),
      workspaceIds_(parts_.preparedWorkspaceIds) {}

QCoro::Task<void> SettingsAccountDeletionPurge::stopAccountData() {
    // Held in the coroutine frame so that the object survives the suspension; `shared_from_this`
    // needs an owning shared_ptr, which `create` provides.
    const auto self = shared_from_this();
    auto stopping = parts_.accountData->disconnectForPurge(parts_.userID);
    co_await std::move(stopping);
}

QCoro::Task<void> SettingsAccountDeletionPurge::prepareForDeletion(runtime::CallContext) {
    const auto self = shared_from_this();
    // The flag decides, not `workspaceIds_`: ids read by an earlier preparation are read afresh,
    // while given ones are never replaced.
    if (usesPreparedWorkspaceIds_) {
        co_return;
    }
    const auto* ready =
        std::get_if<local_db::LocalReadyTaskListState>(&parts_.accountData->state().local.value);
    if (ready == nullptr || ready->user.id.value != parts_.userID) {
        throw SettingsAccountDeletionPurgeError::accountDataUnavailable();
    }
    auto reading = parts_.accountData->workspaceIdsForPurge(parts_.userID);
    workspaceIds_ = co_await std::move(reading);
}

QCoro::Task<void> SettingsAccountDeletionPurge::purge(runtime::CallContext context) {
    const auto self = shared_from_this();
    // This has to precede every removal, since a failure here must leave the data untouched. Ids
    // resolved before a failed purge are still held when it is repeated, so the account data,
    // perhaps closed by then, is not read again.
    if (!workspaceIds_) {
        auto preparing = prepareForDeletion(context);
        co_await std::move(preparing);
        if (!workspaceIds_) {
            throw SettingsAccountDeletionPurgeError::accountDataUnavailable();
        }
    }
    // Null means no failure so far. If the configuration step fails with A and the images step
    // with C, C replaces A and is thrown at the end; if the database deletion then fails with D, D
    // leaves at once and C is lost.
    std::exception_ptr remembered;
    co_await runRemembering(parts_.purgeUserConfig, remembered);
    co_await runRemembering(parts_.purgeNotifications, remembered);
    co_await runRemembering(parts_.purgeBackgroundImages, remembered);

    if (parts_.workspaceArtifacts) {
        // Lives in this coroutine's frame, so it outlasts the purge task awaited below.
        app_logic::AccountDeletionLocalPurge local(
            std::make_shared<SettingsAccountDataPurge>(parts_.accountData, parts_.userID),
            std::make_shared<SettingsAccountDatabaseDeletion>(parts_.directory, parts_.environment),
            parts_.workspaceArtifacts, domain::UserId{parts_.userID}, *workspaceIds_);
        auto purging = local.purge(context);
        co_await std::move(purging);
    } else {
        // The account data is closed before its files are deleted; if closing throws, the files
        // stay.
        auto stopping = parts_.accountData->disconnectForPurge(parts_.userID);
        co_await std::move(stopping);
        auto deleting = deleteAccountFiles(parts_.userID, parts_.directory, parts_.environment);
        co_await std::move(deleting);
    }
    if (remembered) {
        std::rethrow_exception(remembered);
    }
}

}  // namespace quorla::app_composition
