/*
 * Drives Apple sign-in attempts against fake web authentication sessions and checks the credential
 * or the error each attempt ends with. A test starts an attempt through the fixture, which opens a
 * session and records its authorization URL, then reports a callback or an error on that session
 * and awaits the task. A matching callback has to repeat the state from the recorded URL, so it
 * can be built only once the session exists. The fixture and the provider share one fake, whose
 * list of sessions grows with each attempt in a test.
 */
#include "FirebaseAdapters/SignIn/AppleCredentialProvider.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "FirebaseAdapters/SignIn/AppleSignInCallback.h"
#include "FirebaseAdapters/SignIn/UrlQueryItems.h"
#include "FirebaseAdapters/testing/CarriedError.h"
#include "FirebaseAdapters/testing/SignIn/FakeWebAuthenticationSessions.h"
#include "FirebaseAdapters/tests/Auth/CloudAuthTest.h"
#include "LocalDBModel/Core/Sha256.h"
#include "RPCContract/Common/UrlParts.h"

namespace quorla::firebase_adapters {
namespace {

using app_logic::AcquiredAuthenticationCredential;
using app_logic::AuthAdapterError;
using testing::carriedError;
using testing::FakeWebAuthenticationSessions;

const AppleWebAuthenticationConfiguration kAppleSignInConfiguration{
    .servicesID = "app.quorla.signin",
    .redirectURI = "https://quorla.app/apple/callback",
    .callbackScheme = "quorla"};

// The authorization URL's query items by name.
std::map<std::string, std::string> authorizationItems(const std::string& url) {
    const auto parts = rpc_contract::parseUrlParts(url);
    const auto decoded = decodeUrlQueryItems(parts.value().query.value_or(""));
    // A map suffices for lookups by name, but emplace keeps the first of two items with the same
    // name, and an item without a value reads as "". Neither case can be told apart through this
    // helper.
    std::map<std::string, std::string> items;
    for (const auto& item : decoded.value()) {
        items.emplace(item.name, item.value.value_or(""));
    }
    return items;
}

// The error an ended attempt failed with; fails the test when it did not fail so.
AuthAdapterError failureOf(QCoro::Task<AcquiredAuthenticationCredential>& task) {
    // The attempt has to end before its result is taken. The task is then moved from, so the
    // caller must not await it again.
    EXPECT_TRUE(runtime::runUntil([&] { return task.isReady(); }));
    try {
        (void)runtime::runToCompletion(std::move(task));
    } catch (const AuthAdapterError& error) {
        return error;
    }
    ADD_FAILURE() << "the attempt did not fail with an AuthAdapterError";
    // A value must still be returned after the recorded failure. No test here expects Offline, so
    // the caller's own check fails too instead of passing by chance.
    return AuthAdapterError(AuthAdapterError::Offline{});
}

class AppleCredentialProviderTest : public CloudAuthTest {
protected:
    // Starts an attempt and answers its session.
    QCoro::Task<AcquiredAuthenticationCredential> start(runtime::CallContext context = {}) {
        auto task = provider.acquireCredential(std::move(context));
        // Running the loop until it is idle takes the attempt as far as it gets without an answer,
        // so a test can look at the session right after this returns.
        runtime::runUntilIdle();
        return task;
    }

    // Sessions are numbered from zero in the order they were opened. at() throws when the attempt
    // opened none, so a test fails there instead of reading past the end.
    [[nodiscard]] FakeWebAuthenticationSessions::Session& session(std::size_t index = 0) const {
        return *sessions->sessions.at(index);
    }

    // The callback of the last session's attempt with `fragment` after its state.
    [[nodiscard]] std::string callback(const std::string& fragment) const {
        // Takes the newest session, so build an attempt's callback before starting the next one;
        // otherwise it carries the wrong state. At least one session must exist.
        const auto& running = *sessions->sessions.back();
        return "quorla://apple-signin#state=" + authorizationItems(running.url).at("state") +
               fragment;
    }

