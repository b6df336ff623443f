/*
 * Drives the host of the legacy migration route from the scope window down to HTTP requests
 * against a stub server, and checks the ID token provider and the presentation identity by
 * themselves. The fixture queues answers and tokens, puts the route on the navigator's path,
 * builds the host and shows its screen, whose appearance starts the work. From there a test acts
 * through the host's model and reads the results from the model's state, the navigator's path and
 * the recorded requests. Answers have to be in place before the screen is shown. The secure store
 * and the authentication are shared fakes, so a test can hold, fail or count their calls while the
 * host uses them.
 */
#include "Quorla/Root/LegacyMigration/RootLegacyMigrationHost.h"

#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <unordered_set>
#include <variant>
#include <vector>

#include <QNetworkAccessManager>

#include <gtest/gtest.h>

#include "AppComposition/AccountLinkStore.h"
#include "AppComposition/LegacyMigrationStore.h"
#include "AppLogic/Account/Link/AccountLinkController.h"
#include "AppLogic/Navigation/Route.h"
#include "AppLogic/RPCPolicy/RPCFailure.h"
#include "AppLogic/testing/Account/FakeAuthenticationAdapter.h"
#include "AppLogic/testing/Account/FakeFederatedAccountAuthPort.h"
#include "AppLogic/testing/LegacyMigration/LegacyMigrationStatePrinting.h"
#include "AppLogic/testing/SecureStore/InMemorySecureStore.h"
#include "Quorla/Root/LegacyMigration/LegacyMigrationIDTokenProvider.h"
#include "Quorla/Root/LegacyMigration/LegacyMigrationPresentationIdentity.h"
#include "RPC/testing/StubHttpServer.h"
#include "Runtime/testing/EventLoopDriving.h"
#include "Runtime/testing/FakeClock.h"
#include "UI/Navigation/AppNavigator.h"
#include "UI/Notices/NoticeStore.h"
#include "UI/testing/Environment/DisplayScopeWindow.h"
#include "UI/testing/NoticeFixture.h"

