#include "FirebaseAdapters/Auth/SharedUserTokenProvider.h"

#include <optional>
#include <utility>

#include "AppLogic/RPCPolicy/RPCFailure.h"
#include "FirebaseAdapters/Auth/FirebaseAuthAdapter.h"
#include "FirebaseAdapters/Configuration/FirebaseRuntime.h"

namespace quorla::firebase_adapters {
namespace {

void requireSharedUser(FirebaseRuntime& firebase, const std::string& userID) {
    if (firebase.shareUserID() != userID) {
        throw app_logic::RPCFailure(
            app_logic::RPCFailure::AuthenticationRejected{.statusCode = std::nullopt});
    }
}

}  // namespace

SharedUserTokenProvider::SharedUserTokenProvider(std::shared_ptr<FirebaseAuthAdapter> auth,
                                                 std::string userID,
                                                 std::shared_ptr<FirebaseRuntime> firebase)
    : auth_(std::move(auth)), userID_(std::move(userID)), firebase_(std::move(firebase)) {}

QCoro::Task<std::string> SharedUserTokenProvider::idToken(bool forceRefresh) {
    // Copies: the provider may be released while the fetch runs.
    const auto auth = auth_;
    const auto firebase = firebase_;
    const std::string userID = userID_;
    requireSharedUser(*firebase, userID);
    std::string token;
    try {
        auto fetching = auth->idToken(userID, forceRefresh, runtime::CallContext{});
        token = co_await std::move(fetching);
    } catch (...) {
        // A fetch that failed because the application switched accounts meanwhile is that
        // rejection; any other failure passes on unchanged.
        requireSharedUser(*firebase, userID);
        throw;
    }
    requireSharedUser(*firebase, userID);
    co_return token;
}

}  // namespace quorla::firebase_adapters
