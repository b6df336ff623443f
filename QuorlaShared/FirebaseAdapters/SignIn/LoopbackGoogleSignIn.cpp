/*
 * Drives one authorization code sign-in from the consent page to the tokens. signIn() starts a
 * listener, opens the browser on a URL that names the listener's port, and waits for the
 * redirect's query. authorizationCode() takes the code from that query, exchange() posts it with
 * the verifier, and readTokenAnswer() checks the JSON that comes back. Failures other than
 * cancellation become GoogleSignInError through fail().
 */
#include "FirebaseAdapters/SignIn/LoopbackGoogleSignIn.h"

#include <map>
#include <utility>

#include <QByteArray>
#include <QCryptographicHash>

#include "Domain/Core/Json.h"
#include "FirebaseAdapters/Auth/AuthAdapterErrorMapping.h"
#include "FirebaseAdapters/Auth/CloudAuthForm.h"
#include "FirebaseAdapters/Auth/SignInCancellation.h"
#include "FirebaseAdapters/SignIn/LoopbackRedirectListener.h"
#include "FirebaseAdapters/SignIn/SignInRandom.h"
#include "FirebaseAdapters/SignIn/UrlQueryItems.h"
#include "Runtime/CancellationError.h"

namespace quorla::firebase_adapters {
namespace {

constexpr double kExchangeTimeoutSeconds = 60;
constexpr std::size_t kMaxTokenAnswerBytes = 64 * 1024;

[[noreturn]] void fail(int code = kGoogleSignInUnknownCode) {
    throw GoogleSignInError{code};
}

// The base64url SHA-256 of the verifier, unpadded.
std::string codeChallenge(const std::string& verifier) {
    // The hash covers the verifier's text as it is later sent, not the bytes its digits stand for.
    // Its 32 bytes become 43 characters without padding.
    return QCryptographicHash::hash(QByteArray::fromStdString(verifier), QCryptographicHash::Sha256)
        .toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals)
        .toStdString();
}

// The redirect's authorization code; the listener took only a redirect carrying our state.
std::string authorizationCode(std::string_view query) {
    const auto items = decodeUrlQueryItems(query);
    if (!items) {
        fail();
    }
    std::map<std::string, std::string, std::less<>> table;
    for (const auto& item : *items) {
        // A name without "=" or a repeated name refuses the whole redirect, so "code=a&code=b"
        // fails rather than one of the two being picked.
        if (!item.value || !table.emplace(item.name, *item.value).second) {
            fail();
        }
    }
    // Looked up before the code, so a redirect that carries both counts as a failure.
    if (const auto error = table.find("error"); error != table.end()) {
        fail(error->second == "access_denied" ? kGoogleSignInCanceledCode
                                              : kGoogleSignInUnknownCode);
    }
    const auto code = table.find("code");
    if (code == table.end() || code->second.empty()) {
        fail();
    }
    return code->second;
}

GoogleSignInTokens readTokenAnswer(const std::string& body) {
    // With exceptions turned off, malformed JSON gives a discarded value, which is not an object
    // and so fails the next check like an array or a number.
    const auto answer = nlohmann::json::parse(body, nullptr, false);
    if (!answer.is_object()) {
        fail();
    }
    const auto accessToken = answer.find("access_token");
    // The type is checked before get_ref(), which throws a JSON exception on anything but a
    // string.
    if (accessToken == answer.end() || !accessToken->is_string() ||
        accessToken->get_ref<const std::string&>().empty()) {
        fail();
    }
    GoogleSignInTokens tokens{.idToken = "", .accessToken = accessToken->get<std::string>()};
    // An absent identity token is left empty for the caller to judge; one of another type fails
    // here.
    if (const auto idToken = answer.find("id_token"); idToken != answer.end()) {
        if (!idToken->is_string()) {
            fail();
        }
        tokens.idToken = idToken->get<std::string>();
    }
    return tokens;
}

}  // namespace

