// The sign-in page's authorization request as the app's loopback sign-in sends it, and the checks
// of what a person types into the page.
#pragma once

#include <expected>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace quorla::local_server {

struct AuthorizationRequest {
    std::string clientId;
    std::string redirectUri;
    std::string state;
    // The base64url SHA-256 of the client's verifier ("S256").
    std::string codeChallenge;
    std::string scope;
    std::optional<std::string> nonce;

    bool operator==(const AuthorizationRequest&) const = default;
};

// Why a request is refused: its redirect is not to this computer (nothing may be sent there), or
// anything else about it is wrong.
enum class AuthorizationRefusal { redirect, request };

using FormPairs = std::vector<std::pair<std::string, std::string>>;

// The request of these query pairs for the one client `clientId`: "response_type" "code", that
// "client_id", a loopback "redirect_uri", a "state", an S256 "code_challenge", a "scope" and an
// optional "nonce", each given once and bounded. The redirect is judged first.
[[nodiscard]] std::expected<AuthorizationRequest, AuthorizationRefusal> readAuthorizationRequest(
    const FormPairs& pairs, std::string_view clientId);

// "http://127.0.0.1:<port>" or "http://localhost:<port>", a port from 1 to 65535 and an optional
// path of URL characters, with no query, fragment or user: the app's own listener on this
// computer.
[[nodiscard]] bool isLoopbackRedirect(std::string_view uri);

// The address trimmed and in lower case when it reads as one: at most 254 bytes of printable
// ASCII without blanks, one "@" with a local part before it and a domain of labels after it that
// holds a dot, neither first nor last. None otherwise.
[[nodiscard]] std::optional<std::string> signInEmail(std::string_view text);

// The display name trimmed when it has 1 to 100 scalars of valid UTF-8 and no control
// characters; none otherwise.
[[nodiscard]] std::optional<std::string> signInName(std::string_view text);

}  // namespace quorla::local_server
