/*
 * These tests drive FirebaseRuntime through its two ways of being set up: configure for the
 * application and configureShareExtension for an extension. The fixture gives it a configuration
 * file derived from the test peer's, a bundle, an in-memory secret store and a browser that
 * records what it is asked to open. Users are planted straight into the store, and the result is
 * read from the auth client and from CrashReportIdentity, which is static state that outlives a
 * single runtime. Reads of the store are asynchronous, so a test must await a task or run the
 * event loop before it looks at their outcome.
 */
#include "FirebaseAdapters/Configuration/FirebaseRuntime.h"

#include <chrono>
#include <cstdint>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <variant>

#include <gtest/gtest.h>
#include <QNetworkAccessManager>
#include <QTemporaryDir>
#include <QTimer>

#include "AppLogic/Account/Authentication/AuthAdapterError.h"
#include "CloudPeerTest.h"
#include "FirebaseAdapters/Auth/CloudAuthUser.h"
#include "FirebaseAdapters/SignIn/BrowserWebAuthentication.h"
#include "FirebaseAdapters/testing/SignIn/RecordingBrowser.h"
#include "FirebaseCrashReporting/CrashReportIdentity.h"
#include "Runtime/TaskHandle.h"
#include "Runtime/testing/EventLoopDriving.h"
#include "Secrets/KeychainStoreError.h"
#include "Secrets/testing/InMemorySecretBackend.h"

namespace quorla::firebase_adapters {
namespace {

using crash_reporting::CrashReportIdentity;
using json = nlohmann::json;

// storeUser plants under this group and makeRuntime puts it in the bundle by default; the two must
// agree, or the runtime would not find the planted user.
constexpr char kAccessGroup[] = "quorla-test-auth";

// The group is optional and of the bundle's variant type, so a test can leave the key out
// altogether or give it a value that is not a string.
runtime::BundleInfo bundleWithAccessGroup(std::optional<runtime::BundleInfo::Value> group) {
    runtime::BundleInfo bundle;
    bundle.values.emplace(std::string(runtime::kAppleRedirectURIInfoKey),
                          std::string("https://quorla.app/apple-signin"));
    if (group) {
        bundle.values.emplace(std::string(runtime::kAuthAccessGroupInfoKey), *group);
    }
    return bundle;
}

// Whether `action` failed with AuthAdapterError configuration.
template <class Action>
bool failsWithConfiguration(Action&& action) {
    // Another kind of AuthAdapterError gives false, as does an action that throws nothing. An
    // exception of another type is not caught and fails the test by itself.
    try {
        action();
    } catch (const app_logic::AuthAdapterError& error) {
        return error.is<app_logic::AuthAdapterError::Configuration>();
    }
    return false;
}

// Adds to the peer's fixture what a runtime needs besides the network: files, a secret store and a
// browser. The services hold plain pointers to network and clock, so a runtime must not outlive
// the fixture.
class FirebaseRuntimeTest : public CloudPeerTest {
protected:
    void SetUp() override {
        CloudPeerTest::SetUp();
        ASSERT_TRUE(folder.isValid());
        // Leaves a foreign user in the crash reports, so a test that expects an empty identifier
        // proves that the runtime cleared it and does not merely see the initial state.
        CrashReportIdentity::setUserID("someone before");
    }

    // Runs while the fixture's members still exist, so offloaded work is finished before the store
    // and the folder are destroyed.
    void TearDown() override { runtime::finishOffloadedWork(); }

    // The peer's configuration, with or without a Google client identifier.
    std::string writeConfig(bool withGoogleClientId) {
        // Starts from the peer's own file, which keeps its project and endpoints, so the runtime
        // talks to the peer and not to the public service.
        std::ifstream peerConfig(peer_->configFile());
        auto config = json::parse(peerConfig);
        if (withGoogleClientId) {
            config["googleClientId"] = "client-1.apps.example.com";
        }
        // The two variants need different names. makeRuntime evaluates writeConfig(true) even when
        // it is given a file, and under one shared name that would put the client identifier back
        // into the file meant to lack it.
        const auto file =
            folder.filePath(withGoogleClientId ? "with-client.json" : "without-client.json")
                .toStdString();
        std::ofstream(file) << config.dump();
        return file;
    }