namespace quorla::app {
namespace root_legacy_migration_host_test {

using app_logic::LegacyMigrationControllerState;
using app_logic::LegacyMigrationInput;

// Expires 100'000'000 seconds after the 1'800'000'000 that the host is given as the present, so
// the link counts as still valid.
const LegacyMigrationInput kLegacyLink{
    .expiresAtUnixSeconds = 1'900'000'000, .grant = "grant-1", .migrationId = "m-1"};

// The host of a migration route over the signed-in "u", a navigator showing the route, the
// migration server stubbed on 127.0.0.1 and a secure store in memory.
class RootLegacyMigrationHostTest : public ::testing::Test {
protected:
    // The user is signed in before anything is built on the authentication. The account link gets
    // callbacks that do nothing, since the tests need it only as an input of the host.
    RootLegacyMigrationHostTest() {
        authentication->user = app_logic::AuthenticationUser{.uid = "u"};
        accountLink = std::make_unique<app_composition::AccountLinkStore>(
            app_logic::AccountLinkController::create(
                std::make_shared<app_logic::testing::FakeFederatedAccountAuthPort>(),
                [](app_logic::FederatedAccountSession) -> QCoro::Task<void> { co_return; },
                [](const app_logic::AccountLinkState&) {}, [] {}),
            authentication);
    }
    ~RootLegacyMigrationHostTest() override {
        // The screen goes before the host it shows, then the loop lets work still pending wind up
        // while the navigator, server and stores are alive. The sleepers of the notices' clock are
        // cancelled last.
        window.reset();
        host.reset();
        runtime::runUntilIdle();
        noticeFixture.clock->cancelSleepers();
    }

    // Puts the route on the path before the host exists, with the same input the host gets. Tests
    // of the keychain set holdReads or keychainFails around this call, as both take effect only
    // when the host uses the store.
    void makeHost(std::optional<LegacyMigrationInput> input) {
        navigator.setPath({app_logic::LegacyMigrationRoute{.input = input}});
        host = std::make_unique<RootLegacyMigrationHost>(
            RootLegacyMigrationInputs{
                .accountLink = accountLink.get(),
                .navigator = &navigator,
                .notices = notices.get(),
                .serverBaseURL = server.origin(),
                .authentication = [this] { return authentication; },
                .makeHttpClient =
                    [this] { return rpc::RPCHttpClient{.network = &network, .clock = &clock}; },
                .makeKeychain = [this]() -> std::shared_ptr<app_logic::SecureStore> {
                    // Counted before the failure is thrown, so failed attempts count too.
                    ++keychainsMade;
                    if (keychainFails) {
                        throw std::runtime_error("no keychain");
                    }
                    return keychain;
                },
                .nowUnixSeconds = [] { return std::int64_t{1'800'000'000}; },
                .createRequestId = [] { return std::string("REQUEST-1"); },
            },
            std::move(input));
    }
    // The host's screen in a 420 × 560 window; it appears at once.
    void show() {
        // Loads the screen from the app's QML module with the host as its initial property. The
        // idle loop afterwards lets the appearance and the work it starts run as far as they can
        // without an outside answer.
        window = std::make_unique<ui::testing::DisplayScopeWindow>();
        window->show(QStringLiteral("Loader { anchors.fill: parent; Component.onCompleted: "
                                    "setSource(\"qrc:/qt/qml/Quorla/App/"
                                    "RootLegacyMigrationContent.qml\", {\"host\": root.host}) }"),
                     {{QStringLiteral("host"), QVariant::fromValue(host.get())}}, 420, 560);
        runtime::runUntilIdle();
    }

    // Shared with the account link store and the host, so tokens queued here are the ones the
    // host's requests get.
    std::shared_ptr<app_logic::testing::FakeAuthenticationAdapter> authentication =
        std::make_shared<app_logic::testing::FakeAuthenticationAdapter>();
    std::unique_ptr<app_composition::AccountLinkStore> accountLink;
    ui::AppNavigator navigator{app_logic::TaskListRoute{}};
    ui::testing::NoticeFixture noticeFixture;
    // Built from the fixture above it, which therefore has to be declared first.
    std::unique_ptr<ui::NoticeStore> notices = noticeFixture.makeStore();
    rpc::StubHttpServer server;
    QNetworkAccessManager network;
    runtime::FakeClock clock;
    // Handed out anew at each makeKeychain call but always the same store, so getCount adds up
    // over all attempts.
    std::shared_ptr<app_logic::testing::InMemorySecureStore> keychain =
        std::make_shared<app_logic::testing::InMemorySecureStore>();
    // Looked at during each makeKeychain call, not when the host is built.
    bool keychainFails = false;
    int keychainsMade = 0;
    std::unique_ptr<RootLegacyMigrationHost> host;
    std::unique_ptr<ui::testing::DisplayScopeWindow> window;
};

TEST_F(RootLegacyMigrationHostTest, WithoutInputTheStoreBeginsWithNoneAndIsKeptWhileOnThePath) {
    // Keeps the first read unanswered, so the waiting state lasts long enough to be checked and
    // captured.
    keychain->holdReads = true;
    makeHost(std::nullopt);
    show();
    ASSERT_NE(host->store(), nullptr);
    // Reading what there is to resume.
    EXPECT_EQ(host->model()->state(), LegacyMigrationControllerState{});
    window->snapshotEachLook(QStringLiteral("legacy-waiting"));

    // Answers with no value: nothing is stored to resume, and with no input there is no grant
    // either.
    keychain->heldReads.answer();
    ASSERT_TRUE(runtime::runUntil([&] {
        return std::holds_alternative<LegacyMigrationControllerState::MissingGrant>(
            host->model()->state().value);
    }));
    // Without a grant there is nothing to preview, so the server must not be asked.
    EXPECT_TRUE(server.requests().empty());
    // Kept as a plain pointer to compare identity after the round trip.
    app_composition::LegacyMigrationStore* store = host->store();

    // Another screen pushed over it, then shown again: nothing is rebuilt.
    navigator.navigate(app_logic::SettingsRoute{});
    // Called by hand, since the window holds this one screen and does not follow the navigator.
    // The migration route is still on the path beneath the settings, and that is what keeps the
    // store.
    host->disappeared();
    host->appeared();
    runtime::runUntilIdle();
    EXPECT_EQ(host->store(), store);
    // One store made and one read in all: coming back neither opened the keychain nor looked for a
    // saved migration again.
    EXPECT_EQ(keychainsMade, 1);
    EXPECT_EQ(keychain->getCount, 1);
}

// The content type is set for each answer, as the stub is given nothing but what stands here.
rpc::StubHttpResponse legacyHostAnswer(std::string body) {
    return {
        .status = 200, .headers = {{"Content-Type", "application/json"}}, .body = std::move(body)};
}

TEST_F(RootLegacyMigrationHostTest, ALinkRunsForTheSignedInUserAndCloseEndsAtTheRoot) {
    // One group that is READY with the current user as its only member, enough for the preview to
    // reach the Ready state in which the migration can be started.
    server.respondTo(
        "/v1/legacy-migration/preview",
        legacyHostAnswer(
            R"({"migrationId":"m-1","groups":[{"legacyGroupId":"g1","memberCount":1,)"
            R"("memberLimit":5,"mode":"COPY","eligibility":"READY","name":"Team","members":[)"
            R"({"legacyMemberKey":"k1","name":null,"joinedAtUnixSeconds":10,)"
            R"("isCurrentUser":true}]}]})"));
    server.respondTo("/v1/legacy-migration/execute",
                     legacyHostAnswer(R"({"migrationId":"m-1","status":"COMPLETE",)"
                                      R"("phase":"COMPLETE","completedGroupCount":1,)"
                                      R"("totalGroupCount":1})"));
    // Two tokens are queued for the two requests of the run, the preview and the execution. The
    // check after the preview finds one of them taken.
    authentication->userTokens.answer("token-of-u");
    authentication->userTokens.answer("token-of-u");
    makeHost(kLegacyLink);
    show();
    ASSERT_TRUE(runtime::runUntil([&] {
        return std::holds_alternative<LegacyMigrationControllerState::Ready>(
            host->model()->state().value);
    }));
    // Showing the screen sends the preview and nothing more. The execution waits for the primary
    // action.
    ASSERT_EQ(server.requests().size(), 1U);
    EXPECT_EQ(server.requests().front().path, "/v1/legacy-migration/preview");
    EXPECT_EQ(server.requests().front().headers.at("authorization"), "Bearer token-of-u");
    ASSERT_EQ(authentication->userTokens.calls().size(), 1U);
    // The token was asked for by user ID and not for whoever happens to be signed in.
    EXPECT_EQ(std::get<0>(authentication->userTokens.calls().front()), "u");

    // Contact names the loaded migration.
    host->model()->contact();
    const app_logic::Route support =
        app_logic::SupportRoute{.source = app_logic::RouteSupportSource::legacyMigration,
                                .kind = app_logic::SupportRequestKind::problem,
                                .contextReference = "m-1"};
    ASSERT_FALSE(navigator.state().path.empty());
    EXPECT_EQ(navigator.state().path.back(), support);
    // Contact pushed the support route on top. The path is set back so the migration route is the
    // shown one again before the run goes on.
    navigator.setPath({app_logic::LegacyMigrationRoute{.input = kLegacyLink}});

    // In the Ready state the primary action starts the execution. The stub answers COMPLETE with 1
    // of 1 groups.
    host->model()->primary();
    ASSERT_TRUE(runtime::runUntil([&] {
        return std::holds_alternative<LegacyMigrationControllerState::Complete>(
            host->model()->state().value);
    }));
    host->model()->close();
    // An empty path means that the navigator shows its root, here the task list.
    EXPECT_TRUE(navigator.state().path.empty());
}

TEST_F(RootLegacyMigrationHostTest, AMissingKeychainIsAConfigurationFailureTriedAgainOnReentry) {
    // Set before the host is shown, so the very first attempt to open the keychain throws.
    keychainFails = true;
    makeHost(std::nullopt);
    show();
    // No store was built, yet the model still has to give a state. The host makes it up from the
    // failure, so the screen has something to show.
    EXPECT_EQ(host->store(), nullptr);
    EXPECT_EQ(host->model()->state(),
              LegacyMigrationControllerState::failed(
                  app_logic::LegacyMigrationClientError::configuration, std::nullopt,
                  app_logic::LegacyMigrationOperation::preview, false));
    window->snapshotEachLook(QStringLiteral("legacy-configuration-failed"));

    // Contact names no migration.
    host->model()->contact();
    ASSERT_FALSE(navigator.state().path.empty());
    // The reference is empty where the other test has "m-1", since the failure came before any
    // migration was known.
    const app_logic::Route support =
        app_logic::SupportRoute{.source = app_logic::RouteSupportSource::legacyMigration,
                                .kind = app_logic::SupportRequestKind::problem,
                                .contextReference = std::nullopt};
    EXPECT_EQ(navigator.state().path.back(), support);
    // Leaving the route and coming back to it tries again.
    navigator.setPath({});
    host->disappeared();
    navigator.setPath({app_logic::LegacyMigrationRoute{}});
    host->appeared();
    runtime::runUntilIdle();
    // One attempt for each entry. The second fails too, as keychainFails is still set, and the
    // host reports the failure again.
    EXPECT_EQ(keychainsMade, 2);
    EXPECT_TRUE(host->configurationFailed());
}

TEST(LegacyMigrationIDTokenProviderTest, WithoutAUserNothingIsAskedAndTheRequestIsRejected) {
    // Records the calls made on the authentication, so an empty journal proves that it was not
    // asked.
    const auto journal = std::make_shared<app_logic::testing::CallJournal>();
    const auto authentication =
        std::make_shared<app_logic::testing::FakeAuthenticationAdapter>(journal);
    LegacyMigrationIDTokenProvider nobody(authentication, std::nullopt);
    // Caught by hand to look at the reason inside the failure and not only at its type.
    try {
        static_cast<void>(runtime::runToCompletion(nobody.idToken(false)));
        ADD_FAILURE() << "a token without a user";
    } catch (const app_logic::RPCFailure& failure) {
        const auto* rejected =
            std::get_if<app_logic::RPCFailure::AuthenticationRejected>(&failure.reason());
        ASSERT_NE(rejected, nullptr);
        // A status code would claim an answer from a server, and no request was made.
        EXPECT_FALSE(rejected->statusCode.has_value());
    }
    EXPECT_TRUE(journal->empty());

    // With a user the provider passes on the ID and the refresh flag: true goes in and the
    // recorded call is ("u", true).
    LegacyMigrationIDTokenProvider signedIn(authentication, "u");
    authentication->userTokens.answer("fresh");
    EXPECT_EQ(runtime::runToCompletion(signedIn.idToken(true)), "fresh");
    ASSERT_EQ(authentication->userTokens.calls().size(), 1U);
    EXPECT_EQ(authentication->userTokens.calls().front(), std::make_tuple("u", true));
}

TEST(LegacyMigrationPresentationIdentityTest, EqualAndHashedFieldByField) {
    const LegacyMigrationPresentationIdentity base{.userID = "u", .input = kLegacyLink};
    LegacyMigrationInput laterExpiry = kLegacyLink;
    // A single second, 1'900'000'001 against 1'900'000'000, so the expiry has to count in full in
    // both equality and hash.
    laterExpiry.expiresAtUnixSeconds += 1;
    LegacyMigrationInput otherGrant = kLegacyLink;
    otherGrant.grant = "grant-2";
    LegacyMigrationInput otherMigration = kLegacyLink;
    otherMigration.migrationId = "m-2";
    // The first six differ from base in exactly one field, where the fields of the input count one
    // by one. The last lacks both user and input, so it also has to differ from the entries that
    // lack just one.
    const std::vector<LegacyMigrationPresentationIdentity> different{
        {.userID = std::nullopt, .input = kLegacyLink}, {.userID = "v", .input = kLegacyLink},
        {.userID = "u", .input = std::nullopt},         {.userID = "u", .input = laterExpiry},
        {.userID = "u", .input = otherGrant},           {.userID = "u", .input = otherMigration},
        {.userID = std::nullopt, .input = std::nullopt}};
    const std::hash<LegacyMigrationPresentationIdentity> hash;
    EXPECT_EQ(base, (LegacyMigrationPresentationIdentity{.userID = "u", .input = kLegacyLink}));
    std::unordered_set<std::size_t> hashes{hash(base)};
    for (const auto& each : different) {
        EXPECT_NE(each, base);
        hashes.insert(hash(each));
    }
    // Base and the 7 variants make 8 hashes, and the set has 8 entries only if no two are the
    // same. That is stricter than std::hash demands, which lets unequal values share a hash, but
    // it exposes a field left out of the hash.
    EXPECT_EQ(hashes.size(), different.size() + 1);
}

}  // namespace root_legacy_migration_host_test
}  // namespace quorla::app
