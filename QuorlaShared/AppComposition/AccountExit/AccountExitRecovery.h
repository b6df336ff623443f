// The one runner of account exits in the application: the guarded local purge, the final
// authentication steps, and the resumption of an exit an earlier run left unfinished.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include <QCoro/QCoroTask>

#include "AppComposition/AccountExit/AccountExitKind.h"
#include "AppComposition/AccountExit/AccountExitProgressStore.h"
#include "Runtime/TaskHandle.h"

namespace quorla::app_logic {
class AccountDeletionLocalPurgePort;
}  // namespace quorla::app_logic

namespace quorla::app_composition {

class SettingsAccountDeletionPurge;

// Main thread only, held by a shared_ptr (made by `create`); its coroutines keep it alive. The
// exit record is written before any data is removed, its flags are cleared one by one as steps
// finish, and it is read afresh at every step, so an exit interrupted between two steps is
// finished by `resume()` at the next run. While an exit runs (`activeExit`), a second one and
// `resume()` fail with "STOPPED". A record that does not decode fails every operation with the
// decoder's error and stays stored.
class AccountExitRecovery : public std::enable_shared_from_this<AccountExitRecovery> {
public:
    struct Closures {
        std::function<std::optional<std::string>()> currentUserID;
        // May throw.
        std::function<void()> signOutAuthentication;
        std::function<void()> persistIncompleteOnboarding;
        std::function<void()> resetOnboarding;
        std::function<void(const std::string&)> releaseAccount;
        std::function<void()> reloadWidgetTimelines;
    };
    // Builds the local purge of a recorded exit; may throw.
    using MakeLocalPurge =
        std::function<std::shared_ptr<SettingsAccountDeletionPurge>(const AccountExitProgress&)>;

    [[nodiscard]] static std::shared_ptr<AccountExitRecovery> create(
        AccountExitProgressStore progress, Closures closures);

    AccountExitRecovery(const AccountExitRecovery&) = delete;
    AccountExitRecovery& operator=(const AccountExitRecovery&) = delete;

    [[nodiscard]] bool activeExit() const { return activeExit_; }
    [[nodiscard]] const std::optional<std::string>& lastCompletedUserID() const {
        return lastCompletedUserID_;
    }

    // Replaces an earlier builder.
    void configureLocalPurge(MakeLocalPurge makeLocal);

    // The local-purge port of one exit: its preparation is `local`'s, its purge the guarded
    // local purge of this recovery.
    [[nodiscard]] std::shared_ptr<app_logic::AccountDeletionLocalPurgePort> localPurge(
        AccountExitKind kind, std::string userID,
        std::shared_ptr<SettingsAccountDeletionPurge> local);

    // Finishes an exit recorded by an earlier run; returns at once without a record. Callers
    // while one runs join it.
    QCoro::Task<void> resume();

    // The exit's final step: onboarding stored as incomplete, the authentication service signed
    // out (only while the exiting user is signed in), onboarding reset after a sign-out, the
    // account released and the record removed once nothing is pending. Without a record it
    // succeeds only after this recovery completed an exit.
    void finishAuthentication();

    // The purge behind `localPurge`: waits for a running resumption, refuses a second exit, and
    // runs the recorded local purge.
    QCoro::Task<void> guardedLocalPurge(AccountExitKind kind, std::string userID,
                                        std::shared_ptr<SettingsAccountDeletionPurge> local);

private:
    AccountExitRecovery(AccountExitProgressStore progress, Closures closures);

    QCoro::Task<void> recordedLocalPurge(AccountExitKind kind, std::string userID,
                                         std::shared_ptr<SettingsAccountDeletionPurge> local);
    QCoro::Task<void> resumption();
    // The record, which must still exist (`accountDataUnavailable` otherwise).
    [[nodiscard]] AccountExitProgress readExisting() const;

    AccountExitProgressStore progress_;
    Closures closures_;
    MakeLocalPurge makeLocal_;
    bool activeExit_ = false;
    std::optional<std::string> lastCompletedUserID_;
    std::optional<runtime::TaskHandle<void>> resumption_;
};

}  // namespace quorla::app_composition
