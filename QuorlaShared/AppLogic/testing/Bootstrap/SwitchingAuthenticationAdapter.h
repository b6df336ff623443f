// An authentication service for tests whose signed-in user changes between two reads, as when
// another sign-in finishes while a call runs.
#pragma once

#include <deque>
#include <optional>

#include "AppLogic/testing/Account/FakeAuthenticationAdapter.h"

namespace quorla::app_logic::testing {

// `currentUser` answers the entries of `nextUsers` in order, one per read, then `user`.
class SwitchingAuthenticationAdapter final : public FakeAuthenticationAdapter {
public:
    using FakeAuthenticationAdapter::FakeAuthenticationAdapter;

    [[nodiscard]] std::optional<AuthenticationUser> currentUser() const override {
        const auto read = FakeAuthenticationAdapter::currentUser();
        if (nextUsers.empty()) {
            return read;
        }
        auto next = std::move(nextUsers.front());
        nextUsers.pop_front();
        return next;
    }

    mutable std::deque<std::optional<AuthenticationUser>> nextUsers;
};

}  // namespace quorla::app_logic::testing
