/*
 * Puts the resumption of an interrupted exit ahead of account work in two places: at startup,
 * before the controller starts, and in the hook the controller holds for connecting. Both paths
 * are free coroutines taking their arguments by value, so a suspended one owns its recovery,
 * closure and guarded pointers whatever becomes of the startup object. Errors are not caught here
 * and end the path they occur in.
 */
#include "AppComposition/AccountExit/RootAccountStartup.h"

#include <utility>

#include "AppComposition/AccountExit/AccountExitRecovery.h"
#include "AppLogic/AccountData/AccountDataController.h"
#include "AppLogic/InitialSync/InitialSyncErrors.h"

namespace quorla::app_composition {
namespace {

QCoro::Task<void> beforeConnecting(std::shared_ptr<AccountExitRecovery> recovery,
                                   std::function<std::optional<std::string>()> currentUserID,
                                   std::string userID) {
    auto resuming = recovery->resume();
    co_await std::move(resuming);
    // Read only after the resumption, because finishing an exit can sign the user out; no current
    // user at all also compares unequal and is refused.
    if (currentUserID() != userID) {
        throw app_logic::InitialAccountSyncError{
            .reason = app_logic::InitialAccountSyncError::Reason::stopped};
    }
}

QCoro::Task<void> startAccount(RootAccountStartup startup) {
    auto resuming = startup.recovery->resume();
    co_await std::move(resuming);
    if (!startup.accountData) {
        co_return;
    }
    auto starting = startup.accountData->controller()->start();
    co_await std::move(starting);
    // Checked again because either object may have been destroyed while the start was awaited.
    if (!startup.accountData || !startup.onboarding) {
        co_return;
    }
    const auto current = startup.currentUserID();
    const auto localUser = startup.accountData->state().local.user();
    // Without a signed-in user or a local one this is false before anything is dereferenced, and
    // onboarding begins with true.
    const bool prepared = current && localUser && localUser->id.value == *current;
    startup.onboarding->begin(!prepared);
}

}  // namespace

RootAccountStartup::RootAccountStartup(std::shared_ptr<AccountExitRecovery> recovery,
                                       AccountDataStore* accountData, OnboardingStore* onboarding,
                                       std::function<std::optional<std::string>()> currentUserID)
    : recovery(std::move(recovery)),
      accountData(accountData),
      onboarding(onboarding),
      currentUserID(std::move(currentUserID)) {
    // The initializers have moved from the parameters `recovery` and `currentUserID`, so the
    // captures must name the members through `this->`. They are copies, which lets the hook
    // outlive this object. `accountData` must not be null here.
    accountData->controller()->beforeConnect =
        [recovery = this->recovery, currentUserID = this->currentUserID](std::string userID) {
            return beforeConnecting(recovery, currentUserID, std::move(userID));
        };
}

QCoro::Task<void> RootAccountStartup::start() const {
    return startAccount(*this);
}

}  // namespace quorla::app_composition
