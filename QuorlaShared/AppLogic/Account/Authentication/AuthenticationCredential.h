// A sign-in provider's credential, which only the authentication adapter makes and reads.
#pragma once

#include <memory>
#include <optional>
#include <string>

namespace quorla::app_logic {

// Opaque to the account services: an adapter derives its own credential from it, and everybody
// else passes the shared pointer on unchanged and may keep it for a while.
class AuthenticationCredential {
public:
    virtual ~AuthenticationCredential() = default;

protected:
    AuthenticationCredential() = default;
    AuthenticationCredential(const AuthenticationCredential&) = default;
    AuthenticationCredential& operator=(const AuthenticationCredential&) = default;
};

using SharedAuthenticationCredential = std::shared_ptr<const AuthenticationCredential>;

// What a provider hands back after the user signed in with it. The authorization code comes only
// with Sign in with Apple and is the only input of the Apple token revocation.
struct AcquiredAuthenticationCredential {
    SharedAuthenticationCredential credential;
    std::optional<std::string> appleAuthorizationCode{};
};

}  // namespace quorla::app_logic
