// What the application runs once the client update gate is ready: finish an interrupted account
// exit, start the account data, and let onboarding decide whether it is shown.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include <QCoro/QCoroTask>
#include <QPointer>

#include "AppComposition/AccountData/AccountDataStore.h"
#include "AppComposition/OnboardingStore.h"

namespace quorla::app_composition {

class AccountExitRecovery;

// Main thread only; a copy may go while `start` runs. Building it installs the account data
// controller's `beforeConnect`: every connection first resumes an interrupted exit (its error
// ends the connection) and is refused with "STOPPED" for a user who is not the signed-in one.
struct RootAccountStartup {
    RootAccountStartup(std::shared_ptr<AccountExitRecovery> recovery, AccountDataStore* accountData,
                       OnboardingStore* onboarding,
                       std::function<std::optional<std::string>()> currentUserID);

    // Resumes (an error is thrown and nothing else runs), starts the controller, then begins
    // onboarding, with preparation required unless the account data shows the signed-in user
    // ready or without workspaces.
    QCoro::Task<void> start() const;

    std::shared_ptr<AccountExitRecovery> recovery;
    QPointer<AccountDataStore> accountData;
    QPointer<OnboardingStore> onboarding;
    std::function<std::optional<std::string>()> currentUserID;
};

}  // namespace quorla::app_composition
