// The ID tokens of one widget completion: only while the user it runs for is the one signed in.
#pragma once

#include <memory>
#include <string>

#include "AppLogic/RPCPolicy/IdentityPorts.h"

namespace quorla::firebase_adapters {
class FirebaseAuthAdapter;
class FirebaseRuntime;
}  // namespace quorla::firebase_adapters

namespace quorla::widget {

// Main thread. The shared user is read before the token is fetched and again after it; nobody or
// another user fails `RPCFailure` authenticationRejected without a status code, and the reads'
// and the fetch's own errors pass on.
class WidgetTokenProvider final : public app_logic::IDTokenProvider {
public:
    WidgetTokenProvider(std::shared_ptr<firebase_adapters::FirebaseAuthAdapter> auth,
                        std::string userID,
                        std::shared_ptr<firebase_adapters::FirebaseRuntime> firebase);

    [[nodiscard]] QCoro::Task<std::string> idToken(bool forceRefresh) override;

private:
    std::shared_ptr<firebase_adapters::FirebaseAuthAdapter> auth_;
    std::string userID_;
    std::shared_ptr<firebase_adapters::FirebaseRuntime> firebase_;
};

}  // namespace quorla::widget
