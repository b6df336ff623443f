// A provider's proof of a user as the identity service takes it in "accounts:signInWithIdp".
#pragma once

#include <optional>
#include <string>
#include <variant>

namespace quorla::firebase_adapters {

// Sign in with Apple: Apple's identity token and the nonce whose hash it carries.
struct AppleCloudCredential {
    std::string idToken;
    std::string rawNonce;

    bool operator==(const AppleCloudCredential&) const = default;
};

// Google sign-in: Google's identity token and access token.
struct GoogleCloudCredential {
    std::string idToken;
    std::string accessToken;

    bool operator==(const GoogleCloudCredential&) const = default;
};

// The credential the service handed back with a refusal, for the account it belongs to: its
// pending token, or the provider's tokens.
struct PendingCloudCredential {
    std::string providerId;
    std::optional<std::string> pendingToken{};
    std::optional<std::string> oauthIdToken{};
    std::optional<std::string> oauthAccessToken{};

    bool operator==(const PendingCloudCredential&) const = default;
};

using CloudAuthCredential =
    std::variant<AppleCloudCredential, GoogleCloudCredential, PendingCloudCredential>;

// What a credential adds to a signInWithIdp request: the form-encoded "postBody" (apple:
// "id_token=..&nonce=..&providerId=apple.com"; google: "id_token=..&access_token=..&providerId=
// google.com"; pending: its tokens and provider id) and, for a pending credential holding one,
// the "pendingToken".
struct SignInWithIdpFields {
    std::string postBody;
    std::optional<std::string> pendingToken{};

    bool operator==(const SignInWithIdpFields&) const = default;
};

[[nodiscard]] SignInWithIdpFields signInWithIdpFields(const CloudAuthCredential& credential);

}  // namespace quorla::firebase_adapters
