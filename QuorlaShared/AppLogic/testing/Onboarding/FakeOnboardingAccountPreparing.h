// The preparation of a new account's data for tests, answered by the test.
#pragma once

#include <memory>
#include <string>

#include "AppLogic/AccountData/OnboardingAccountPreparing.h"
#include "AppLogic/testing/Account/FakeAsyncCall.h"

namespace quorla::app_logic::testing {

// Records each user id; the journal records "prepareInitialAccount".
class FakeOnboardingAccountPreparing final : public OnboardingAccountPreparing {
public:
    explicit FakeOnboardingAccountPreparing(std::shared_ptr<CallJournal> journal = nullptr)
        : preparations("prepareInitialAccount", std::move(journal)) {}

    QCoro::Task<void> prepareInitialAccount(std::string userID) override {
        return preparations.call(std::move(userID));
    }

    FakeAsyncCall<void, std::string> preparations;
};

}  // namespace quorla::app_logic::testing