    std::unique_ptr<FirebaseRuntime> makeRuntime(
        std::optional<std::string> configFile = std::nullopt,
        std::optional<runtime::BundleInfo::Value> group = std::string(kAccessGroup)) {
        // Each call gives a new runtime over the same backend, browser and clock, so what one
        // runtime or test step stores is visible to the next.
        return std::make_unique<FirebaseRuntime>(FirebaseRuntimeServices{
            .bundle = bundleWithAccessGroup(std::move(group)),
            .configEnvironment = {.cloudConfigFile = configFile.value_or(writeConfig(true))},
            .http = {.network = &network, .clock = &clock},
            .wallClock = &clock,
            .documentsClock = &clock,
            .secretBackend = backend,
            .openBrowser = browser.open()});
    }

    // Stores `uid` as the signed-in user under the access group, as the application would.
    void storeUser(const std::string& uid) {
        // Written in the record format the auth client reads. The expiry of 1e15 milliseconds is
        // some 31,700 years, so the stored token does not run out during a test. Planting a second
        // user replaces the first under the same key.
        backend->plant(kAccessGroup, kCloudAuthUserKey,
                       encodeCloudAuthUser({.uid = uid,
                                            .isAnonymous = true,
                                            .refreshToken = "refresh-" + uid,
                                            .idToken = "token-" + uid,
                                            .expiresAtMilliseconds = 1e15}));
    }

