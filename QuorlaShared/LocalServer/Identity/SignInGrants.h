// The sign-in page's grants: the token each page carries (its request, signed, so that a post
// without it or with another is refused), the single-use codes the page's redirect hands the app,
// and their exchange for an ID token at the token endpoint.
#pragma once

#include <cstddef>
#include <cstdint>
#include <expected>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "LocalServer/Identity/AuthorizationRequest.h"
#include "LocalServer/Identity/SignInToken.h"

namespace quorla::local_server {

class ServerClock;

// What the token endpoint answers: the ID token, or the OAuth error code ("invalid_grant" ...).
struct SignInTokens {
    std::string idToken;
    std::string accessToken;
    std::string scope;
};

// Main thread only (the HTTP side); the codes live in memory and end with the process.
class SignInGrants {
public:
    // A page is answered within 10 minutes; a code is exchanged within 60 s, once.
    static constexpr std::int64_t kPageSeconds = 600;
    static constexpr std::int64_t kCodeSeconds = 60;
    // Codes waiting at once; the oldest give way, so no caller holds what the others need.
    static constexpr std::size_t kMaxCodes = 64;

    SignInGrants(std::string key, const SignInTokenSigner& signer, const ServerClock& clock);

    [[nodiscard]] const std::string& clientId() const { return signer_.clientId(); }

    // The page token of `request` shown to the computer's user `localUser`: the request and that
    // user, signed, valid for kPageSeconds.
    [[nodiscard]] std::string pageToken(const AuthorizationRequest& request,
                                        std::uint32_t localUser) const;
    // The request a page token of this server carries while it is valid, when it was shown to
    // `localUser`; none otherwise.
    [[nodiscard]] std::optional<AuthorizationRequest> pageRequest(std::string_view token,
                                                                  std::uint32_t localUser) const;

    // A new code for `identity`, a person of `localUser`, signing in through `request`.
    [[nodiscard]] std::string issueCode(const AuthorizationRequest& request,
                                        const SignInIdentity& identity, std::uint32_t localUser);

    // The exchange of the token endpoint's form ("grant_type" "authorization_code", "code",
    // "code_verifier", "client_id", "redirect_uri"; "client_secret" is not read) on a connection
    // of `localUser`. The code is used up by the first exchange naming it, whatever its outcome.
    // Errors: "invalid_request" (a field missing or given twice), "unsupported_grant_type",
    // "invalid_client", "invalid_grant" (a code unknown, used or expired, issued to another user,
    // another redirect or a verifier that does not match).
    [[nodiscard]] std::expected<SignInTokens, std::string> exchange(const FormPairs& form,
                                                                    std::uint32_t localUser);

private:
    struct Grant {
        AuthorizationRequest request;
        SignInIdentity identity;
        std::uint32_t localUser = 0;
        std::int64_t expiresMicroseconds = 0;
    };

    std::string key_;
    const SignInTokenSigner& signer_;
    const ServerClock& clock_;
    // By the SHA-256 of the code: the code itself is never kept.
    std::map<std::string, Grant, std::less<>> codes_;
};

}  // namespace quorla::local_server
