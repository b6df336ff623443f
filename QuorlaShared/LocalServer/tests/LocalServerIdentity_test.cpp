// The identity endpoints of the running program, used by the client's own identity client.
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "FirebaseAdapters/Auth/AuthServiceError.h"
#include "FirebaseAdapters/Auth/CloudAuthCredential.h"
#include "LocalServer/Identity/TestIdentity.h"
#include "LocalServer/testing/LocalServerClient.h"
#include "LocalServer/testing/LocalServerProcess.h"
#include "Runtime/testing/EventLoopDriving.h"
#include "taskapp/v1/app.pb.h"

namespace quorla::local_server {
namespace {

using testing::LocalServerClient;
using testing::LocalServerProcess;

// Starts the server as a separate process and talks to it through the real client, with all files
// under one temporary folder for each test.
class LocalServerIdentityTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(home.isValid()); }

    [[nodiscard]] std::filesystem::path path(const char* name) const {
        return std::filesystem::path(home.path().toStdString()) / name;
    }

    // Servers of one test share the home folder and differ in their data folder, so a different
    // name gives a server that knows none of the other's users.
    [[nodiscard]] LocalServerProcess::Options options(
        const char* folder, std::vector<std::string> extraArguments = {}) const {
        return {.home = path("home"),
                .dataFolder = path(folder),
                .extraArguments = std::move(extraArguments)};
    }

    [[nodiscard]] std::unique_ptr<LocalServerProcess> start(
        const char* folder, std::vector<std::string> extraArguments = {}) const {
        return std::make_unique<LocalServerProcess>(options(folder, std::move(extraArguments)));
    }

    // Each call makes a separate client with its own signed-in user, even against the same server.
    // Another key can be passed to see the server refuse it.
    static std::unique_ptr<LocalServerClient> clientOf(const LocalServerProcess& server,
                                                       const char* apiKey = testing::kTestAPIKey) {
        return std::make_unique<LocalServerClient>(
            testing::clientCloudConfig(server.port(), server.documentsPort(),
                                       testing::kTestProjectId, apiKey),
            testing::taskAppHost(server.port()));
    }

    // The service code of the identity client's failure; fails the test for any other outcome.
    template <class T>
    static std::string refusalOf(QCoro::Task<T> task) {
        // Runs the task to its end and gives the code and the message joined by a space, the form
        // the expected strings are built in. An exception of another type is not caught and fails
        // the test by itself.
        try {
            runtime::runToCompletion(std::move(task));
        } catch (const firebase_adapters::AuthServiceError& error) {
            return std::to_string(error.code()) + " " + error.message();
        }
        // FAIL() cannot be used in a function that returns a value, so the failure is recorded and
        // an empty string returned, which matches no expected refusal.
        ADD_FAILURE() << "the call did not fail with an AuthServiceError";
        return {};
    }

    QTemporaryDir home;
};

TEST_F(LocalServerIdentityTest, AnAnonymousUserRefreshesItsTokenAndKeepsItsUid) {
    const auto server = start("server");
    const auto client = clientOf(*server);

    const auto uid = client->signUpAnonymously();
    const auto refreshed = client->idToken(true);

    // An ASSERT, because the lines below dereference the current user.
    ASSERT_TRUE(client->auth().currentUser().has_value());
    EXPECT_EQ(client->auth().currentUser()->uid, uid);
    EXPECT_TRUE(client->auth().currentUser()->isAnonymous);
    EXPECT_EQ(uid.size(), 28U);
    EXPECT_FALSE(refreshed.empty());
    // The refreshed token is one the server takes.
    taskapp::v1::BootstrapAccountRequest request;
    request.set_initial_locale(taskapp::v1::BOOTSTRAP_LOCALE_EN);
    // The refreshed token is passed explicitly as the bearer, so the call tests that very token
    // and not whichever one the client holds.
    EXPECT_TRUE(runtime::runToCompletion(client->service().bootstrapAccount(
                                             request, LocalServerClient::bearer(refreshed)))
                    .result.has_value());
    // Ending the server here also checks that it exits cleanly; its error output is shown if it
    // does not.
    EXPECT_EQ(server->terminate(), 0) << server->errorOutput();
}

TEST_F(LocalServerIdentityTest, ARefreshTokenTheServerDoesNotKnowSignsTheClientOut) {
    auto first = options("first");
    // Set before the start, so that a second server can later take over the ports the client was
    // configured with.
    first.keepsItsPorts = true;
    auto server = std::make_unique<LocalServerProcess>(first);
    // The second server's options are derived from the first while that one is still running, but
    // it is not started yet.
    const auto second = server->onTheSamePorts(options("second"));
    const auto client = clientOf(*server);
    const auto uid = client->signUpAnonymously();
    // The first server must be gone before the second starts on its ports. Reassigning the pointer
    // alone would not do, since the new process is constructed before the old object is destroyed.
    ASSERT_EQ(server->terminate(), 0) << server->errorOutput();

    // Another data folder on the same ports: a server that never issued the client's token.
    server = std::make_unique<LocalServerProcess>(second);
    // The user is still signed in on the client; asking for a refresh makes it send a refresh
    // token that the new server has no record of.
    const auto refusal = refusalOf(client->auth().idToken(uid, true, {}));

    EXPECT_EQ(refusal, std::to_string(firebase_adapters::kAuthErrorUserTokenExpired) +
                           " INVALID_REFRESH_TOKEN");
    // The refused refresh ends the local session too, so the client does not go on with a user the
    // server does not know.
    EXPECT_FALSE(client->auth().currentUser().has_value());
}

