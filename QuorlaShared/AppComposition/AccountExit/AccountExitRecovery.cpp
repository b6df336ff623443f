/*
 * Runs an account exit as a series of recorded steps, so that an interrupted one can be taken up
 * again from the stored record. An exit controller comes in through the purge port, which leads to
 * `guardedLocalPurge` and `recordedLocalPurge`, and ends with a separate call of
 * `finishAuthentication`; `resume` goes through the same steps in one run. `activeExit_` keeps the
 * two from overlapping, and `lastCompletedUserID_` remembers an exit whose record is already
 * cleared. A step's flag is cleared only after the step has run, so an interruption can repeat a
 * step but not skip it.
 */
#include "AppComposition/AccountExit/AccountExitRecovery.h"

#include <exception>
#include <utility>
#include <vector>

#include "AppComposition/AccountExit/SettingsAccountDeletionPurge.h"
#include "AppComposition/AccountExit/SettingsAccountDeletionPurgeError.h"
#include "AppLogic/InitialSync/InitialSyncErrors.h"

namespace quorla::app_composition {
namespace {

app_logic::InitialAccountSyncError exitAlreadyRunning() {
    return {.reason = app_logic::InitialAccountSyncError::Reason::stopped};
}

// Clears the flag on every way out of the scope it guards.
struct ActiveExitEnd {
    bool& activeExit;
    ~ActiveExitEnd() { activeExit = false; }
};

// The local-purge port the exit controllers are given: the record is written and the purge
// guarded by the recovery.
class DurableAccountExitPurge final : public app_logic::AccountDeletionLocalPurgePort {
public:
    DurableAccountExitPurge(std::shared_ptr<AccountExitRecovery> recovery, AccountExitKind kind,
                            std::string userID, std::shared_ptr<SettingsAccountDeletionPurge> local)
        : recovery_(std::move(recovery)),
          kind_(kind),
          userID_(std::move(userID)),
          local_(std::move(local)) {}

    QCoro::Task<void> prepareForDeletion(runtime::CallContext context) override {
        return local_->prepareForDeletion(std::move(context));
    }

