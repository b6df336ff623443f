// The identity service's REST endpoints as this server answers them: anonymous accounts, token
// refresh and account lookup; federated sign-in with the tokens of this server's own sign-in page
// (and the test identity), as no other provider is reachable offline.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "LocalServer/Identity/IdToken.h"
#include "LocalServer/Identity/SignInToken.h"
#include "LocalServer/Wire/HttpMessage.h"

namespace quorla::local_server {

class ServerClock;
class ServerStore;

// Serves, for POSTs carrying "?key=<the API key>":
// - "/identity/v1/accounts:signUp": a new anonymous account, its ID token and refresh token;
// - "/securetoken/v1/token" (form "grant_type=refresh_token&refresh_token=..."): a new ID token,
//   the same refresh token;
// - "/identity/v1/accounts:lookup" ({"idToken"}): the account with its linked providers;
// - "/identity/v1/accounts:signInWithIdp": a "postBody" of "providerId=google.com&id_token=<a
//   token of the sign-in page, SignInToken.h>" (or, with `testIdentity`, "providerId=local.test&
//   id_token=<makeTestIdentityToken>") links that user to the account of the request's "idToken",
//   or signs in (making the account) without one; a user linked to another account answers
//   "errorMessage" FEDERATED_USER_ID_ALREADY_LINKED with the credential, as the service does.
//   Any other provider is OPERATION_NOT_ALLOWED, any other token INVALID_IDP_RESPONSE.
// Refusals are HTTP 400 (404 for another path, 405 for another method) with the service's body
// {"error": {"code", "message": "CODE : text", "errors": [...]}}, and "API key not valid. Please
// pass a valid API key." for another key. Refresh tokens are kept as their SHA-256 only; neither
// kind of token is ever logged. Main thread; the store serialises its own calls.
class IdentityService {
public:
    // Every body of the service is a small form or JSON object.
    static constexpr std::size_t kMaxBodyBytes = 64 * 1024;
    // The roots of the identity and the secure token endpoints, which a client's configuration
    // names.
    static constexpr std::string_view kIdentityRoot = "/identity";
    static constexpr std::string_view kSecureTokenRoot = "/securetoken";

    IdentityService(ServerStore& store, const IdTokenSigner& signer,
                    const SignInTokenSigner& signInSigner, const ServerClock& clock,
                    std::string apiKey, bool testIdentity);

    // Whether the request is one of the service's paths ("/identity/" or "/securetoken/").
    [[nodiscard]] static bool serves(std::string_view path);

    [[nodiscard]] HttpResponse answer(const HttpRequest& request);

    // The account a call's ID token names: a token of this server that has not expired, of an
    // account the store still holds. Any thread.
    [[nodiscard]] std::optional<std::string> authenticatedUser(std::string_view idToken) const;

private:
    HttpResponse signUp();
    HttpResponse refresh(const HttpRequest& request);
    HttpResponse lookup(const HttpRequest& request);
    HttpResponse signInWithIdp(const HttpRequest& request);

    ServerStore& store_;
    const IdTokenSigner& signer_;
    const SignInTokenSigner& signInSigner_;
    const ServerClock& clock_;
    std::string apiKey_;
    bool testIdentity_;
};

}  // namespace quorla::local_server
