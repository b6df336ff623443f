/*
 * Fetches ID tokens for the one user given at construction, so a later change of account does not
 * change whose token a running migration asks for.
 */
#include "Quorla/Root/LegacyMigration/LegacyMigrationIDTokenProvider.h"

#include <utility>

#include "AppLogic/Account/Authentication/AuthenticationAdapter.h"
#include "AppLogic/RPCPolicy/RPCFailure.h"

namespace quorla::app {

LegacyMigrationIDTokenProvider::LegacyMigrationIDTokenProvider(
    std::shared_ptr<app_logic::AuthenticationAdapter> authentication,
    std::optional<std::string> userID)
    : authentication_(std::move(authentication)), userID_(std::move(userID)) {}

QCoro::Task<std::string> LegacyMigrationIDTokenProvider::idToken(bool forceRefresh) {
    // Thrown inside the coroutine, so the caller meets it when awaiting the task. A missing
    // authentication service is reported just like a missing user.
    if (!userID_ || authentication_ == nullptr) {
        throw app_logic::RPCFailure(
            app_logic::RPCFailure::AuthenticationRejected{.statusCode = std::nullopt});
    }
    // Named, not a temporary of the awaited call: g++ 12 destroys such a temporary twice.
    std::string user = *userID_;
    QCoro::Task<std::string> token =
        authentication_->idToken(std::move(user), forceRefresh, runtime::CallContext{});
    co_return co_await std::move(token);
}

}  // namespace quorla::app
