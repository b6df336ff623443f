// The ID tokens of the user a device registration is for.
#pragma once

#include <memory>
#include <string>

#include "AppLogic/RPCPolicy/IdentityPorts.h"

namespace quorla::firebase_adapters {
class FirebaseAuthAdapter;
}

namespace quorla::app {

// Main thread only. The adapter answers only while `userID` is signed in, so a registration made
// for one user never carries another's token; its errors pass through unchanged.
class NotificationIDTokenProvider final : public app_logic::IDTokenProvider {
public:
    NotificationIDTokenProvider(
        std::shared_ptr<firebase_adapters::FirebaseAuthAdapter> authentication, std::string userID)
        : authentication_(std::move(authentication)), userID_(std::move(userID)) {}

    [[nodiscard]] QCoro::Task<std::string> idToken(bool forceRefresh) override;

private:
    std::shared_ptr<firebase_adapters::FirebaseAuthAdapter> authentication_;
    std::string userID_;
};

}  // namespace quorla::app