    QTemporaryDir folder;
    QNetworkAccessManager network;
    testing::RecordingBrowser browser;
    // Shared with the runtimes, so the test can hold, release or fail reads after a runtime has
    // been built.
    std::shared_ptr<secrets::testing::InMemorySecretBackend> backend =
        std::make_shared<secrets::testing::InMemorySecretBackend>();
};

TEST_F(FirebaseRuntimeTest, OnlyTheApplicationNeedsAGoogleClientIdentifier) {
    const auto withoutClient = writeConfig(false);

    // The same file fails for the application and serves the extension, which offers no Google
    // sign-in. The file itself is valid, so the missing identifier is the only cause.
    EXPECT_TRUE(failsWithConfiguration([&] { makeRuntime(withoutClient)->configure(); }));
    // The temporary runtime lives until the end of the full expression, and so until its task has
    // run to completion.
    EXPECT_EQ(runtime::runToCompletion(makeRuntime(withoutClient)->configureShareExtension()),
              std::nullopt);
}

TEST_F(FirebaseRuntimeTest, TheApplicationConfiguresGoogleSignInOnce) {
    const auto runtime = makeRuntime();
    EXPECT_EQ(runtime->googleSignIn(), nullptr);
    runtime->configure();
    const auto google = runtime->googleSignIn();
    ASSERT_NE(google, nullptr);
    // A repeated configure must hand back the same object; a new one would lose a sign-in already
    // under way on the first.
    runtime->configure();
    EXPECT_EQ(runtime->googleSignIn(), google);
}

TEST_F(FirebaseRuntimeTest, AnOpenedURLEndsTheRunningAppleSignInOnly) {
    const auto runtime = makeRuntime();
    // With no session running the URL belongs to nobody, so the runtime declines it and the caller
    // may pass it on.
    EXPECT_FALSE(runtime->handleOpenURL("quorla://apple-signin#state=1"));

    std::optional<std::string> answer;
    // The session gets the callback scheme "quorla", against which opened URLs are matched.
    const auto session = runtime->webAuthentication()->makeSession(
        "https://appleid.apple.com/auth/authorize", "quorla",
        [&answer](std::optional<std::string> url, std::optional<WebAuthenticationSessionError>) {
            answer = std::move(url);
        });
    ASSERT_TRUE(session->start());
    EXPECT_EQ(browser.opened, std::vector<std::string>{"https://appleid.apple.com/auth/authorize"});
    // A scheme that only begins like the expected one is declined and leaves the session running,
    // which the accepted URL on the next line shows.
    EXPECT_FALSE(runtime->handleOpenURL("quorla-other://apple-signin#state=1"));
    EXPECT_TRUE(runtime->handleOpenURL("quorla://apple-signin#state=1"));
    // Checked without running the event loop, so the session's callback must have been called
    // inside handleOpenURL.
    EXPECT_EQ(answer, "quorla://apple-signin#state=1");
}

TEST_F(FirebaseRuntimeTest, TheAuthClientRepeatsTheBundlesAppleRedirectURI) {
    auto runtime = makeRuntime();
    runtime->configure();
    // The sign-in sends identity requests of its own. They are taken from the peer before the
    // revocation, so the count of one below covers the revocation alone.
    const auto user = runtime::runToCompletion(runtime->authClient()->signInWithCredential(
        AppleCloudCredential{.idToken = R"({"sub":"apple-1"})", .rawNonce = "n"}, {}));
    (void)peer_->takeIdentityRequests();
    runtime::runToCompletion(runtime->authClient()->revokeToken("code-1", {}));
    const auto requests = peer_->takeIdentityRequests();
    ASSERT_EQ(requests.size(), 1U);
    EXPECT_EQ(json::parse(requests[0].body).value("redirectUri", ""),
              "https://quorla.app/apple-signin");
    EXPECT_FALSE(user.uid.empty());
}

TEST_F(FirebaseRuntimeTest, AMissingOrMalformedConfigurationFileIsAConfigurationFailure) {
    const auto malformed = folder.filePath("malformed.json").toStdString();
    std::ofstream(malformed) << R"({"projectId": 5})";
    // A file that is absent and one with a projectId of the wrong type must look the same to
    // callers, in both ways of configuring.
    for (const auto& file : {folder.filePath("absent.json").toStdString(), malformed}) {
        SCOPED_TRACE(file);
        const auto runtime = makeRuntime(file);

        EXPECT_TRUE(failsWithConfiguration([&] { runtime->configure(); }));
        EXPECT_TRUE(failsWithConfiguration(
            [&] { runtime::runToCompletion(runtime->configureShareExtension()); }));
        // A failed configuration leaves no half-built client behind, so a null client means that
        // no configuration has succeeded.
        EXPECT_EQ(runtime->authClient(), nullptr);
    }
}

TEST_F(FirebaseRuntimeTest, AnInvalidAccessGroupFailsEveryOperationThatReadsIt) {
    struct Case {
        const char* name;
        std::optional<runtime::BundleInfo::Value> group;
    };
    // "$(AUTH_GROUP)" is a build variable that was never replaced; it is a non-empty string and
    // would pass a mere check for emptiness. The number tests the type and nullopt the missing
    // key.
    const Case cases[] = {
        {"empty", std::string()},
        {"unexpanded build setting", std::string("$(AUTH_GROUP)")},
        {"a number", std::int64_t{7}},
        {"missing", std::nullopt},
    };
    for (const auto& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        const auto runtime = makeRuntime(std::nullopt, testCase.group);

        EXPECT_TRUE(failsWithConfiguration([&] { runtime->configure(); }));
        EXPECT_TRUE(failsWithConfiguration(
            [&] { runtime::runToCompletion(runtime->configureShareExtension()); }));
        EXPECT_TRUE(
            failsWithConfiguration([&] { runtime::runToCompletion(runtime->shareUserID()); }));
    }
}

TEST_F(FirebaseRuntimeTest, TheApplicationFollowsItsUserInCrashReportsWithOneObservation) {
    storeUser("u1");
    const auto runtime = makeRuntime();

    runtime->configure();
    // configure returns before the stored user is known, so the test waits for the read before it
    // looks at the identifier.
    runtime::runToCompletion(runtime->signedInUserRead());
    EXPECT_EQ(CrashReportIdentity::userID(), "u1");
    // The second configure is followed by a run of the loop, which gives a second observation the
    // chance to appear. One observation must remain, or each change of user would be handled
    // twice.
    runtime->configure();
    runtime::runUntilIdle();
    EXPECT_EQ(runtime->authClient()->observationCount(), 1U);
    EXPECT_EQ(CrashReportIdentity::userID(), "u1");

    runtime->authClient()->signOut();
    // The sign-out reaches the crash reports through the observation and the event loop, so the
    // test waits for the empty identifier.
    ASSERT_TRUE(runtime::runUntil([] { return CrashReportIdentity::userID().empty(); }));
}

TEST_F(FirebaseRuntimeTest, TheApplicationsConfigurationNeverWaitsForTheKeyring) {
    storeUser("u1");
    // Held before the runtime exists, so that even its very first read of the store blocks.
    backend->holdReads();
    const auto runtime = makeRuntime();

    runtime->configure();
    // Although u1 is stored, the client reports nobody until the read ends. Code that runs right
    // after configure must not take this for a signed-out user.
    EXPECT_EQ(runtime->authClient()->currentUser(), std::nullopt);
    // The identifier left by SetUp is already gone, so a crash during the wait is not attributed
    // to the previous user.
    EXPECT_EQ(CrashReportIdentity::userID(), "");
    // Lets the loop start the read; the next line then waits for the store to report it as
    // blocked, so the read is known to be under way before it is released.
    runtime::runUntilIdle();
    ASSERT_TRUE(backend->readWaitsWithin(std::chrono::seconds(10)));

    backend->releaseReads();
    runtime::runToCompletion(runtime->signedInUserRead());
    EXPECT_EQ(runtime->authClient()->currentUser()->uid, "u1");
    EXPECT_EQ(CrashReportIdentity::userID(), "u1");
}

TEST_F(FirebaseRuntimeTest, AnExtensionsReadsOfTheStoredUserNeverHoldTheCaller) {
    storeUser("u1");
    // One extension serves all rows, so their order counts: the first row configures it, the
    // second repeats that, and the third needs the configuration to be there.
    const auto extension = makeRuntime(writeConfig(false));
    struct Case {
        const char* name;
        // A function and not a task, so that a row's read starts only after the reads are held for
        // that row.
        std::function<QCoro::Task<std::optional<std::string>>()> read;
    };
    const Case cases[] = {
        {"the first configuration", [&] { return extension->configureShareExtension(); }},
        {"a later configuration", [&] { return extension->configureShareExtension(); }},
        {"the shared user", [&] { return extension->shareUserID(); }},
    };
    // Wakes the loop, so a wait notices what the keyring's worker did.
    QTimer tick;
    tick.start(10);
    for (const Case& row : cases) {
        SCOPED_TRACE(row.name);
        backend->holdReads();
        // The outer optional says whether the read has answered, the inner one is the user it
        // found. An answer of nobody can thus be told from no answer yet.
        std::optional<std::optional<std::string>> answer;
        const auto reading =
            runtime::spawn([&]() -> QCoro::Task<void> { answer = co_await row.read(); });
        // Asks with a wait of zero from inside the loop. A longer wait would block the very thread
        // whose freedom the test is to show.
        ASSERT_TRUE(runtime::runUntil(
            [&] { return backend->readWaitsWithin(std::chrono::milliseconds(0)); }));
        EXPECT_FALSE(answer) << "answered before the keyring did";

        backend->releaseReads();
        ASSERT_TRUE(runtime::runUntil([&] { return answer.has_value(); }));
        // The shared user also reaches the crash reports, in each of the three ways to read it.
        EXPECT_EQ(*answer, "u1");
        EXPECT_EQ(CrashReportIdentity::userID(), "u1");
    }
}

TEST_F(FirebaseRuntimeTest, AnExtensionTakesTheUserTheApplicationStored) {
    const auto extension = makeRuntime(writeConfig(false));
    EXPECT_EQ(runtime::runToCompletion(extension->configureShareExtension()), std::nullopt);
    EXPECT_EQ(CrashReportIdentity::userID(), "");
    EXPECT_EQ(extension->authClient()->currentUser(), std::nullopt);

    storeUser("u2");
    // A later configuration reads the store again. An extension configured while nobody was signed
    // in would otherwise never learn of u2.
    EXPECT_EQ(runtime::runToCompletion(extension->configureShareExtension()), "u2");
    EXPECT_EQ(extension->authClient()->currentUser()->uid, "u2");
    EXPECT_EQ(CrashReportIdentity::userID(), "u2");
    // An extension takes the user at each read and does not observe the client, unlike the
    // application, which holds one observation.
    EXPECT_EQ(extension->authClient()->observationCount(), 0U);

    // A record that cannot be decoded counts as nobody signed in, not as an error, and the
    // identifier of u2 is cleared with it.
    backend->plant(kAccessGroup, kCloudAuthUserKey, "not a record");
    EXPECT_EQ(runtime::runToCompletion(extension->shareUserID()), std::nullopt);
    EXPECT_EQ(CrashReportIdentity::userID(), "");
}

TEST_F(FirebaseRuntimeTest, TheSharedUserNeedsAConfigurationAndPassesStoreFailuresOn) {
    const auto runtime = makeRuntime();
    // Asking for the user before any configuration is a configuration failure. The configuration
    // that follows succeeds, so the failures below come from the store alone.
    EXPECT_TRUE(failsWithConfiguration([&] { runtime::runToCompletion(runtime->shareUserID()); }));
    (void)runtime::runToCompletion(runtime->configureShareExtension());

    backend->failWith(-25308);

    // The store's error keeps its own type and is neither turned into a configuration failure nor
    // into "nobody signed in", so a caller can tell an unreadable store from an empty one.
    EXPECT_THROW((void)runtime::runToCompletion(runtime->shareUserID()),
                 secrets::KeychainStoreError);
    EXPECT_THROW((void)runtime::runToCompletion(runtime->configureShareExtension()),
                 secrets::KeychainStoreError);
}

}  // namespace
}  // namespace quorla::firebase_adapters
