// Apple's answer as the redirect endpoint hands it back on the callback scheme:
// "<scheme>://apple-signin#state=..&id_token=..&code=.." or "..#state=..&error=..".
#pragma once

#include <expected>
#include <string>
#include <string_view>

namespace quorla::firebase_adapters {

// Failures of the Apple web sign-in, thrown as values; the error mapping hands them on inside
// AuthAdapterError::Unavailable.
enum class AppleWebAuthenticationError {
    // The callback URL is missing or malformed.
    invalidCallback,
    // The callback's state is missing or not the one sent.
    stateMismatch,
    // Apple answered with an error other than the user's cancellation.
    authorizationRejected,
    // The browser session could not start or failed.
    sessionUnavailable,
};

struct AppleSignInAnswer {
    std::string identityToken;
    std::string authorizationCode;

    bool operator==(const AppleSignInAnswer&) const = default;
};

// Why a callback gave no answer: one of the errors, or the user's cancellation
// ("user_cancelled_authorize").
struct AppleSignInRefusal {
    bool cancelled = false;
    AppleWebAuthenticationError error = AppleWebAuthenticationError::invalidCallback;

    bool operator==(const AppleSignInRefusal&) const = default;
};

// Reads `url`: scheme exactly `callbackScheme`, host "apple-signin", no path, user, password,
// port or query, and a fragment of query items named "state", "id_token", "code" or "error", each
// once with a non-empty value. The state must equal `state` (not empty) before anything else is
// looked at (else stateMismatch); an error beside a token or code is invalidCallback.
[[nodiscard]] std::expected<AppleSignInAnswer, AppleSignInRefusal> parseAppleSignInCallback(
    std::string_view url, std::string_view callbackScheme, std::string_view state);

}  // namespace quorla::firebase_adapters
