// What Sign in with Apple through the browser needs: the services identifier, the HTTPS endpoint
// Apple posts its answer to, and the URL scheme on which that endpoint hands the answer back.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "Runtime/BundleInfo.h"

namespace quorla::firebase_adapters {

struct AppleWebAuthenticationConfiguration {
    std::string servicesID;
    std::string redirectURI;
    std::string callbackScheme;

    bool operator==(const AppleWebAuthenticationConfiguration&) const = default;
};

// The checked configuration; AuthAdapterError configuration when a value is missing or breaks its
// rule. `servicesID`: ASCII letters, digits, "." and "-", not empty. `redirectURI`: "https"
// (exactly), a host, no user, password, query or fragment (not even empty ones); path and port
// free. `callbackScheme`: an ASCII letter, then letters, digits, "." and "-".
[[nodiscard]] AppleWebAuthenticationConfiguration makeAppleWebAuthenticationConfiguration(
    const std::optional<std::string>& servicesID, const std::optional<std::string>& redirectURI,
    const std::optional<std::string>& callbackScheme);

// The configuration under the three information keys of `bundle`, checked as above.
[[nodiscard]] AppleWebAuthenticationConfiguration appleWebAuthenticationConfiguration(
    const runtime::BundleInfo& bundle);

// The configuration of `bundle` as above, or none, with the one info line "Sign in with Apple is
// not configured" on the log (stderr), when it is refused: a build may leave Sign in with Apple
// out (the default build's values are empty), and the application then offers no Apple sign-in.
[[nodiscard]] std::optional<AppleWebAuthenticationConfiguration>
optionalAppleWebAuthenticationConfiguration(const runtime::BundleInfo& bundle);

// The authorization URL of one attempt on `host`: "https://<host>/auth/authorize" with exactly
// "client_id", "redirect_uri", "response_type" ("code id_token"), "response_mode" ("form_post"),
// "scope" ("email"), "nonce" (the hex SHA-256 of `rawNonce`) and "state", in that order.
[[nodiscard]] std::string appleAuthorizationURL(const AppleWebAuthenticationConfiguration& config,
                                                std::string_view rawNonce, std::string_view state,
                                                std::string_view host);

}  // namespace quorla::firebase_adapters
