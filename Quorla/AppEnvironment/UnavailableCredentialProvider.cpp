/*
 * Answers each request for a credential by throwing a configuration error.
 */
#include "Quorla/AppEnvironment/UnavailableCredentialProvider.h"

#include "AppLogic/Account/Authentication/AuthAdapterError.h"
#include "Runtime/MainQueue.h"

namespace quorla::app {

QCoro::Task<app_logic::AcquiredAuthenticationCredential>
UnavailableCredentialProvider::acquireCredential(runtime::CallContext /*context*/) {
    // Gives the loop a turn first, so the failure does not arrive within the caller's own call.
    co_await runtime::yieldToLoop();
    throw app_logic::AuthAdapterError(app_logic::AuthAdapterError::Configuration{});
}

}  // namespace quorla::app