    // Must stay declared before the provider: members are initialized in order of declaration, and
    // the provider's initializer reads this pointer.
    std::shared_ptr<FakeWebAuthenticationSessions> sessions =
        std::make_shared<FakeWebAuthenticationSessions>();
    AppleCredentialProvider provider{kAppleSignInConfiguration, sessions};
};

TEST_F(AppleCredentialProviderTest, TheAnswerSignsInAtTheServiceWithItsNonce) {
    auto task = start();
    // An assertion rather than an expectation, because the lines below dereference the session.
    ASSERT_EQ(sessions->sessions.size(), 1U);
    EXPECT_TRUE(session().started);
    EXPECT_EQ(session().callbackScheme, "quorla");

    // The token is percent-encoded JSON, so the equality below also shows that callback items are
    // decoded: %7B, %22, %3A and %7D become {, ", : and }.
    session().report(callback(R"(&id_token=%7B%22sub%22%3A%22apple-1%22%7D&code=C1)"));
    const auto acquired = runtime::runToCompletion(std::move(task));

    EXPECT_EQ(acquired.appleAuthorizationCode, "C1");
    const auto* credential = dynamic_cast<const FirebaseCredential*>(acquired.credential.get());
    ASSERT_NE(credential, nullptr);
    const auto& apple = std::get<AppleCloudCredential>(credential->value());
    EXPECT_EQ(apple.idToken, R"({"sub":"apple-1"})");
    // The nonce sent is the hash of the one the credential carries.
    EXPECT_EQ(authorizationItems(session().url).at("nonce"),
              local_db::sha256LowerHex(apple.rawNonce));

    const auto user = signIn(acquired.credential);
    EXPECT_EQ(user.providerIDs, std::vector<std::string>{"apple.com"});
    // The same credential used a second time has to reach the same user, not create another one.
    EXPECT_EQ(signIn(acquired.credential).uid, user.uid);
}

TEST_F(AppleCredentialProviderTest, EveryAttemptHasItsOwnNonceAndState) {
    auto first = start();
    // The first attempt is answered before the second starts, since callback() reads the state of
    // the newest session.
    session(0).report(callback("&id_token=T&code=C"));
    const auto firstCredential = runtime::runToCompletion(std::move(first));
    auto second = start();
    session(1).report(callback("&id_token=T&code=C"));
    const auto secondCredential = runtime::runToCompletion(std::move(second));

    const auto firstItems = authorizationItems(session(0).url);
    const auto secondItems = authorizationItems(session(1).url);
    EXPECT_NE(firstItems.at("nonce"), secondItems.at("nonce"));
    EXPECT_NE(firstItems.at("state"), secondItems.at("state"));
    for (const auto& items : {firstItems, secondItems}) {
        // 64 lowercase hex digits, the length of 32 bytes written in hex. Finding no character
        // outside the set means the value needs no encoding in a URL.
        EXPECT_EQ(items.at("state").size(), 64U);
        EXPECT_EQ(items.at("state").find_first_not_of("0123456789abcdef"), std::string::npos);
    }
    // Casting to a reference throws std::bad_cast when the credential is of another type, so no
    // null check is needed here.
    const auto nonceOf = [](const AcquiredAuthenticationCredential& acquired) {
        return std::get<AppleCloudCredential>(
                   dynamic_cast<const FirebaseCredential&>(*acquired.credential).value())
            .rawNonce;
    };
    EXPECT_NE(nonceOf(firstCredential), nonceOf(secondCredential));
    EXPECT_EQ(nonceOf(firstCredential).size(), 64U);
}

TEST_F(AppleCredentialProviderTest, TheSessionsEndsBecomeMappedErrors) {
    // What a session reports: a fragment becomes a callback URL with the right state, while no
    // fragment means that no URL is reported at all.
    struct Case {
        const char* name;
        std::optional<std::string> fragment;
        std::optional<WebAuthenticationSessionError> error;
    };
    // Closing the window and declining on Apple's page arrive by different ways, one as a session
    // error and one inside a callback, yet both have to count as a cancellation.
    const std::vector<Case> cancelled = {
        {"closed by the user", std::nullopt, WebAuthenticationSessionError{1}},
        {"declined at Apple", "&error=user_cancelled_authorize", std::nullopt},
    };
    for (const auto& each : cancelled) {
        auto task = start();
        // Sessions of earlier rounds stay in the list, so the current one is always the last.
        session(sessions->sessions.size() - 1)
            .report(each.fragment ? std::optional(callback(*each.fragment)) : std::nullopt,
                    each.error);
        EXPECT_TRUE(failureOf(task).is<AuthAdapterError::Cancelled>()) << each.name;
    }

    // Pairs each report with the cause the error has to carry. A report with neither URL nor error
    // counts as an invalid callback, while a session error other than the cancellation code means
    // the session was unavailable.
    const std::vector<std::pair<Case, AppleWebAuthenticationError>> unavailable = {
        {{"failed", std::nullopt, WebAuthenticationSessionError{2}},
         AppleWebAuthenticationError::sessionUnavailable},
        {{"without URL", std::nullopt, std::nullopt}, AppleWebAuthenticationError::invalidCallback},
        {{"rejected", "&error=invalid_request", std::nullopt},
         AppleWebAuthenticationError::authorizationRejected},
        {{"without code", "&id_token=T", std::nullopt},
         AppleWebAuthenticationError::invalidCallback},
    };
    for (const auto& [each, expected] : unavailable) {
        auto task = start();
        session(sessions->sessions.size() - 1)
            .report(each.fragment ? std::optional(callback(*each.fragment)) : std::nullopt,
                    each.error);
        EXPECT_EQ(carriedError<AppleWebAuthenticationError>(failureOf(task)), expected)
            << each.name;
    }

    // Written by hand because callback() would insert the right state. Token and code are both
    // present, so only the state can be the reason for the refusal.
    auto wrongState = start();
    session(sessions->sessions.size() - 1)
        .report("quorla://apple-signin#state=other&id_token=T&code=C");
    EXPECT_EQ(carriedError<AppleWebAuthenticationError>(failureOf(wrongState)),
              AppleWebAuthenticationError::stateMismatch);
}

TEST_F(AppleCredentialProviderTest, ASessionThatCannotStartIsUnavailable) {
    // Has to be set before start(), which already tries to open the session. The result is the
    // same error as for a session that fails later.
    sessions->sessionsStart = false;
    auto task = start();
    EXPECT_EQ(carriedError<AppleWebAuthenticationError>(failureOf(task)),
              AppleWebAuthenticationError::sessionUnavailable);
}

TEST_F(AppleCredentialProviderTest, CancellingTheTaskEndsTheAttemptOnce) {
    runtime::CancellationSource source;
    auto task = start({.cancellation = source.token()});
    ASSERT_EQ(sessions->sessions.size(), 1U);
    EXPECT_FALSE(task.isReady());

    source.cancel();
    // Checked without running the loop in between: the cancellation reaches the session within the
    // cancel() call itself.
    EXPECT_TRUE(session().cancelled);
    // The session's own report of its cancellation, and even a late answer, change nothing.
    session().report(std::nullopt, WebAuthenticationSessionError{1});
    // This callback has the right state, a token and a code, so it would complete an attempt that
    // was still open.
    session().report(callback("&id_token=T&code=C"));
    EXPECT_TRUE(failureOf(task).is<AuthAdapterError::Cancelled>());
}

TEST_F(AppleCredentialProviderTest, AnAlreadyCancelledTaskOpensNothing) {
    runtime::CancellationSource source;
    // Cancelled before the attempt begins, so the provider has to notice the token before it opens
    // a session.
    source.cancel();
    auto task = start({.cancellation = source.token()});
    EXPECT_TRUE(failureOf(task).is<AuthAdapterError::Cancelled>());
    EXPECT_TRUE(sessions->sessions.empty());
}

}  // namespace
}  // namespace quorla::firebase_adapters
