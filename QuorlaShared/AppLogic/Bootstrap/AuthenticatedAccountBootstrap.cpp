/*
 * Prepares a signed-in account in a fixed order: check the user, make the server's bootstrap call,
 * check the user again, then connect the account's data. The first step that fails decides the
 * result, and later steps do not run. Exceptions from the call and the connection are turned into
 * a BootstrapResult, each by its own conversion. The public method only copies the shared pointers
 * into the coroutine that does the work.
 */
#include "AppLogic/Bootstrap/AuthenticatedAccountBootstrap.h"

#include <exception>
#include <utility>

#include "AppLogic/Bootstrap/BootstrapFailures.h"
#include "RPCContract/Launch/DeviceRegistration.h"
#include "taskapp/v1/app.pb.h"

namespace quorla::app_logic {
namespace {

// False when nobody is signed in, as well as when it is someone else.
bool isCurrentUser(const AuthenticationAdapter& authentication, const std::string& userID) {
    const auto user = authentication.currentUser();
    return user && user->uid == userID;
}

// Takes the ports by value, so the bootstrap object may go while this runs.
QCoro::Task<BootstrapResult> prepareAccount(std::shared_ptr<AuthenticationAdapter> authentication,
                                            std::shared_ptr<TaskAppRPC> rpc,
                                            std::shared_ptr<AccountDataConnecting> accountData,
                                            std::string userID,
                                            rpc_contract::BootstrapLocale initialLocale,
                                            runtime::CallContext context) {
    const auto rejected = BootstrapResult::failed(BootstrapFailureReason::authenticationRejected);
    if (!isCurrentUser(*authentication, userID)) {
        co_return rejected;
    }
    // Holds what a step threw, so the conversion to a result happens after the handler. It is
    // still null when the data step begins, since a failed call has already returned.
    std::exception_ptr failure;
    try {
        const auto request = rpc_contract::makeBootstrapAccountRequest(initialLocale);
        co_await rpc->bootstrapAccount(request, context);
    } catch (...) {
        failure = std::current_exception();
    }
    if (failure) {
        co_return bootstrapResultOfServerFailure(failure);
    }
    // The user may have changed while the call ran: never open data for another account.
    if (!isCurrentUser(*authentication, userID)) {
        co_return rejected;
    }
    // The data connection is optional: with a null pointer the account is ready once the second
    // user check passes.
    if (accountData) {
        try {
            auto connecting = accountData->connect(userID, true);
            co_await std::move(connecting);
        } catch (...) {
            failure = std::current_exception();
        }
        if (failure) {
            co_return bootstrapResultOfAccountDataFailure(failure);
        }
    }
    // The identifier is moved only here, at its last use; the checks and the connection above
    // still need it.
    co_return BootstrapResult::ready(std::move(userID));
}

}  // namespace

// Only accountData may be null; the other two are dereferenced without a check.
AuthenticatedAccountBootstrap::AuthenticatedAccountBootstrap(
    std::shared_ptr<AuthenticationAdapter> authentication, std::shared_ptr<TaskAppRPC> rpc,
    std::shared_ptr<AccountDataConnecting> accountData)
    : authentication_(std::move(authentication)),
      rpc_(std::move(rpc)),
      accountData_(std::move(accountData)) {}

// Not a coroutine itself: it passes copies of the members on and returns the task, so nothing
// reads `this` after the call returns.
QCoro::Task<BootstrapResult> AuthenticatedAccountBootstrap::prepare(
    std::string userID, rpc_contract::BootstrapLocale initialLocale,
    runtime::CallContext context) const {
    return prepareAccount(authentication_, rpc_, accountData_, std::move(userID), initialLocale,
                          std::move(context));
}

}  // namespace quorla::app_logic
