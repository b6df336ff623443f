#include "QuorlaShare/Session/ShareTokenProvider.h"

#include <optional>
#include <utility>

#include "AppLogic/RPCPolicy/RPCFailure.h"
#include "FirebaseAdapters/Auth/FirebaseAuthAdapter.h"
#include "FirebaseAdapters/Configuration/FirebaseRuntime.h"

namespace quorla::share {
namespace {

void requireShareUser(firebase_adapters::FirebaseRuntime& firebase, const std::string& userID) {
    if (firebase.shareUserID() != userID) {
        throw app_logic::RPCFailure(
            app_logic::RPCFailure::AuthenticationRejected{.statusCode = std::nullopt});
    }
}

}  // namespace

ShareTokenProvider::ShareTokenProvider(std::shared_ptr<firebase_adapters::FirebaseAuthAdapter> auth,
                                       std::string userID,
                                       std::shared_ptr<firebase_adapters::FirebaseRuntime> firebase)
    : auth_(std::move(auth)), userID_(std::move(userID)), firebase_(std::move(firebase)) {}

QCoro::Task<std::string> ShareTokenProvider::idToken(bool forceRefresh) {
    // Copies: the provider may be released while the fetch runs.
    const auto auth = auth_;
    const auto firebase = firebase_;
    const std::string userID = userID_;
    requireShareUser(*firebase, userID);
    std::string token;
    try {
        auto fetching = auth->idToken(userID, forceRefresh, runtime::CallContext{});
        token = co_await std::move(fetching);
    } catch (...) {
        // A fetch that failed because the application switched accounts meanwhile is that
        // rejection; any other failure passes on unchanged.
        requireShareUser(*firebase, userID);
        throw;
    }
    requireShareUser(*firebase, userID);
    co_return token;
}

}  // namespace quorla::share
