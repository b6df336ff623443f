/*
 * Runs Google sign-in from the consent page to the token exchange, with a scripted browser and the
 * test peer in place of the real services. The client opens a page, waits on a loopback address
 * for a redirect carrying its state, and trades the code for tokens, which the provider turns into
 * a credential or a mapped error. The browser's answer is the query it redirects with, where
 * {state} stands for the state of the opened page; without an answer the test sends redirects
 * itself. The recorded redirect statuses show how the listener treated each one, with 0 when
 * nobody answered.
 */
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <QByteArray>
#include <QCryptographicHash>

#include "FirebaseAdapters/Auth/AuthenticationSDKError.h"
#include "FirebaseAdapters/Auth/SignInCancellation.h"
#include "FirebaseAdapters/SignIn/GoogleCredentialProvider.h"
#include "FirebaseAdapters/SignIn/LoopbackGoogleSignIn.h"
#include "FirebaseAdapters/SignIn/UrlQueryItems.h"
#include "FirebaseAdapters/testing/CarriedError.h"
#include "FirebaseAdapters/testing/SignIn/RedirectingBrowser.h"
#include "FirebaseAdapters/tests/Auth/CloudAuthTest.h"
#include "RPCContract/Common/UrlParts.h"

namespace quorla::firebase_adapters {
namespace {

using app_logic::AcquiredAuthenticationCredential;
using app_logic::AuthAdapterError;
using testing::carriedError;

std::vector<UrlQueryItem> queryItems(std::string_view query) {
    return decodeUrlQueryItems(query).value();
}

// For lookups by name only: the order is lost, the first of two equal names wins, and a missing
// value reads as "". Tests that care about order or repetition use queryItems().
std::map<std::string, std::string> itemTable(std::string_view query) {
    std::map<std::string, std::string> table;
    for (const auto& item : queryItems(query)) {
        table.emplace(item.name, item.value.value_or(""));
    }
    return table;
}

class GoogleSignInTest : public CloudAuthTest {
protected:
    void SetUp() override {
        // The base class has to be set up first, because the peer's configuration is read right
        // after it.
        CloudAuthTest::SetUp();
        // A copy: the client ID and secret set here go to the sign-in client and leave the peer's
        // own configuration as it was.
        auto config = peer_->config();
        config.googleClientId = "desktop-client";
        config.googleClientSecret = "desktop secret";
        // The client gets the fixture's network and clock by address, so advancing the clock in a
        // test moves the client's time limit.
        signInClient = std::make_shared<LoopbackGoogleSignIn>(
            googleSignInConfiguration(config),
            rpc::RPCHttpClient{.network = &network, .clock = &clock}, browser.open());
        provider = std::make_unique<GoogleCredentialProvider>(signInClient);
        // Drops the requests recorded so far, so each test counts only those of its own attempts.
        forgetIdentityRequests();
    }

    // Runs a complete new attempt on every call, so it can be repeated after changing the
    // browser's or the peer's answer.
    AuthAdapterError failureOf(runtime::CallContext context = {}) {
        return failure(provider->acquireCredential(std::move(context)));
    }