GoogleSignInConfiguration googleSignInConfiguration(const CloudConfig& config) {
    if (!config.googleClientId || config.googleClientId->empty()) {
        throwConfigurationError();
    }
    const auto& endpoints = config.endpoints;
    return {.clientID = *config.googleClientId,
            .clientSecret = config.googleClientSecret,
            .authorizeURL = endpoints.googleAuthorize
                                ? endpoints.googleAuthorize->url
                                : "https://accounts.google.com/o/oauth2/v2/auth",
            .tokenURL = endpoints.googleToken ? endpoints.googleToken->url
                                              : "https://oauth2.googleapis.com/token"};
}

LoopbackGoogleSignIn::LoopbackGoogleSignIn(GoogleSignInConfiguration configuration,
                                           rpc::RPCHttpClient http, OpenBrowser openBrowser)
    : configuration_(std::move(configuration)),
      http_(std::move(http)),
      openBrowser_(std::move(openBrowser)) {}

QCoro::Task<GoogleSignInTokens> LoopbackGoogleSignIn::signIn(
    runtime::CancellationToken cancellation) {
    cancellation.throwIfCancelled();
    const auto state = randomHexNonce();
    const auto verifier = randomHexNonce();
    // Lives in this coroutine's frame until the exchange has ended. The accepted sockets are
    // children of its server, so destroying it earlier could cut off the page still being sent to
    // the browser.
    LoopbackRedirectListener listener(*http_.clock, state);
    // Must come before the URL is built: the port is known only once the listener is bound, and
    // the browser may be redirected at once.
    if (!listener.listen()) {
        fail();
    }
    auto redirectURI = "http://127.0.0.1:" + std::to_string(listener.port());
    const auto& authorizeURL = configuration_.authorizeURL;
    // An authorize URL that already has a query is extended, so one ending in "?a=1" goes on with
    // "&client_id=".
    const auto url = authorizeURL + (authorizeURL.find('?') == std::string::npos ? "?" : "&") +
                     formEncoded({{"client_id", configuration_.clientID},
                                  {"redirect_uri", redirectURI},
                                  {"response_type", "code"},
                                  {"scope", "openid email profile"},
                                  {"code_challenge", codeChallenge(verifier)},
                                  {"code_challenge_method", "S256"},
                                  {"state", state}});
    if (!openBrowser_(url)) {
        fail();
    }
    const auto query = co_await listener.redirectQuery(cancellation);
    if (!query) {
        fail();
    }
    // The exchange repeats the redirect URI of the authorize request, because OAuth has the token
    // endpoint compare the two. The verifier likewise has to match the challenge sent earlier.
    co_return co_await exchange(authorizationCode(*query), verifier, std::move(redirectURI),
                                std::move(cancellation));
}

QCoro::Task<GoogleSignInTokens> LoopbackGoogleSignIn::exchange(
    std::string code, std::string verifier, std::string redirectURI,
    runtime::CancellationToken cancellation) {
    std::vector<std::pair<std::string, std::string>> form = {
        {"code", std::move(code)}, {"client_id", configuration_.clientID}};
    // Sent only when configured; without it the form has no such field at all, not an empty one.
    if (configuration_.clientSecret) {
        form.emplace_back("client_secret", *configuration_.clientSecret);
    }
    form.emplace_back("code_verifier", std::move(verifier));
    form.emplace_back("grant_type", "authorization_code");
    form.emplace_back("redirect_uri", std::move(redirectURI));
    rpc::HttpPost post{.url = configuration_.tokenURL,
                       .headers = {{"content-type", {"application/x-www-form-urlencoded"}},
                                   {"accept", {"application/json"}}},
                       .body = formEncoded(form),
                       .timeoutSeconds = kExchangeTimeoutSeconds,
                       .maxAnswerBytes = kMaxTokenAnswerBytes};
    const auto answer = co_await rpc::postOverHttp(http_, std::move(post), cancellation);
    if (!answer) {
        // No answer can mean a cancellation or a failed transfer. Checking the token first lets a
        // cancellation surface as CancellationError instead of a sign-in failure.
        cancellation.throwIfCancelled();
        fail();
    }
    // The status has to be exactly 200, and a body over the limit is refused before any parsing.
    if (answer->bodyTooLarge || answer->httpStatus != 200) {
        fail();
    }
    co_return readTokenAnswer(answer->body);
}

}  // namespace quorla::firebase_adapters
