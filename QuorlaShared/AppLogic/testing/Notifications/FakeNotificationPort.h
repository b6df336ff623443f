// A push platform for tests: scripted permission and token reads, token updates sent by the test.
#pragma once

#include <exception>
#include <string>

#include "AppLogic/Notifications/NotificationPort.h"
#include "AppLogic/testing/Account/FakeAsyncCall.h"
#include "Runtime/Broadcaster.h"

namespace quorla::app_logic::testing {

// Each read is a FakeAsyncCall the test answers; the permission read records whether it may ask.
class FakeNotificationPort final : public NotificationPort {
public:
    QCoro::Task<NotificationPermissionStatus> permissionStatus(
        bool requestIfNotDetermined) override {
        return permissionReads.call(requestIfNotDetermined);
    }
    QCoro::Task<std::string> pushToken() override { return tokenReads.call(); }
    runtime::AsyncStream<std::string> tokenUpdates() override { return tokens_.subscribe(); }

    // Passes `token` to every open token stream.
    void sendToken(std::string token) { tokens_.send(std::move(token)); }

    // Fails every read still waiting, so that nothing is left suspended.
    void failWaiting(const std::exception_ptr& error) {
        permissionReads.failWaiting(error);
        tokenReads.failWaiting(error);
    }

    FakeAsyncCall<NotificationPermissionStatus, bool> permissionReads{"permissionStatus"};
    FakeAsyncCall<std::string> tokenReads{"pushToken"};

private:
    runtime::Broadcaster<std::string> tokens_;
};

}  // namespace quorla::app_logic::testing