    testing::RedirectingBrowser browser{network};
    std::shared_ptr<LoopbackGoogleSignIn> signInClient;
    std::unique_ptr<GoogleCredentialProvider> provider;
};

TEST_F(GoogleSignInTest, ThePeersTokensSignInAtTheServiceWithoutAnAppleCode) {
    const auto acquired = runtime::runToCompletion(provider->acquireCredential({}));

    EXPECT_EQ(acquired.appleAuthorizationCode, std::nullopt);
    const auto* credential = dynamic_cast<const FirebaseCredential*>(acquired.credential.get());
    ASSERT_NE(credential, nullptr);
    // The code "google-user" from the redirect reappears in both tokens, which ties the credential
    // to this very exchange.
    EXPECT_EQ(credential->value(),
              CloudAuthCredential(GoogleCloudCredential{.idToken = R"({"sub":"google-user"})",
                                                        .accessToken = "gat-google-user"}));
    // The browser may see the response to its redirect only after the credential is ready, so the
    // test waits for it before comparing.
    ASSERT_TRUE(runtime::runUntil([&] { return browser.redirectStatuses.size() == 1; }));
    EXPECT_EQ(browser.redirectStatuses, std::vector<int>{200});

    // The consent page, then the exchange with the page's redirect URI and the verifier behind
    // its challenge.
    ASSERT_EQ(browser.opened.size(), 1U);
    const auto page = rpc_contract::parseUrlParts(browser.opened.front()).value();
    EXPECT_EQ(page.path, "/google/authorize");
    const auto pageItems = queryItems(page.query.value_or(""));
    std::vector<std::string> names;
    for (const auto& item : pageItems) {
        names.push_back(item.name);
    }
    // Compares the names as a list, so a missing, extra, repeated or reordered item fails.
    EXPECT_EQ(names,
              (std::vector<std::string>{"client_id", "redirect_uri", "response_type", "scope",
                                        "code_challenge", "code_challenge_method", "state"}));
    const auto sent = itemTable(page.query.value_or(""));
    EXPECT_EQ(sent.at("client_id"), "desktop-client");
    // Only the prefix is compared, as the port is not known beforehand. The exchange below must
    // repeat the full address.
    EXPECT_TRUE(sent.at("redirect_uri").starts_with("http://127.0.0.1:"));
    EXPECT_EQ(sent.at("response_type"), "code");
    EXPECT_EQ(sent.at("scope"), "openid email profile");
    EXPECT_EQ(sent.at("code_challenge_method"), "S256");
    EXPECT_EQ(sent.at("state").size(), 64U);

    const auto requests = peer_->takeIdentityRequests();
    ASSERT_EQ(requests.size(), 1U);
    EXPECT_EQ(requests[0].path, "/google/token");
    EXPECT_EQ(requests[0].contentType, "application/x-www-form-urlencoded");
    const auto form = queryItems(requests[0].body);
    // Guards the indexing that follows; with fewer items form[5] would read past the end.
    ASSERT_EQ(form.size(), 6U);
    EXPECT_EQ(form[0], (UrlQueryItem{"code", "google-user"}));
    EXPECT_EQ(form[1], (UrlQueryItem{"client_id", "desktop-client"}));
    EXPECT_EQ(form[2], (UrlQueryItem{"client_secret", "desktop secret"}));
    EXPECT_EQ(form[3].name, "code_verifier");
    // Recomputes the S256 challenge of PKCE from the verifier: SHA-256, then base64url without
    // padding. The 32 hash bytes give 43 characters, where the padded form would have 44 and never
    // match.
    EXPECT_EQ(QCryptographicHash::hash(QByteArray::fromStdString(form[3].value.value_or("")),
                                       QCryptographicHash::Sha256)
                  .toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals)
                  .toStdString(),
              sent.at("code_challenge"));
    EXPECT_EQ(form[4], (UrlQueryItem{"grant_type", "authorization_code"}));
    // The token request has to name the same redirect URI as the page, port included.
    EXPECT_EQ(form[5], (UrlQueryItem{"redirect_uri", sent.at("redirect_uri")}));