TEST_F(LocalServerIdentityTest, AGoogleTokenOfNoSignInHereTheTestIdentityAndAnotherKeyAreRefused) {
    const auto server = start("server");
    const auto client = clientOf(*server);
    // Same server and ports, only the API key differs, so its refusal can come from nothing else.
    const auto stranger = clientOf(*server, "another-key");
    // Plain JSON with a subject, not a token that this server issued.
    const firebase_adapters::CloudAuthCredential google = firebase_adapters::GoogleCloudCredential{
        .idToken = R"({"sub":"g1"})", .accessToken = "access"};

    // A well-formed test token. It is refused because the server runs without --test-identity,
    // hence a different error than for the Google token.
    const firebase_adapters::CloudAuthCredential test = firebase_adapters::PendingCloudCredential{
        .providerId = std::string(kTestIdentityProviderId),
        .oauthIdToken = makeTestIdentityToken("ann")};

    const auto federated = refusalOf(client->auth().signInWithCredential(google, {}));
    // The test identity is taken only by a server started with it.
    const auto tested = refusalOf(client->auth().signInWithCredential(test, {}));
    const auto keyed = refusalOf(stranger->auth().signInAnonymously({}));

    // Only the tokens of this server's own sign-in page pass as Google's.
    EXPECT_EQ(federated,
              std::to_string(firebase_adapters::kAuthErrorInternalError) + " INVALID_IDP_RESPONSE");
    EXPECT_EQ(tested, std::to_string(firebase_adapters::kAuthErrorOperationNotAllowed) +
                          " OPERATION_NOT_ALLOWED");
    EXPECT_EQ(keyed,
              std::to_string(firebase_adapters::kAuthErrorInvalidAPIKey) + " API_KEY_INVALID");
    // A refused sign-in must leave no user behind on either client.
    EXPECT_FALSE(client->auth().currentUser().has_value());
    EXPECT_FALSE(stranger->auth().currentUser().has_value());
}

TEST_F(LocalServerIdentityTest, TheTestIdentityLinksOneAccountPerUserAndSignsItInAgain) {
    const auto server = start("server", {"--test-identity"});
    // Three clients with three roles: one links the identity, one tries to link the same identity
    // to a second account, and one signs in with it without having an account before.
    const auto ann = clientOf(*server);
    const auto other = clientOf(*server);
    const auto annElsewhere = clientOf(*server);
    const auto uid = ann->signUpAnonymously();
    other->signUpAnonymously();

    // Has to come before the two calls below: the identity must already belong to Ann's account
    // for one to be refused and the other to find that account.
    const auto linked = ann->linkTestIdentity("ann");
    const firebase_adapters::CloudAuthCredential annsToken =
        firebase_adapters::PendingCloudCredential{
            .providerId = std::string(kTestIdentityProviderId),
            .oauthIdToken = makeTestIdentityToken("ann")};
    const auto taken = refusalOf(
        other->auth().linkWithCredential(annsToken, other->auth().currentUser()->uid, {}));
    const auto signedIn =
        runtime::runToCompletion(annElsewhere->auth().signInWithCredential(annsToken, {}));

    // Linking upgrades the anonymous account in place: the uid stays, so whatever is stored under
    // it remains the user's.
    EXPECT_EQ(linked.uid, uid);
    EXPECT_FALSE(linked.isAnonymous);
    EXPECT_EQ(linked.providerIDs, std::vector<std::string>{std::string(kTestIdentityProviderId)});
    EXPECT_EQ(taken, std::to_string(firebase_adapters::kAuthErrorCredentialAlreadyInUse) +
                         " FEDERATED_USER_ID_ALREADY_LINKED");
    // The failed link leaves the second account as it was, still anonymous and signed in.
    EXPECT_TRUE(other->auth().currentUser()->isAnonymous);
    // The fresh client arrives at Ann's uid through the linked identity alone, rather than getting
    // a new account.
    EXPECT_EQ(signedIn.uid, uid);
    EXPECT_FALSE(signedIn.isAnonymous);
    // A token that is not of the test identity's form is refused whatever it names.
    for (const auto& token : {std::string("ann"), makeTestIdentityToken(""),
                              makeTestIdentityToken("ann") + "signature"}) {
        // The three forms are a bare name without the token's wrapping, a token with an empty
        // name, and a valid token with text appended.
        SCOPED_TRACE(token);
        const firebase_adapters::CloudAuthCredential broken =
            firebase_adapters::PendingCloudCredential{
                .providerId = std::string(kTestIdentityProviderId), .oauthIdToken = token};
        // This server does accept the test identity, so the refusal concerns the token's form and
        // is not OPERATION_NOT_ALLOWED as in the test above.
        EXPECT_EQ(
            refusalOf(other->auth().signInWithCredential(broken, {})),
            std::to_string(firebase_adapters::kAuthErrorInternalError) + " INVALID_IDP_RESPONSE");
    }
}

}  // namespace
}  // namespace quorla::local_server
