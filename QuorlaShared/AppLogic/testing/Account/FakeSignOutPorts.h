// The sign-out's own ports for tests, answered by the test.
#pragma once

#include <memory>

#include "AppLogic/Account/SignOut/SignOutPorts.h"
#include "AppLogic/testing/Account/FakeAsyncCall.h"

namespace quorla::app_logic::testing {

// The journal records "signOut".
class FakeSignOutAuthPort final : public SignOutAuthPort {
public:
    explicit FakeSignOutAuthPort(std::shared_ptr<CallJournal> journal = nullptr)
        : signOuts("signOut", std::move(journal)) {}

    QCoro::Task<void> signOut(runtime::CallContext) override { return signOuts.call(); }

    FakeAsyncCall<void> signOuts;
};

// The journal records "unregister".
class FakeSignOutPushRegistrationPort final : public SignOutPushRegistrationPort {
public:
    explicit FakeSignOutPushRegistrationPort(std::shared_ptr<CallJournal> journal = nullptr)
        : unregistrations("unregister", std::move(journal)) {}

    QCoro::Task<void> unregisterDevice(runtime::CallContext) override {
        return unregistrations.call();
    }

    FakeAsyncCall<void> unregistrations;
};

}  // namespace quorla::app_logic::testing