    const auto user = signIn(acquired.credential);
    EXPECT_EQ(user.providerIDs, std::vector<std::string>{"google.com"});
}

TEST_F(GoogleSignInTest, EveryAttemptHasItsOwnStateAndVerifier) {
    (void)runtime::runToCompletion(provider->acquireCredential({}));
    (void)runtime::runToCompletion(provider->acquireCredential({}));

    ASSERT_EQ(browser.opened.size(), 2U);
    const auto first = itemTable(rpc_contract::parseUrlParts(browser.opened[0])->query.value());
    const auto second = itemTable(rpc_contract::parseUrlParts(browser.opened[1])->query.value());
    EXPECT_NE(first.at("state"), second.at("state"));
    // The verifier itself is not on the page, but equal verifiers would give equal challenges, so
    // different challenges prove different verifiers.
    EXPECT_NE(first.at("code_challenge"), second.at("code_challenge"));
}

TEST_F(GoogleSignInTest, TheRedirectsRefusalsAreCancelledOrUnavailable) {
    // With the right state, access_denied means that the user said no, which is a cancellation and
    // not a failure.
    browser.answer = "error=access_denied&state={state}";
    EXPECT_TRUE(failureOf().is<AuthAdapterError::Cancelled>());

    // These also carry the right state, so unlike the foreign redirects of the next test they end
    // the attempt: another error, no code, an empty code, and two codes.
    const std::vector<std::string> refused = {
        "error=server_error&state={state}",
        "state={state}",
        "code=&state={state}",
        "code=a&code=b&state={state}",
    };
    for (const auto& answer : refused) {
        browser.answer = answer;
        EXPECT_EQ(carriedError<GoogleSignInError>(failureOf()),
                  GoogleSignInError{kGoogleSignInUnknownCode})
            << answer;
    }
    // None reached the token endpoint.
    EXPECT_TRUE(peer_->takeIdentityRequests().empty());
}

TEST_F(GoogleSignInTest, ARedirectWithoutTheSentStateIsRefusedAndTheSignInGoesOn) {
    browser.answer = std::nullopt;
    auto signingIn = provider->acquireCredential({});
    // Redirects can be sent only after the page was opened, since their address and state come
    // from its URL.
    ASSERT_TRUE(runtime::runUntil([&] { return browser.opened.size() == 1; }));

    // Any local process can send these; none may end the sign-in.
    const std::vector<std::string> foreign = {
        "error=access_denied&state=other",           "code=intruder&state=other", "code=intruder",
        "code=intruder&state={state}&state={state}", "code=%FF&state={state}",
    };
    // The first three carry a foreign state or none. The fourth repeats the right state, and the
    // fifth has the right state but a code that does not decode to valid UTF-8.
    for (const auto& query : foreign) {
        browser.redirect(query);
    }
    // Waits for all five refusals before the good redirect is sent, so its 200 is sure to be the
    // last status in the list.
    ASSERT_TRUE(runtime::runUntil([&] { return browser.redirectStatuses.size() == 5; }));
    // The sign-in is still waiting, so refusing a redirect has not closed the listener.
    EXPECT_FALSE(signingIn.isReady());
    browser.redirect("code=google-user&state={state}");
    const auto acquired = runtime::runToCompletion(std::move(signingIn));

    EXPECT_EQ(browser.redirectStatuses, (std::vector<int>{400, 400, 400, 400, 400, 200}));
    const auto* credential = dynamic_cast<const FirebaseCredential*>(acquired.credential.get());
    ASSERT_NE(credential, nullptr);
    EXPECT_EQ(credential->value(),
              CloudAuthCredential(GoogleCloudCredential{.idToken = R"({"sub":"google-user"})",
                                                        .accessToken = "gat-google-user"}));
}

TEST_F(GoogleSignInTest, NoRedirectWithinTenMinutesIsUnavailable) {
    browser.answer = std::nullopt;
    auto signingIn = provider->acquireCredential({});
    ASSERT_TRUE(runtime::runUntil([&] { return browser.opened.size() == 1; }));

    // The limit is 10 * 60 * 1000 = 600,000 ms. At 599,999 the attempt must still be open, and the
    // one millisecond added below ends it.
    clock.advanceBy(10 * 60 * 1000 - 1);
    runtime::runUntilIdle();
    EXPECT_FALSE(signingIn.isReady());
    clock.advanceBy(1);

    EXPECT_EQ(carriedError<GoogleSignInError>(failure(std::move(signingIn))),
              GoogleSignInError{kGoogleSignInUnknownCode});
    browser.redirect("code=google-user&state={state}");
    ASSERT_TRUE(runtime::runUntil([&] { return browser.redirectStatuses.size() == 1; }));
    // 0 instead of an HTTP status: the listener closed with the time limit, so even a valid
    // redirect gets no answer.
    EXPECT_EQ(browser.redirectStatuses, std::vector<int>{0});
}

TEST_F(GoogleSignInTest, UnusableTokenAnswersAreUnavailable) {
    // A successful answer that lacks only the ID token has its own error, unlike the answers in
    // the table below, which all end in the unknown code.
    peer_->scriptIdentity(
        "/google/token",
        {{{"status", 200}, {"body", {{"access_token", "gat"}, {"token_type", "Bearer"}}}}});
    EXPECT_EQ(carriedError<AuthenticationSDKError>(failureOf()),
              AuthenticationSDKError::missingIdentityToken);

    // An error status, a missing access token, an ID token that is a number instead of a string,
    // and a body that is not an object.
    const std::vector<nlohmann::json> answers = {
        {{"status", 400}, {"body", {{"error", "invalid_grant"}}}},
        {{"status", 200}, {"body", {{"id_token", "T"}}}},
        {{"status", 200}, {"body", {{"id_token", 1}, {"access_token", "A"}}}},
        {{"status", 200}, {"body", nlohmann::json::array()}},
    };
    // The answer is scripted anew before each attempt, because every failureOf() call makes its
    // own token request.
    for (const auto& answer : answers) {
        peer_->scriptIdentity("/google/token", {answer});
        EXPECT_EQ(carriedError<GoogleSignInError>(failureOf()),
                  GoogleSignInError{kGoogleSignInUnknownCode})
            << answer.dump();
    }
}

TEST_F(GoogleSignInTest, ABrowserThatCannotOpenIsUnavailable) {
    // The attempt has to fail at once here: no page is shown, so no redirect could ever end it.
    browser.opens = false;
    EXPECT_EQ(carriedError<GoogleSignInError>(failureOf()),
              GoogleSignInError{kGoogleSignInUnknownCode});
}

TEST_F(GoogleSignInTest, ATaskCancelledDuringTheSignInIsCancelledWhateverArrivesLater) {
    // Cancels at three points: while waiting for the redirect, during the token exchange, and
    // before the attempt starts.
    runtime::CancellationSource beforeRedirect;
    browser.answer = std::nullopt;
    auto waiting = provider->acquireCredential({.cancellation = beforeRedirect.token()});
    ASSERT_TRUE(runtime::runUntil([&] { return browser.opened.size() == 1; }));
    beforeRedirect.cancel();
    // A redirect that would have succeeded, sent after the cancellation but before the result is
    // read; it must not turn the outcome into a credential.
    browser.redirect("code=google-user&state={state}");
    EXPECT_TRUE(failure(std::move(waiting)).is<AuthAdapterError::Cancelled>());
    ASSERT_TRUE(runtime::runUntil([&] { return browser.redirectStatuses.size() == 1; }));
    // The listener is gone: the late redirect finds nobody.
    EXPECT_EQ(browser.redirectStatuses, std::vector<int>{0});

    runtime::CancellationSource duringExchange;
    browser.answer = "code=google-user&state={state}";
    // Holds the token request without an answer, which keeps the attempt inside the exchange until
    // the test releases it.
    peer_->scriptIdentity("/google/token", {{{"hold", true}}});
    auto exchanging = provider->acquireCredential({.cancellation = duringExchange.token()});
    // Without this wait the cancellation could come before the exchange and would only repeat the
    // first case.
    ASSERT_TRUE(peer_->awaitIdentityRequests(1));
    duringExchange.cancel();
    // Released only after the cancellation, so the tokens arrive too late to count.
    peer_->releaseIdentityRequests();
    EXPECT_TRUE(failure(std::move(exchanging)).is<AuthAdapterError::Cancelled>());

    runtime::CancellationSource already;
    already.cancel();
    EXPECT_TRUE(failureOf({.cancellation = already.token()}).is<AuthAdapterError::Cancelled>());
    // The first two attempts opened one page each; the one cancelled beforehand opened none.
    EXPECT_EQ(browser.opened.size(), 2U);
}

}  // namespace
}  // namespace quorla::firebase_adapters