    // The caller's context is dropped here and `recordedLocalPurge` passes an empty one to the
    // actual purge.
    QCoro::Task<void> purge(runtime::CallContext) override {
        return recovery_->guardedLocalPurge(kind_, userID_, local_);
    }

private:
    std::shared_ptr<AccountExitRecovery> recovery_;
    AccountExitKind kind_;
    std::string userID_;
    std::shared_ptr<SettingsAccountDeletionPurge> local_;
};

}  // namespace

// The purge port and the coroutines call `shared_from_this()`, which works only on an object
// already held by a shared pointer.
std::shared_ptr<AccountExitRecovery> AccountExitRecovery::create(AccountExitProgressStore progress,
                                                                 Closures closures) {
    return std::shared_ptr<AccountExitRecovery>(
        new AccountExitRecovery(std::move(progress), std::move(closures)));
}

AccountExitRecovery::AccountExitRecovery(AccountExitProgressStore progress, Closures closures)
    : progress_(std::move(progress)), closures_(std::move(closures)) {}

void AccountExitRecovery::configureLocalPurge(MakeLocalPurge makeLocal) {
    makeLocal_ = std::move(makeLocal);
}

std::shared_ptr<app_logic::AccountDeletionLocalPurgePort> AccountExitRecovery::localPurge(
    AccountExitKind kind, std::string userID, std::shared_ptr<SettingsAccountDeletionPurge> local) {
    return std::make_shared<DurableAccountExitPurge>(shared_from_this(), kind, std::move(userID),
                                                     std::move(local));
}

QCoro::Task<void> AccountExitRecovery::guardedLocalPurge(
    AccountExitKind kind, std::string userID, std::shared_ptr<SettingsAccountDeletionPurge> local) {
    const auto self = shared_from_this();
    if (resumption_) {
        // The handle is copied because the resumption resets the member before its task ends. If
        // the resumption fails, its error ends this purge too.
        const auto running = *resumption_;
        co_await running.value();
        // The `finishAuthentication` call that follows accepts the same evidence, no record but a
        // completed user, and returns without doing anything.
        if (lastCompletedUserID_ == userID && !progress_.read()) {
            // The resumption has just completed this very exit.
            co_return;
        }
    }
    if (activeExit_) {
        throw exitAlreadyRunning();
    }
    activeExit_ = true;
    // Forgetting the earlier exit keeps `finishAuthentication` from taking it for the completion
    // of this one when no record was written.
    lastCompletedUserID_.reset();
    // The flag stays set on success and failure alike, until the exit's final step.
    auto purging = recordedLocalPurge(kind, std::move(userID), std::move(local));
    co_await std::move(purging);
}

QCoro::Task<void> AccountExitRecovery::recordedLocalPurge(
    AccountExitKind kind, std::string userID, std::shared_ptr<SettingsAccountDeletionPurge> local) {
    const auto self = shared_from_this();
    if (!progress_.read()) {
        const auto& workspaceIds = local->workspaceIds();
        if (!workspaceIds) {
            // Thrown before anything is recorded or stopped, so an exit with an unknown workspace
            // list leaves no trace in the store.
            throw SettingsAccountDeletionPurgeError::accountDataUnavailable();
        }
        std::vector<std::string> ids;
        for (const auto& id : *workspaceIds) {
            ids.push_back(id.value);
        }
        // The record is written before anything is stopped or deleted, so that a crash from here
        // on leaves `resume` something to find.
        progress_.write(AccountExitProgress::starting(kind, userID, std::move(ids)));
    }
    // An existing record is kept; one of another exit is never touched by this one.
    const auto record = progress_.read();
    // With a sign-out of "a" on record, a purge for "b" is refused, and so is an account deletion
    // of "a".
    if (!record || record->userID != userID || record->kind != kind) {
        throw SettingsAccountDeletionPurgeError::accountDataUnavailable();
    }
    // Account data is stopped even if the purge is already recorded as done, and always before
    // data is deleted.
    auto stopping = local->stopAccountData();
    co_await std::move(stopping);
    if (!record->localPurgePending) {
        co_return;
    }
    auto purging = local->purge({});
    co_await std::move(purging);
    // The record is read again after the waits, so that only this one flag changes in whatever is
    // stored now.
    auto purged = readExisting();
    purged.localPurgePending = false;
    progress_.write(purged);
}

QCoro::Task<void> AccountExitRecovery::resume() {
    const auto self = shared_from_this();
    // Concurrent callers share one run: the first starts it and the others wait for the same
    // handle.
    if (!resumption_) {
        if (activeExit_) {
            throw exitAlreadyRunning();
        }
        resumption_ = runtime::spawn([self]() -> QCoro::Task<void> {
            std::exception_ptr error;
            try {
                auto resuming = self->resumption();
                co_await std::move(resuming);
            } catch (...) {
                error = std::current_exception();
            }
            // The member is cleared on failure as well, so that a later call can start over; the
            // error is held back until then and thrown again.
            self->resumption_.reset();
            if (error) {
                std::rethrow_exception(error);
            }
        });
    }
    const auto running = *resumption_;
    co_await running.value();
}

QCoro::Task<void> AccountExitRecovery::resumption() {
    std::optional<AccountExitProgress> record;
    try {
        record = progress_.read();
    } catch (...) {
        // The guard that clears the flag is not yet in place, so both early ways out clear it by
        // hand.
        activeExit_ = false;
        throw;
    }
    if (!record) {
        activeExit_ = false;
        co_return;
    }
    activeExit_ = true;
    lastCompletedUserID_.reset();
    const ActiveExitEnd end{activeExit_};
    // Onboarding is reset early only if the leaving user is no longer signed in. With the sign-out
    // of "a" pending and "a" still current, the reset waits for `finishAuthentication`; with
    // nobody current it happens now.
    if (record->kind == AccountExitKind::signOut &&
        !(record->authenticationPending && closures_.currentUserID() == record->userID)) {
        closures_.resetOnboarding();
    }
    if (record->localPurgePending) {
        // The record stays stored and the guard frees the flag, so resuming can succeed once a
        // factory has been configured.
        if (!makeLocal_) {
            throw SettingsAccountDeletionPurgeError::accountDataUnavailable();
        }
        auto local = makeLocal_(*record);
        auto purging = recordedLocalPurge(record->kind, record->userID, std::move(local));
        co_await std::move(purging);
    }
    finishAuthentication();
}

void AccountExitRecovery::finishAuthentication() {
    // Ends the exit begun in `guardedLocalPurge`, even if a step below throws; the steps not yet
    // done then stay pending in the record.
    const ActiveExitEnd end{activeExit_};
    const auto record = progress_.read();
    if (!record) {
        // A missing record is accepted only if an exit has completed since the last one began, as
        // when a resumption finished it before the controller reached this step.
        if (lastCompletedUserID_) {
            return;
        }
        throw SettingsAccountDeletionPurgeError::accountDataUnavailable();
    }
    if (record->onboardingPending) {
        closures_.persistIncompleteOnboarding();
        auto stored = readExisting();
        stored.onboardingPending = false;
        progress_.write(stored);
    }
    if (record->authenticationPending) {
        // Another user, or nobody, signed in: the service is left alone.
        if (closures_.currentUserID() == record->userID) {
            closures_.signOutAuthentication();
        }
        // `record` is the copy from the start and may still say that onboarding is pending;
        // writing it back would undo the flag cleared above.
        auto stored = readExisting();
        stored.authenticationPending = false;
        progress_.write(stored);
    }
    // No flag records this reset, so it is repeated whenever a stored sign-out passes through
    // here.
    if (record->kind == AccountExitKind::signOut) {
        closures_.resetOnboarding();
    }
    // Widgets are reloaded only when both the local data and the sign-in are dealt with, so that
    // they do not redraw from an account half removed.
    if (const auto current = progress_.read();
        current && !current->localPurgePending && !current->authenticationPending) {
        closures_.reloadWidgetTimelines();
    }
    // For a sign-out, the purge, authentication and onboarding flags go from true, true, true to
    // false, true, true after the purge, then false, true, false and finally all false. If the
    // purge is still pending, the record stays for a later resumption.
    if (const auto current = progress_.read(); current && current->isComplete()) {
        closures_.releaseAccount(current->userID);
        lastCompletedUserID_ = current->userID;
        // Cleared last, so that an exception from `releaseAccount` leaves the record in place and
        // the release can be tried again.
        progress_.clear();
    }
}

// Used where a step updates the record: one that has vanished midway is an error, not a reason to
// write a new one.
AccountExitProgress AccountExitRecovery::readExisting() const {
    auto record = progress_.read();
    if (!record) {
        throw SettingsAccountDeletionPurgeError::accountDataUnavailable();
    }
    return std::move(*record);
}

}  // namespace quorla::app_composition
