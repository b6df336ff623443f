#include "Quorla/ApplicationLifecycle/NotificationIDTokenProvider.h"

#include "FirebaseAdapters/Auth/FirebaseAuthAdapter.h"

namespace quorla::app {

QCoro::Task<std::string> NotificationIDTokenProvider::idToken(bool forceRefresh) {
    // Held by the call: the provider may go while the token is on its way.
    const auto authentication = authentication_;
    const std::string userID = userID_;
    co_return co_await authentication->idToken(userID, forceRefresh, runtime::CallContext{});
}

}  // namespace quorla::app
