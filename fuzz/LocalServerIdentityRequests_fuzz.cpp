// The local server's readers of the identity requests any local user may send: the bodies of
// signUp (which reads none), signInWithPassword (a path it does not serve), signInWithIdp, the
// lookup and the token refresh, and the sign-in page's authorization query, form fields and token
// exchange. Nothing throws; a form is taken only as read, an address only in its checked form,
// and the exchange issues an ID token for the one code issued, its verifier, client and redirect,
// once.
//
// Input: one byte choosing the reader, the rest its body.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "LocalServer/Identity/AuthorizationRequest.h"
#include "LocalServer/Identity/IdentityRequests.h"
#include "LocalServer/Identity/ServerCrypto.h"
#include "LocalServer/Identity/SignInGrants.h"
#include "LocalServer/Identity/SignInToken.h"
#include "LocalServer/Store/ServerClock.h"
#include "LocalServer/Wire/HttpMessage.h"

namespace {

using namespace quorla::local_server;

constexpr std::int64_t kNowMicroseconds = 1'700'000'000'000'000;
const std::string kKey(32, 'k');
const std::string kVerifier(43, 'v');
const std::string kRedirect = "http://127.0.0.1:40123";

class FixedClock final : public ServerClock {
public:
    [[nodiscard]] std::int64_t nowMicroseconds() const override { return kNowMicroseconds; }
};

void checkAuthorization(std::string_view query) {
    const auto pairs = parseFormEncoded(query);
    if (!pairs) {
        return;
    }
    const auto request = readAuthorizationRequest(*pairs, "client");
    if (request && (!isLoopbackRedirect(request->redirectUri) || request->clientId != "client" ||
                    request->codeChallenge.size() != 43 || request->state.empty())) {
        std::abort();
    }
    for (const auto& [name, value] : *pairs) {
        if (const auto email = signInEmail(value)) {
            if (email->find('@') == std::string::npos || signInEmail(*email) != email) {
                std::abort();
            }
        }
        if (const auto shown = signInName(value); shown && signInName(*shown) != shown) {
            std::abort();
        }
    }
}

// The user of the computer whose connections these are.
constexpr std::uint32_t kLocalUser = 1000;

// One code issued for Ann; the fuzzed form is exchanged, then the right one.
void checkExchange(std::string_view body) {
    const auto pairs = parseFormEncoded(body);
    if (!pairs) {
        return;
    }
    const FixedClock clock;
    const SignInTokenSigner signer(kKey, "client");
    SignInGrants grants(kKey, signer, clock);
    const AuthorizationRequest request{.clientId = "client",
                                       .redirectUri = kRedirect,
                                       .state = "s",
                                       .codeChallenge = encodeBase64Url(sha256(kVerifier)),
                                       .scope = "openid",
                                       .nonce = std::nullopt};
    const SignInIdentity ann{.subject = "s1", .email = "ann@example.org", .name = "Ann"};
    const auto code = grants.issueCode(request, ann, kLocalUser);
    const auto fuzzed = grants.exchange(*pairs, kLocalUser);
    if (fuzzed) {
        // Only the code itself, which the input cannot know, could have been exchanged.
        std::abort();
    }
    const auto right = grants.exchange({{"grant_type", "authorization_code"},
                                        {"code", code},
                                        {"code_verifier", kVerifier},
                                        {"client_id", "client"},
                                        {"redirect_uri", kRedirect}},
                                       kLocalUser);
    if (!right || signer.verify(right->idToken, kNowMicroseconds / 1'000'000) != ann) {
        std::abort();
    }
    // Another user of the computer redeems none of Ann's codes, even with the right form.
    const auto another = grants.issueCode(request, ann, kLocalUser);
    if (grants.exchange({{"grant_type", "authorization_code"},
                         {"code", another},
                         {"code_verifier", kVerifier},
                         {"client_id", "client"},
                         {"redirect_uri", kRedirect}},
                        kLocalUser + 1)) {
        std::abort();
    }
    // The fuzzed form as a page token names no request.
    for (const auto& [name, value] : *pairs) {
        if (grants.pageRequest(value, kLocalUser)) {
            std::abort();
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) {
        return 0;
    }
    const std::string_view body(reinterpret_cast<const char*>(data + 1), size - 1);
    switch (data[0] % 5) {
        case 0:
            if (const auto token = readRefreshRequest(body); token && token->empty()) {
                std::abort();
            }
            break;
        case 1:
            (void)readLookupRequest(body);
            break;
        case 2:
            if (const auto read = readIdpRequest(body)) {
                if (read->linkedIdToken && !read->linking) {
                    std::abort();
                }
                if (read->credential) {
                    const SignInTokenSigner signer(kKey, "client");
                    (void)signer.verify(*read->credential, kNowMicroseconds / 1'000'000);
                }
            }
            break;
        case 3:
            checkExchange(body);
            break;
        default:
            checkAuthorization(body);
    }
    return 0;
}
