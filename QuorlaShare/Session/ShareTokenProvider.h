// The ID tokens of the share tool's server calls: only for the user the share started with, while
// that user is still the application's signed-in one.
#pragma once

#include <memory>
#include <string>

#include "AppLogic/RPCPolicy/IdentityPorts.h"

namespace quorla::firebase_adapters {
class FirebaseAuthAdapter;
class FirebaseRuntime;
}  // namespace quorla::firebase_adapters

namespace quorla::share {

// Main thread. The shared user is read before the fetch and again after it (a failed fetch
// included); nobody or another user fails `RPCFailure` authenticationRejected without a status
// code (a token fetched meanwhile is dropped), and the reads' and the fetch's own errors pass on
// unchanged.
class ShareTokenProvider final : public app_logic::IDTokenProvider {
public:
    ShareTokenProvider(std::shared_ptr<firebase_adapters::FirebaseAuthAdapter> auth,
                       std::string userID,
                       std::shared_ptr<firebase_adapters::FirebaseRuntime> firebase);

    [[nodiscard]] QCoro::Task<std::string> idToken(bool forceRefresh) override;

private:
    std::shared_ptr<firebase_adapters::FirebaseAuthAdapter> auth_;
    std::string userID_;
    std::shared_ptr<firebase_adapters::FirebaseRuntime> firebase_;
};

}  // namespace quorla::share
