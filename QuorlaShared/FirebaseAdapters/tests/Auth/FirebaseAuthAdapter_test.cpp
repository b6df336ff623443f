/*
 * Drives the adapter and its client against the cloud peer and checks both what a caller gets and
 * which requests went out. A test that needs a certain moment holds the peer's answer, starts a
 * task, waits until the peer has the request, and only then cancels, signs out or moves the fake
 * clock. The task is run to its end after that, and its result or its AuthAdapterError is
 * compared. The peer's request record is shared by all steps of a test, so it is emptied before a
 * part that counts requests.
 */
#include "FirebaseAdapters/Auth/FirebaseAuthAdapter.h"

#include <algorithm>
#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include <QLoggingCategory>
#include <QTcpServer>

#include "Domain/Core/Json.h"
#include "FirebaseAdapters/Auth/AuthenticationSDKError.h"
#include "FirebaseAdapters/testing/CapturedLog.h"
#include "FirebaseAdapters/testing/CarriedError.h"
#include "FirebaseAdapters/tests/Auth/CloudAuthTest.h"
#include "FirebaseAdapters/tests/SilentServers.h"
#include "RPC/testing/RequestBodySent.h"
#include "Runtime/testing/EventLoopDriving.h"

namespace quorla::firebase_adapters {
namespace {

using app_logic::AuthAdapterError;
using app_logic::AuthenticationUser;

// Compares the whole path, so requests to other endpoints do not disturb the number.
std::size_t countPath(const std::vector<testing::IdentityRequest>& requests,
                      const std::string& path) {
    return static_cast<std::size_t>(
        std::ranges::count(requests, path, &testing::IdentityRequest::path));
}

using StateChanges = runtime::AsyncStream<std::optional<AuthenticationUser>>;
// What a stream's next() answers: none once it ended, else the user or none for nobody.
using NextChange = std::optional<std::optional<AuthenticationUser>>;

// Turns one next() into a task that runToCompletion can drive. The stream is held by reference and
// must outlive the task.
QCoro::Task<NextChange> nextChange(StateChanges& changes) {
    co_return co_await changes.next();
}

// A credential that derives from the base but is no FirebaseCredential, which the adapter must
// refuse with unsupportedCredential.
class OtherCredential final : public app_logic::AuthenticationCredential {};

using FirebaseAuthAdapterTest = CloudAuthTest;

TEST_F(FirebaseAuthAdapterTest,
       OverlappingAnonymousSignInsShareOneSignUpAndLaterCallsReuseTheUser) {
    // A QCoro task starts running at the call, and neither is driven to its end before both exist,
    // so the second call meets the first sign-up still under way.
    auto first = adapter->signInAnonymously({});
    auto second = adapter->signInAnonymously({});

    const auto firstSession = runtime::runToCompletion(std::move(first));
    const auto secondSession = runtime::runToCompletion(std::move(second));

    EXPECT_EQ(firstSession, secondSession);
    EXPECT_TRUE(firstSession.user.isAnonymous);
    EXPECT_FALSE(firstSession.idToken.empty());
    // Taking the requests also empties the peer's record, so the check at the end sees only what
    // the third call sends.
    EXPECT_EQ(countPath(peer_->takeIdentityRequests(), "/v1/accounts:signUp"), 1U);

    // With a user at hand the call is answered from the kept session: the same uid and no request
    // at all.
    const auto third = runtime::runToCompletion(adapter->signInAnonymously({}));

    EXPECT_EQ(third.user.uid, firstSession.user.uid);
    EXPECT_TRUE(peer_->takeIdentityRequests().empty());
}

TEST_F(FirebaseAuthAdapterTest, AnonymousSignInReturnsTheLinkedUserWithItsCachedToken) {
    const auto user = signIn(google("g-1"));
    // Drops the requests of the Google sign-in, so the empty record at the end speaks for the
    // anonymous call alone.
    forgetIdentityRequests();

    const auto session = runtime::runToCompletion(adapter->signInAnonymously({}));

    // The Google user stays: an anonymous sign-in must not replace a signed-in user, nor turn it
    // into an anonymous one.
    EXPECT_EQ(
        session.user,
        (AuthenticationUser{.uid = user.uid, .isAnonymous = false, .providerIDs = {"google.com"}}));
    EXPECT_EQ(session.idToken, runtime::runToCompletion(adapter->idToken(false)));
    EXPECT_TRUE(peer_->takeIdentityRequests().empty());
}

TEST_F(FirebaseAuthAdapterTest, ACancelledJoinerLeavesTheSharedSignInRunning) {
    // The held answer keeps the sign-up open until releaseIdentityRequests(), so both callers are
    // still waiting when the cancellation comes.
    peer_->scriptIdentity("/v1/accounts:signUp", {{{"hold", true}}});
    runtime::CancellationSource cancelled;
    // The cancelled caller is the one that came first, so the shared sign-up must not hang on the
    // token of the call that started it.
    auto joiner = adapter->signInAnonymously({.cancellation = cancelled.token()});
    auto waiter = adapter->signInAnonymously({});
    ASSERT_TRUE(peer_->awaitIdentityRequests(1));

    cancelled.cancel();
    // Checked before the release: the cancelled caller gets its error at once, without waiting for
    // the service.
    EXPECT_TRUE(failure(std::move(joiner)).is<AuthAdapterError::Cancelled>());
    peer_->releaseIdentityRequests();

    EXPECT_TRUE(runtime::runToCompletion(std::move(waiter)).user.isAnonymous);
}

TEST_F(FirebaseAuthAdapterTest, TokensForAnotherThanTheSignedInUserRequireARecentLogin) {
    EXPECT_TRUE(
        failure(adapter->idToken("someone", false, {})).is<AuthAdapterError::RequiresRecentLogin>())
        << "nobody signed in";
    const auto user = runtime::runToCompletion(adapter->signInAnonymously({})).user;

    // An empty uid is a mismatch like any other and does not stand for whoever is signed in.
    EXPECT_TRUE(
        failure(adapter->idToken("", false, {})).is<AuthAdapterError::RequiresRecentLogin>());
    EXPECT_TRUE(failure(adapter->idToken("someone", false, {}))
                    .is<AuthAdapterError::RequiresRecentLogin>());
    EXPECT_FALSE(runtime::runToCompletion(adapter->idToken(user.uid, false, {})).empty());
}

TEST_F(FirebaseAuthAdapterTest, ASignOutDuringARefreshDropsTheToken) {
    const auto user = runtime::runToCompletion(adapter->signInAnonymously({})).user;
    forgetIdentityRequests();
    // The token call below passes true, which forces a refresh past the cached token, and that
    // refresh is what is held here.
    peer_->scriptIdentity("/v1/token", {{{"hold", true}}});
    auto token = adapter->idToken(user.uid, true, {});
    ASSERT_TRUE(peer_->awaitIdentityRequests(1));

    // The order matters: the user goes while the refresh is in flight, and the answer arrives only
    // afterwards. The fresh token then belongs to nobody signed in, so the call must fail instead
    // of returning it, and the late answer must not bring the user back.
    adapter->signOut();
    peer_->releaseIdentityRequests();

    EXPECT_TRUE(failure(std::move(token)).is<AuthAdapterError::RequiresRecentLogin>());
    EXPECT_EQ(adapter->currentUser(), std::nullopt);
}

TEST_F(FirebaseAuthAdapterTest, TokensWithoutUserOrWithoutTextAreUnavailable) {
    // This overload names no uid, so a missing user shows as missingCurrentUser here, while the
    // overload with a uid gives RequiresRecentLogin.
    EXPECT_EQ(testing::carriedError<AuthenticationSDKError>(failure(adapter->idToken(false))),
              AuthenticationSDKError::missingCurrentUser);

    runtime::runToCompletion(adapter->signInAnonymously({}));
    // The status is 200 and the other fields are filled in, with the uid of the current user, so
    // the empty id_token is the one thing wrong with the answer.
    peer_->scriptIdentity("/v1/token", {{{"status", 200},
                                         {"body",
                                          {{"id_token", ""},
                                           {"refresh_token", "r"},
                                           {"expires_in", "3600"},
                                           {"user_id", adapter->currentUser()->uid}}}}});

    // Passing true is needed to reach the scripted answer; the sign-in has already left a cached
    // token that a plain call could return.
    EXPECT_EQ(testing::carriedError<AuthenticationSDKError>(failure(adapter->idToken(true))),
              AuthenticationSDKError::incompleteSession);
}

TEST_F(FirebaseAuthAdapterTest, LinkingChecksTheUserFirstThenTheCredential) {
    const auto user = runtime::runToCompletion(adapter->signInAnonymously({})).user;
    const auto other = std::make_shared<const OtherCredential>();

    // The uid is right here, so the check of the user passes and the credential is what fails.
    EXPECT_EQ(testing::carriedError<AuthenticationSDKError>(
                  failure(adapter->linkWithCredential(other, user.uid, {}))),
              AuthenticationSDKError::unsupportedCredential);
    // Both uid and credential are wrong now. RequiresRecentLogin instead of unsupportedCredential
    // shows that the user is checked first.
    EXPECT_TRUE(failure(adapter->linkWithCredential(other, "someone", {}))
                    .is<AuthAdapterError::RequiresRecentLogin>());
    EXPECT_EQ(testing::carriedError<AuthenticationSDKError>(
                  failure(adapter->signInWithCredential(other, {}))),
              AuthenticationSDKError::unsupportedCredential);
}

TEST_F(FirebaseAuthAdapterTest, LinkingAddsTheProviderToTheSameUser) {
    const auto user = runtime::runToCompletion(adapter->signInAnonymously({})).user;

    const auto linked =
        runtime::runToCompletion(adapter->linkWithCredential(google("g-1"), user.uid, {}));

    // Linking keeps the uid, so whatever is tied to the anonymous user stays reachable; only the
    // anonymous flag and the provider list change.
    EXPECT_EQ(linked, (AuthenticationUser{
                          .uid = user.uid, .isAnonymous = false, .providerIDs = {"google.com"}}));
    EXPECT_EQ(adapter->currentUser(), linked);
}

// The name the provider gives with a sign-in or a link is the user's, kept for the other
// processes too; a sign-in that gives none leaves none.
TEST_F(FirebaseAuthAdapterTest, TheProvidersNameOfASignInOrLinkIsTheUsersDisplayName) {
    // Like google(), but with a name claim in the token.
    const auto named = [](const std::string& sub) {
        return std::make_shared<const FirebaseCredential>(GoogleCloudCredential{
            .idToken = R"({"sub":")" + sub + R"(","name":"Bea Roe"})", .accessToken = "a"});
    };
    const auto anonymous = runtime::runToCompletion(adapter->signInAnonymously({})).user;
    EXPECT_EQ(anonymous.displayName, std::nullopt);

    const auto linked =
        runtime::runToCompletion(adapter->linkWithCredential(named("g-1"), anonymous.uid, {}));

    EXPECT_EQ(linked.displayName, "Bea Roe");
    // A second client over the same folder has only the stored record to read from, so equality
    // shows that the link wrote the name there.
    EXPECT_EQ(makeClient()->currentUser(), linked) << "the record holds the name";
    adapter->signOut();
    EXPECT_EQ(signIn(named("g-2")).displayName, "Bea Roe");
    // There is no sign-out between g-2 and g-3, so a name left over from the previous user would
    // show here.
    EXPECT_EQ(signIn(google("g-3")).displayName, std::nullopt);
}

TEST_F(FirebaseAuthAdapterTest, AnIdentityOfAnotherAccountGivesItsCredential) {
    // Gives g-1 an account of its own first. The anonymous user made after the sign-out is a
    // second account, and linking g-1 to it must collide.
    const auto owner = signIn(google("g-1"));
    adapter->signOut();
    const auto anonymous = runtime::runToCompletion(adapter->signInAnonymously({})).user;

    const auto error = failure(adapter->linkWithCredential(google("g-1"), anonymous.uid, {}));

    const auto* inUse = std::get_if<AuthAdapterError::CredentialAlreadyInUse>(&error.reason());
    ASSERT_NE(inUse, nullptr) << error.what();
    // The failed link leaves the anonymous session in place; moving to the other account is the
    // caller's step.
    EXPECT_EQ(adapter->currentUser()->uid, anonymous.uid);
    // The credential carried by the error must be usable as it is: signing in with it leads to the
    // account that owns the identity.
    EXPECT_EQ(signIn(inUse->updatedCredential).uid, owner.uid);
}

TEST_F(FirebaseAuthAdapterTest, AnAlreadyLinkedAnswerWithoutCredentialIsUnavailable) {
    const auto user = runtime::runToCompletion(adapter->signInAnonymously({})).user;
    // The refusal comes in the body of a 200 answer, so the status alone does not tell success. As
    // the body holds no credential, there is none for CredentialAlreadyInUse to carry, and the
    // error must be Unavailable.
    peer_->scriptIdentity(
        "/v1/accounts:signInWithIdp",
        {{{"status", 200}, {"body", {{"errorMessage", "FEDERATED_USER_ID_ALREADY_LINKED"}}}}});

    EXPECT_TRUE(failure(adapter->linkWithCredential(google("g-1"), user.uid, {}))
                    .is<AuthAdapterError::Unavailable>());
}

TEST_F(FirebaseAuthAdapterTest, ReauthenticationWithAnotherAccountChangesNothing) {
    // Signing in g-2 first gives it an account, and g-1, signed in last, is the current user.
    const auto other = signIn(google("g-2"));
    const auto user = signIn(google("g-1"));

    EXPECT_EQ(runtime::runToCompletion(
                  adapter->reauthenticateWithCredential(google("g-1"), user.uid, {})),
              user);
    // The credential is valid, but for another uid than the one asked for. The call must fail
    // without switching the session to g-2, which the last check confirms.
    EXPECT_TRUE(failure(adapter->reauthenticateWithCredential(google("g-2"), user.uid, {}))
                    .is<AuthAdapterError::Unavailable>());
    EXPECT_NE(other.uid, user.uid);
    EXPECT_EQ(adapter->currentUser(), user);
}

TEST_F(FirebaseAuthAdapterTest, ServiceRefusalsAndMissingAnswersAreClassified) {
    // The message is a code followed by a detail after a colon, and it must be classified as
    // Configuration with that detail in it.
    peer_->scriptIdentity(
        "/v1/accounts:signUp",
        {{{"status", 400},
          {"body",
           {{"error", {{"code", 400}, {"message", "OPERATION_NOT_ALLOWED : anonymous"}}}}}}});
    EXPECT_TRUE(failure(adapter->signInAnonymously({})).is<AuthAdapterError::Configuration>());

    peer_->scriptIdentity("/v1/accounts:signUp", {{{"hold", true}}});
    // The client learns that its request went out whole after the peer may already hold it.
    const std::shared_ptr<const bool> sent = rpc::followNextRequestBodySent(network);
    auto held = adapter->signInAnonymously({});
    // Two, because the refused sign-up above is still in the peer's record; waiting for one would
    // return at once.
    ASSERT_TRUE(peer_->awaitIdentityRequests(2));
    ASSERT_TRUE(runtime::runUntil([&] { return *sent; }));
    // Moves the fake clock past the deadline, so no real time is spent waiting. The request must
    // have gone out whole before this, or the failure could count as Offline.
    clock.advanceBy(60'000);
    EXPECT_TRUE(failure(std::move(held)).is<AuthAdapterError::Unavailable>()) << "deadline";

    // The peer's own configuration with another key: the service is reached but turns the call
    // down, which is Configuration and not Offline.
    auto wrongKey = peer_->config();
    wrongKey.apiKey = "other-key";
    EXPECT_TRUE(failure(FirebaseAuthAdapter(makeClient(wrongKey), bundle).signInAnonymously({}))
                    .is<AuthAdapterError::Configuration>());

    // Listening first makes the system pick a free port, and closing leaves nobody on it. The port
    // is read before close(), since a closed server reports none.
    QTcpServer closed;
    ASSERT_TRUE(closed.listen(QHostAddress::LocalHost));
    auto refused = peer_->config();
    refused.endpoints.identity->port = closed.serverPort();
    closed.close();
    EXPECT_TRUE(failure(FirebaseAuthAdapter(makeClient(refused), bundle).signInAnonymously({}))
                    .is<AuthAdapterError::Offline>());
}

// A service that took the whole sign-in and answers late is slow, not out of reach: its deadline
// is no offline failure. A sign-in that never reached the service, for want of a listener or
// because the service never took it whole, is one.
TEST_F(FirebaseAuthAdapterTest, OnlyASignInThatNeverReachedTheServiceIsOffline) {
    SilentServers servers;
    ASSERT_TRUE(servers.listen());
    // One held answer is enough, as only the first case waits on the peer.
    peer_->scriptIdentity("/v1/accounts:signInWithIdp", {{{"hold", true}}});

    struct Case {
        const char* name;
        SilentServer server;
        // The credential's size: one larger than the connection buffers is never sent whole to a
        // server that does not read.
        std::size_t subjectBytes;
        // True when the case must end as Offline; otherwise it must end as Unavailable.
        bool offline;
    };
    // The subject has 8 bytes in the first two cases. In the last it has 16 * 1024 * 1024 =
    // 16,777,216 bytes, so the request stays partly unsent when its deadline comes.
    const std::vector<Case> cases{
        {"taken by a service that answers late", SilentServer::holdingPeer, 8, false},
        {"refused: nothing listens", SilentServer::closedPort, 8, true},
        {"never taken whole by the service", SilentServer::unread, std::size_t{16} * 1024 * 1024,
         true},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.name);
        auto config = peer_->config();
        config.endpoints.identity->port =
            servers.port(each.server, peer_->config().endpoints.identity->port);
        FirebaseAuthAdapter caseAdapter(makeClient(config), bundle);
        // The client learns that its request went out whole after the service may already hold
        // it.
        const std::shared_ptr<const bool> sent = rpc::followNextRequestBodySent(network);
        // The client, the adapter and the follower of the sent body are set up before this call,
        // since the request starts with it.
        auto signingIn =
            caseAdapter.signInWithCredential(google(std::string(each.subjectBytes, 's')), {});
        // Waits until the call has got as far as the case's server lets it; moving the clock
        // earlier would test another moment than the one named.
        ASSERT_TRUE(
            servers.awaitCall(each.server, [&] { return peer_->awaitIdentityRequests(1); }));
        // Limited to the holding peer: with the unread server the body never goes out whole, so
        // this wait could not succeed there.
        if (each.server == SilentServer::holdingPeer) {
            ASSERT_TRUE(runtime::runUntil([&] { return *sent; }));
        }
        // A refused connection fails by itself. The other two get no answer and end only through
        // the deadline.
        if (each.server != SilentServer::closedPort) {
            clock.advanceBy(60'000);
        }

        const auto error = failure(std::move(signingIn));
        // Both kinds are checked, so an error that is neither Offline nor Unavailable fails the
        // case too.
        EXPECT_EQ(error.is<AuthAdapterError::Offline>(), each.offline);
        EXPECT_EQ(error.is<AuthAdapterError::Unavailable>(), !each.offline);
    }
}

TEST_F(FirebaseAuthAdapterTest, AFailedRevocationLogsOneLineAndRequiresRecentLogin) {
    runtime::runToCompletion(adapter->signInAnonymously({}));
    // Capturing starts after the sign-in, so only lines of the revocation are compared.
    testing::CapturedLog log;

    EXPECT_TRUE(failure(adapter->revokeAppleToken("code", "someone", {}))
                    .is<AuthAdapterError::RequiresRecentLogin>());

    // The full list is compared: exactly one line, with neither the code nor the uid in it. The
    // category is the fixture's bundle identifier, app.quorla.Test, followed by .account-deletion.
    EXPECT_EQ(log.entries(),
              (std::vector<testing::LogEntry>{{.type = QtCriticalMsg,
                                               .category = "app.quorla.Test.account-deletion",
                                               .message = "appleTokenRevocation result=failed"}}));
}

TEST_F(FirebaseAuthAdapterTest, ARevocationPostsTheAppleCodeAndLogsNothing) {
    const auto user = runtime::runToCompletion(adapter->signInAnonymously({}));
    forgetIdentityRequests();
    testing::CapturedLog log;

    runtime::runToCompletion(adapter->revokeAppleToken("the-code", user.user.uid, {}));

    const auto requests = peer_->takeIdentityRequests();
    // A single request means that the token was not refreshed first; the body below carries the
    // idToken the sign-in returned.
    ASSERT_EQ(requests.size(), 1U);
    EXPECT_EQ(requests[0].path, "/v2/accounts:revokeToken");
    EXPECT_EQ(requests[0].query.at("key"), testing::CloudPeer::kAPIKey);
    // Parsed before comparing, so the order of keys does not matter, but a missing or additional
    // field fails.
    EXPECT_EQ(nlohmann::json::parse(requests[0].body),
              (nlohmann::json{{"providerId", "apple.com"},
                              {"tokenType", "CODE"},
                              {"token", "the-code"},
                              {"idToken", user.idToken},
                              {"redirectUri", kAppleRedirectURI}}));
    EXPECT_TRUE(log.entries().empty());
}

TEST_F(FirebaseAuthAdapterTest, TheRevocationLogUsesQuorlaWithoutBundleIdentifier) {
    // This bundle information has no identifier, so the category falls back to the Quorla prefix.
    // Nobody is signed in either, which makes the revocation fail and log its line.
    FirebaseAuthAdapter unnamed(client, runtime::BundleInfo{});
    testing::CapturedLog log;

    EXPECT_TRUE(failure(unnamed.revokeAppleToken("code", "", {}))
                    .is<AuthAdapterError::RequiresRecentLogin>());

    ASSERT_EQ(log.entries().size(), 1U);
    EXPECT_EQ(log.entries()[0].category, "Quorla.account-deletion");
}

TEST_F(FirebaseAuthAdapterTest, AnotherClientOverTheAccessGroupSeesTheSignedInUser) {
    const auto user = runtime::runToCompletion(adapter->signInAnonymously({})).user;

    // makeClient() reads the stored user at creation by default, so the new client knows the user
    // without any sign-in of its own.
    EXPECT_EQ(makeClient()->currentUser(), user);

    adapter->signOut();
    // Work handed off by the sign-out must finish, and the event loop must settle, before another
    // client reads the shared record; otherwise it could still find the user.
    runtime::finishOffloadedWork();
    runtime::runUntilIdle();
    EXPECT_EQ(makeClient()->currentUser(), std::nullopt);
}

TEST_F(FirebaseAuthAdapterTest, StateChangesYieldEveryReportUntilTheConsumerStops) {
    const auto user = signIn(google("g-1"));
    auto changes = adapter->authStateChanges();
    // An open stream counts as one observation on the client, which is the number that must return
    // to zero at the end.
    EXPECT_EQ(client->observationCount(), 1U);

    runtime::runToCompletion(adapter->reauthenticateWithCredential(google("g-1"), user.uid, {}));

    // Two reads give the same user: the reauthentication changes nothing about it, yet equal
    // reports are not merged into one.
    EXPECT_EQ(runtime::runToCompletion(nextChange(changes)), NextChange(user));
    EXPECT_EQ(runtime::runToCompletion(nextChange(changes)), NextChange(user));
    adapter->signOut();
    // std::in_place makes an outer optional that holds an empty inner one, meaning that nobody is
    // signed in. An empty outer optional would mean that the stream had ended.
    EXPECT_EQ(runtime::runToCompletion(nextChange(changes)), NextChange(std::in_place));

    { auto stopped = std::move(changes); }
    // The stream was moved into a scope and destroyed there. Running the loop lets its observation
    // go before the count is read.
    runtime::runUntilIdle();
    EXPECT_EQ(client->observationCount(), 0U);
}

}  // namespace
}  // namespace quorla::firebase_adapters
