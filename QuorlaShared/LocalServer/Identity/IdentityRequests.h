// The identity endpoints' request bodies as the server reads them, apart from what it then does:
// the refresh form, the lookup and the federated sign-in. They never throw on what a caller sent.
#pragma once

#include <expected>
#include <optional>
#include <string>
#include <string_view>

namespace quorla::local_server {

// The service's error code and text for a body that does not read.
struct IdentityRequestRefusal {
    std::string_view code;
    std::string_view text;

    bool operator==(const IdentityRequestRefusal&) const = default;
};

// "grant_type=refresh_token&refresh_token=<token>": the token; INVALID_GRANT_TYPE for another or
// no grant, MISSING_REFRESH_TOKEN for an empty or missing token. The last of a repeated field
// counts; a form that does not read has neither.
[[nodiscard]] std::expected<std::string, IdentityRequestRefusal> readRefreshRequest(
    std::string_view body);

// {"idToken": <text>}: the token; none for anything else.
[[nodiscard]] std::optional<std::string> readLookupRequest(std::string_view body);

// {"postBody": <form with "providerId" and "id_token">, "idToken"?: <text>}.
struct IdpRequest {
    std::optional<std::string> providerId;
    std::optional<std::string> credential;
    // Whether "idToken" is given (a link), and its text when it is one.
    bool linking = false;
    std::optional<std::string> linkedIdToken;

    bool operator==(const IdpRequest&) const = default;
};

// The request, or INVALID_IDP_RESPONSE when the body is no object with a text "postBody". The
// last of a repeated form field counts.
[[nodiscard]] std::expected<IdpRequest, IdentityRequestRefusal> readIdpRequest(
    std::string_view body);

}  // namespace quorla::local_server
