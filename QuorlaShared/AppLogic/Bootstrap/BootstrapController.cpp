/*
 * Runs a probe as two steps inside a free coroutine: a sign-in, then, with the uid from the
 * resulting session, AuthenticatedAccountBootstrap for the server and the local data. A throw from
 * the sign-in is turned into a result here and ends the probe; the second step reports its own
 * failures as results. `probe` is no coroutine itself: it copies the three ports into the one that
 * runs and hands its task to the caller.
 */
#include "AppLogic/Bootstrap/BootstrapController.h"

#include <exception>
#include <optional>
#include <utility>

#include "AppLogic/Bootstrap/AuthenticatedAccountBootstrap.h"
#include "AppLogic/Bootstrap/BootstrapFailures.h"

namespace quorla::app_logic {
namespace {

// Takes the ports by value, so the controller may go while this runs.
QCoro::Task<BootstrapResult> probeAccount(std::shared_ptr<AuthenticationAdapter> authentication,
                                          std::shared_ptr<TaskAppRPC> rpc,
                                          std::shared_ptr<AccountDataConnecting> accountData,
                                          rpc_contract::BootstrapLocale initialLocale,
                                          runtime::CallContext context) {
    std::optional<AuthenticationSession> session;
    std::exception_ptr failure;
    try {
        // Answers the user already signed in, of whatever kind; signs in anonymously only when
        // nobody is, so an existing account is never replaced.
        session = co_await authentication->signInAnonymously(context);
    } catch (...) {
        failure = std::current_exception();
    }
    if (failure) {
        co_return bootstrapResultOfSignInFailure(failure);
    }
    // Stays in this coroutine's frame until `prepare` has answered. The sign-in was the last use
    // of the ports here, so they are moved.
    const AuthenticatedAccountBootstrap bootstrap(std::move(authentication), std::move(rpc),
                                                  std::move(accountData));
    // `session` is set here, since the sign-in either assigned it or left through the failure
    // branch.
    auto preparing = bootstrap.prepare(session->user.uid, initialLocale, std::move(context));
    co_return co_await std::move(preparing);
}

}  // namespace

BootstrapController::BootstrapController(std::shared_ptr<AuthenticationAdapter> authentication,
                                         std::shared_ptr<TaskAppRPC> rpc,
                                         std::shared_ptr<AccountDataConnecting> accountData)
    : authentication_(std::move(authentication)),
      rpc_(std::move(rpc)),
      accountData_(std::move(accountData)) {}

QCoro::Task<BootstrapResult> BootstrapController::probe(rpc_contract::BootstrapLocale initialLocale,
                                                        runtime::CallContext context) {
    return probeAccount(authentication_, rpc_, accountData_, initialLocale, std::move(context));
}

}  // namespace quorla::app_logic
