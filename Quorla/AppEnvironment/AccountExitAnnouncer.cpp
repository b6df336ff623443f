/*
 * Follows the adapter's authentication states in a spawned coroutine, compares each user ID with
 * the last one seen and announces when a known user is replaced or gone.
 */
#include "Quorla/AppEnvironment/AccountExitAnnouncer.h"

#include <utility>

#include "AppLogic/Account/Authentication/AuthenticationAdapter.h"
#include "Runtime/NextUntilCancelled.h"

namespace quorla::app {

std::unique_ptr<AccountExitAnnouncer> AccountExitAnnouncer::start(
    const std::shared_ptr<app_logic::AuthenticationAdapter>& adapter,
    std::function<void()> announce) {
    std::unique_ptr<AccountExitAnnouncer> announcer(new AccountExitAnnouncer);
    // Read before the loop starts, so the departure of a user already signed in at the start is
    // noticed too.
    const auto user = adapter->currentUser();
    announcer->following_ =
        runtime::spawn([stream = adapter->authStateChanges(), announce = std::move(announce),
                        shown = user ? std::optional(user->uid) : std::nullopt](
                           runtime::CancellationToken token) mutable -> QCoro::Task<void> {
            while (const auto element = co_await runtime::nextUntilCancelled(stream, token)) {
                std::optional<std::string> now =
                    *element ? std::optional((*element)->uid) : std::nullopt;
                // Nobody to A gives false, A to A false, A to B true, A to nobody true.
                const bool left = shown && now != shown;
                shown = std::move(now);
                if (left) {
                    announce();
                }
            }
        });
    return announcer;
}

AccountExitAnnouncer::~AccountExitAnnouncer() {
    // Cancelling the token ends the wait in `nextUntilCancelled`, and with it the loop.
    if (following_) {
        following_->cancel();
    }
}

}  // namespace quorla::app
