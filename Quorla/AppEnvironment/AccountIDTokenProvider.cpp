/*
 * Asks the shared adapter for a token on behalf of one fixed user ID.
 */
#include "Quorla/AppEnvironment/AccountIDTokenProvider.h"

namespace quorla::app {

QCoro::Task<std::string> AccountIDTokenProvider::idToken(bool forceRefresh) {
    // The local copy keeps the adapter alive across the wait.
    const auto authentication = authentication_;
    co_return co_await authentication->idToken(userID_, forceRefresh, runtime::CallContext{});
}

}  // namespace quorla::app
