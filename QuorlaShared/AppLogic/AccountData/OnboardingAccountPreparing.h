// Making a new user's account data ready before onboarding goes on.
#pragma once

#include <string>

#include <QCoro/QCoroTask>

namespace quorla::app_logic {

class OnboardingAccountPreparing {
public:
    virtual ~OnboardingAccountPreparing() = default;

    // Returns once the user's account data is ready; throws InitialAccountSyncError (or the
    // cancellation of the waiting task).
    [[nodiscard]] virtual QCoro::Task<void> prepareInitialAccount(std::string userID) = 0;
};

}  // namespace quorla::app_logic
