// The application's announcement to its other processes that the signed-in user left.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "Runtime/TaskHandle.h"

namespace quorla::app_logic {
class AuthenticationAdapter;
}

namespace quorla::app {

// Follows the authentication state from `start` until destroyed and calls `announce` each time a
// signed-in user leaves: signs out, is deleted, or another user takes the place. The adapter
// reports a change once the user's record in the shared secure store has changed, so whoever
// reads it again on the announcement finds the user gone. A link or a token refresh of the same
// user announces nothing. Main thread only.
class AccountExitAnnouncer {
public:
    [[nodiscard]] static std::unique_ptr<AccountExitAnnouncer> start(
        const std::shared_ptr<app_logic::AuthenticationAdapter>& adapter,
        std::function<void()> announce);
    ~AccountExitAnnouncer();
    AccountExitAnnouncer(const AccountExitAnnouncer&) = delete;
    AccountExitAnnouncer& operator=(const AccountExitAnnouncer&) = delete;

private:
    AccountExitAnnouncer() = default;

    std::optional<runtime::TaskHandle<>> following_;
};

}  // namespace quorla::app
