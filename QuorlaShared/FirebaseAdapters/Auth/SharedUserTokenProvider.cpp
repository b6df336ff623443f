#include "FirebaseAdapters/Auth/SharedUserTokenProvider.h"

#include <exception>
#include <optional>
#include <utility>

#include "AppLogic/RPCPolicy/RPCFailure.h"
#include "FirebaseAdapters/Auth/FirebaseAuthAdapter.h"
#include "FirebaseAdapters/Configuration/FirebaseRuntime.h"

namespace quorla::firebase_adapters {
namespace {

// Read off the main thread: the keyring may ask to be unlocked.
QCoro::Task<void> requireSharedUser(std::shared_ptr<FirebaseRuntime> firebase, std::string userID) {
    const std::optional<std::string> shared = co_await firebase->shareUserID();
    if (shared != userID) {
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
    co_await requireSharedUser(firebase, userID);
    std::string token;
    std::exception_ptr failure;
    try {
        auto fetching = auth->idToken(userID, forceRefresh, runtime::CallContext{});
        token = co_await std::move(fetching);
    } catch (...) {
        failure = std::current_exception();
    }
    // A fetch that failed because the application switched accounts meanwhile is that
    // rejection; any other failure passes on unchanged.
    co_await requireSharedUser(firebase, userID);
    if (failure) {
        std::rethrow_exception(failure);
    }
    co_return token;
}

}  // namespace quorla::firebase_adapters
