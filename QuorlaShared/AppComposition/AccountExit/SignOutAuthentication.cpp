/*
 * Adapts the adapter's synchronous sign-out to the asynchronous port.
 */
#include "AppComposition/AccountExit/SignOutAuthentication.h"

#include <utility>

#include "AppLogic/Account/Authentication/AuthenticationAdapter.h"

namespace quorla::app_composition {
namespace {

// Owning the adapter by value keeps it alive for the task, and the coroutine turns an exception
// from the adapter into a failed task instead of a throw at the call.
QCoro::Task<void> signOutOf(std::shared_ptr<app_logic::AuthenticationAdapter> authentication) {
    authentication->signOut();
    co_return;
}

}  // namespace

SignOutAuthentication::SignOutAuthentication(
    std::shared_ptr<app_logic::AuthenticationAdapter> authentication)
    : authentication_(std::move(authentication)) {}

QCoro::Task<void> SignOutAuthentication::signOut(runtime::CallContext) {
    return signOutOf(authentication_);
}

}  // namespace quorla::app_composition
