// Google sign-in as an installed application does it (OAuth 2.0 with PKCE): the consent page in
// the desktop's browser, the browser redirected to a one-shot listener on 127.0.0.1, the code
// exchanged at the token endpoint.
#pragma once

#include <optional>
#include <string>

#include "FirebaseAdapters/Config/CloudConfig.h"
#include "FirebaseAdapters/SignIn/GoogleSignInClient.h"
#include "FirebaseAdapters/SignIn/SystemBrowser.h"
#include "RPC/Protocol/HttpExchange.h"

namespace quorla::firebase_adapters {

struct GoogleSignInConfiguration {
    // A "Desktop app" OAuth client: its identifier, and the secret Google issues with it (which
    // such a client cannot keep secret; the verifier is what protects the code).
    std::string clientID;
    std::optional<std::string> clientSecret;
    std::string authorizeURL;
    std::string tokenURL;

    bool operator==(const GoogleSignInConfiguration&) const = default;
};

// The client of `config`'s "googleClientId" and "googleClientSecret" on its "googleAuthorize" and
// "googleToken" endpoints (else Google's); AuthAdapterError configuration without a client
// identifier.
[[nodiscard]] GoogleSignInConfiguration googleSignInConfiguration(const CloudConfig& config);

// Each sign-in has its own listener, state and code verifier. The browser is opened on the
// authorize URL with "client_id", "redirect_uri" ("http://127.0.0.1:<port>"), "response_type"
// ("code"), "scope" ("openid email profile"), "code_challenge" (S256), "code_challenge_method"
// and "state". A redirect without that state is answered 400 and ignored, so no other local
// process can end the sign-in (LoopbackRedirectListener). No redirect within 10 min on the HTTP
// client's clock, another error than "access_denied" (kGoogleSignInCanceledCode), a browser that
// cannot be opened and a token answer without an access token are GoogleSignInError
// kGoogleSignInUnknownCode. The exchange runs 60 s on the HTTP client's clock, follows no redirect
// and reads at most 64 KiB. Codes and tokens are never logged.
class LoopbackGoogleSignIn final : public GoogleSignInClient {
public:
    LoopbackGoogleSignIn(GoogleSignInConfiguration configuration, rpc::RPCHttpClient http,
                         OpenBrowser openBrowser);

    QCoro::Task<GoogleSignInTokens> signIn(runtime::CancellationToken cancellation) override;

private:
    QCoro::Task<GoogleSignInTokens> exchange(std::string code, std::string verifier,
                                             std::string redirectURI,
                                             runtime::CancellationToken cancellation);

    GoogleSignInConfiguration configuration_;
    rpc::RPCHttpClient http_;
    OpenBrowser openBrowser_;
};

}  // namespace quorla::firebase_adapters
