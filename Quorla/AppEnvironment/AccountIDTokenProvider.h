// The ID tokens of one user, for the clients made for that user.
#pragma once

#include <memory>
#include <string>

#include "AppLogic/Account/Authentication/AuthenticationAdapter.h"
#include "AppLogic/RPCPolicy/IdentityPorts.h"

namespace quorla::app {

// Main thread only. Fails whenever another user (or nobody) is signed in, so a client made for
// one user never sends another's token.
class AccountIDTokenProvider final : public app_logic::IDTokenProvider {
public:
    AccountIDTokenProvider(std::shared_ptr<app_logic::AuthenticationAdapter> authentication,
                           std::string userID)
        : authentication_(std::move(authentication)), userID_(std::move(userID)) {}

    [[nodiscard]] QCoro::Task<std::string> idToken(bool forceRefresh) override;

    [[nodiscard]] const std::string& userID() const { return userID_; }

private:
    std::shared_ptr<app_logic::AuthenticationAdapter> authentication_;
    std::string userID_;
};

}  // namespace quorla::app
