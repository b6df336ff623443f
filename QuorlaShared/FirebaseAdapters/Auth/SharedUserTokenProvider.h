// The ID tokens of a companion program (the share tool, the widget): only for the user it started
// with, while that user is still the application's signed-in one.
#pragma once

#include <memory>
#include <string>

#include "AppLogic/RPCPolicy/IdentityPorts.h"

namespace quorla::firebase_adapters {

class FirebaseAuthAdapter;
class FirebaseRuntime;

// Main thread. The shared user is read before the fetch and again after it (a failed fetch
// included); nobody or another user fails `RPCFailure` authenticationRejected without a status
// code (a token fetched meanwhile is dropped), and the reads' and the fetch's own errors pass on
// unchanged.
class SharedUserTokenProvider final : public app_logic::IDTokenProvider {
public:
    SharedUserTokenProvider(std::shared_ptr<FirebaseAuthAdapter> auth, std::string userID,
                            std::shared_ptr<FirebaseRuntime> firebase);

    [[nodiscard]] QCoro::Task<std::string> idToken(bool forceRefresh) override;

private:
    std::shared_ptr<FirebaseAuthAdapter> auth_;
    std::string userID_;
    std::shared_ptr<FirebaseRuntime> firebase_;
};

}  // namespace quorla::firebase_adapters
