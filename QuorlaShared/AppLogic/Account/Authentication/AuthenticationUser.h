// The signed-in user of the authentication service and the outcome of an anonymous start.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace quorla::app_logic {

// `uid` is the account's UserId everywhere else; `providerIDs` keeps the service's order, which
// equality compares.
struct AuthenticationUser {
    std::string uid;
    bool isAnonymous = false;
    std::vector<std::string> providerIDs{};
    // The name the provider gave at the latest sign-in or link; none when it gave none.
    std::optional<std::string> displayName{};

    bool operator==(const AuthenticationUser&) const = default;
};

// A new anonymous user with an ID token of it.
struct AuthenticationSession {
    AuthenticationUser user;
    std::string idToken;

    bool operator==(const AuthenticationSession&) const = default;
};

}  // namespace quorla::app_logic
