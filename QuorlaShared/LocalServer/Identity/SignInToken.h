// The ID tokens of this server's sign-in page, which the app hands back to signInWithIdp as its
// Google credential: signed tokens (SignedToken.h) of their own kind under the data folder's key,
// so that neither an account's ID token nor a token of another data folder passes for one.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace quorla::local_server {

// Who signed in on the page: the provider's subject, the address (lower case) and display name.
struct SignInIdentity {
    std::string subject;
    std::string email;
    std::string name;

    bool operator==(const SignInIdentity&) const = default;
};

// Thread-safe: it holds only constants.
class SignInTokenSigner {
public:
    static constexpr std::int64_t kLifetimeSeconds = 3600;
    // The provider id the app's Google sign-in names.
    static constexpr std::string_view kProviderId = "google.com";

    // `clientId` is the audience of every token: the one client the page signs in for.
    SignInTokenSigner(std::string key, std::string clientId);

    [[nodiscard]] const std::string& clientId() const { return clientId_; }

    // Header {"alg": "HS256", "typ": "sign-in"}; claims "iss" (the server's issuer), "aud", "sub",
    // "email", "email_verified" (true), "name", "iat", "exp" and "nonce" when given.
    [[nodiscard]] std::string mint(const SignInIdentity& identity, std::int64_t nowSeconds,
                                   const std::optional<std::string>& nonce) const;

    // Who a token of this signer names while it has not expired: issuer, audience, a "sub" of 1
    // to 128 bytes, a text "email" and "name", an "exp" after now, an "iat" not later than now (a
    // minute of leeway). None for anything else; it never throws.
    [[nodiscard]] std::optional<SignInIdentity> verify(std::string_view token,
                                                       std::int64_t nowSeconds) const;

private:
    std::string key_;
    std::string clientId_;
};

}  // namespace quorla::local_server
