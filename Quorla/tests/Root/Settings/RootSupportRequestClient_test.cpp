// The support form's client and content over real parts: users of the cloud fake's identity
// service, the gRPC-Web peer answering SubmitSupportRequest, and the form shown offscreen through
// the application's RootSupportContent.
#include "Quorla/Root/Settings/RootSupportRequestClient.h"

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <QVariantMap>

#include "AppComposition/Settings/RPCSupportRequestClient.h"
#include "AppComposition/Settings/SupportRequestDiagnosticsSource.h"
#include "AppComposition/Settings/UserConfigStore.h"
#include "AppComposition/testing/ScriptedUserConfigUpdateClient.h"
#include "AppLogic/Account/Authentication/AuthenticationUser.h"
#include "AppLogic/testing/SecureStore/InMemorySecureStore.h"
#include "FirebaseAdapters/Auth/FirebaseAuthAdapter.h"
#include "FirebaseAdapters/Auth/FirebaseCredential.h"
#include "FirebaseAdapters/testing/CloudPeer.h"
#include "Quorla/AppEnvironment/AppEnvironment.h"
#include "Quorla/Root/RootPurge.h"
#include "Quorla/Root/Settings/RootSupportHost.h"
#include "Quorla/testing/EnvironmentHarness.h"
#include "RPC/testing/GrpcWebPeer.h"
#include "Runtime/testing/EventLoopDriving.h"
#include "Runtime/testing/FakeClock.h"
#include "Secrets/UserConfigPendingState.h"
#include "UI/Notices/NoticeStore.h"
#include "UI/testing/Editors/ViewProbe.h"
#include "UI/testing/Environment/DisplayScopeWindow.h"
#include "taskapp/v1/support.pb.h"

namespace quorla::app {
namespace {

namespace v1 = taskapp::v1;
using app_logic::AuthenticationUser;
using app_logic::SupportRequestClientError;
using app_logic::SupportRequestClientResult;
using runtime::runToCompletion;
using runtime::runUntil;
using runtime::runUntilIdle;

// The ID token is a bare JSON object built by joining raw strings: for the sub "first" it reads
// {"sub":"first"}. The sub is spliced in without escaping, so it must hold no quotes or
// backslashes.
app_logic::SharedAuthenticationCredential supportClientGoogle(const std::string& sub) {
    return std::make_shared<const firebase_adapters::FirebaseCredential>(
        firebase_adapters::GoogleCloudCredential{.idToken = R"({"sub":")" + sub + R"("})",
                                                 .accessToken = "access-" + sub});
}

// The operation ID is the one part that varies, which lets a test tell its calls apart on the peer
// while the draft stays the same.
app_logic::SupportRequestSubmission supportClientSubmission(const std::string& operationId) {
    return {.draft = {.kind = app_logic::SupportRequestKind::feedback,
                      .message = "It works.",
                      .replyToEmail = std::nullopt,
                      .source = app_logic::SupportRequestSource::settings,
                      .contextReference = std::nullopt},
            .operationId = operationId};
}

class RootSupportRequestClientTest : public ::testing::Test {
protected:
    // Both peers start before the harness because its options need the cloud peer's configuration
    // file and the server's host. A failed start ends the set-up at its assertion with the reason
    // in `failure`.
    void SetUp() override {
        std::string failure;
        cloud_ = firebase_adapters::testing::startCloudPeer(failure);
        ASSERT_TRUE(cloud_) << failure;
        server_ = rpc::startGrpcWebPeer(failure);
        ASSERT_TRUE(server_) << failure;
        v1::SubmitSupportRequestResponse submitted;
        // Touching the empty message marks the field as present. Without this call the peer would
        // answer with a response in which `submitted` is unset.
        submitted.mutable_submitted();
        server_->script({{"SubmitSupportRequest", rpc::PeerBehaviour::answer(submitted)}});
        std::ifstream file(cloud_->configFile());
        nlohmann::json config = nlohmann::json::parse(file);
        config["googleClientId"] = "client-1.apps.example.com";
        harness_.emplace(testing::EnvironmentHarness::Options{.cloudConfig = std::move(config),
                                                              .serverOrigin = server_->host()});
        environment_ = harness_->make();
        // The registration is static and outlives a single test, so it is cleared here and again
        // in TearDown. Otherwise a store registered by an earlier test could count as this test's
        // pending change.
        ActiveUserConfig::set(std::nullopt);
    }

    // The order matters. The registration holds a raw pointer to the store in `registered_`, so it
    // is cleared first. Waiting updates are then ended while the store still exists, and the loop
    // runs last so that work released with the environment finishes inside the test.
    void TearDown() override {
        ActiveUserConfig::set(std::nullopt);
        updates_.failWaiting();
        registered_.reset();
        environment_.reset();
        runUntilIdle();
    }

    AuthenticationUser signIn(const std::string& sub) {
        return runToCompletion(
            environment_->authentication->signInWithCredential(supportClientGoogle(sub), {}));
    }

    std::string bearer() {
        return "Bearer " + runToCompletion(environment_->authentication->idToken(false));
    }

    // The clients over the environment, each one made counted.
    RootSupportRequestClient client() {
        // The factory is obtained once per call of this helper, while the counting lambda runs
        // whenever the support client asks for a new one. The lambda holds `this` and the factory
        // a pointer to `diagnostics_`, so the returned client must not outlive the fixture.
        return RootSupportRequestClient(
            [this, make = rootSupportRequestClients(*environment_, nullptr, &diagnostics_)] {
                ++made_;
                return make();
            });
    }

    // Drives the event loop until the result is there, so a test can submit one request after
    // another in a fixed order.
    SupportRequestClientResult submit(RootSupportRequestClient& client, const std::string& id) {
        return runToCompletion(client.submit(supportClientSubmission(id), {}));
    }

    // The SubmitSupportRequest calls since the last look.
    std::vector<std::pair<v1::SubmitSupportRequestRequest, std::string>> submitted() {
        std::vector<std::pair<v1::SubmitSupportRequestRequest, std::string>> calls;
        // Taking the calls empties the peer's list, so a second look sees just what arrived in
        // between. A test that compares several submissions must look once, after the last of
        // them.
        for (const rpc::PeerCall& call : server_->takeCalls()) {
            v1::SubmitSupportRequestRequest request;
            EXPECT_TRUE(request.ParseFromString(call.request));
            calls.emplace_back(request, call.headers.at("authorization"));
        }
        return calls;
    }

    // Registers a store of `userID` whose palette change the server has not confirmed yet.
    void registerPendingStore(const std::string& userID) {
        // The update client is a fixture member, so its shared pointer gets a deleter that does
        // nothing; a normal one would delete a member. It is declared before `registered_` and
        // therefore outlives the store.
        registered_ = std::make_unique<app_composition::UserConfigStore>(
            std::make_shared<secrets::UserConfigPendingState>(
                std::make_shared<app_logic::testing::InMemorySecureStore>()),
            std::shared_ptr<app_logic::UserConfigUpdatePort>(&updates_, [](auto*) {}),
            [] { return std::string("attempt"); }, &diagnostics_);
        runToCompletion(registered_->start(
            domain::UserId{userID},
            {.surfacePalette = "warm", .accent = firestore::UserConfigAccent::ink()}));
        registered_->setPalette("rose", std::nullopt);
        runUntilIdle();
        // Makes sure that the change really is pending. Were it already settled, a test expecting
        // a count of 0 would pass without proving anything about whose registration counts.
        ASSERT_TRUE(registered_->state() && registered_->state()->pending());
        ActiveUserConfig::set(ActiveUserConfig{.userID = userID, .store = registered_.get()});
    }

    std::unique_ptr<firebase_adapters::testing::CloudPeer> cloud_;
    std::unique_ptr<rpc::GrpcWebPeer> server_;
    std::optional<testing::EnvironmentHarness> harness_;
    std::shared_ptr<AppEnvironment> environment_;
    // The fake clock and a task that yields 0 keep the diagnostics independent of the machine the
    // test runs on.
    app_composition::SupportRequestDiagnosticsSource diagnostics_{
        std::make_shared<runtime::FakeClock>(1'700'000'000'000.0),
        []() -> QCoro::Task<std::int64_t> { co_return 0; }};
    app_composition::testing::ScriptedUserConfigUpdateClient updates_;
    std::unique_ptr<app_composition::UserConfigStore> registered_;
    // Counts the clients made by the factory, not the submissions; the two are compared to show
    // that no client is reused.
    int made_ = 0;
};

TEST_F(RootSupportRequestClientTest, NobodySignedInIsUnauthenticatedAndSendsNothing) {
    RootSupportRequestClient support = client();

    EXPECT_EQ(submit(support, "op1"),
              SupportRequestClientResult::failure(SupportRequestClientError::unauthenticated));
    // The result may come before the loop has finished its work. Running it to idle gives a stray
    // request the chance to go out before the peer is checked.
    runUntilIdle();
    EXPECT_TRUE(submitted().empty());
}

TEST_F(RootSupportRequestClientTest, EachSubmissionBuildsANewClientForTheUserSignedInThen) {
    // The support client is made before anybody signs in. Both submissions go through this one
    // object, so a user captured at construction would show up as a wrong or missing token.
    RootSupportRequestClient support = client();
    signIn("first");
    // The header must be read while "first" is still signed in; after the next sign-in the same
    // helper returns the token of "second".
    const std::string first = bearer();
    EXPECT_EQ(submit(support, "op1"), SupportRequestClientResult::success());

    signIn("second");
    const std::string second = bearer();
    EXPECT_EQ(submit(support, "op2"), SupportRequestClientResult::success());

    EXPECT_EQ(made_, 2);
    const auto calls = submitted();
    // The size is asserted, not just expected, because the lines below index into the list.
    ASSERT_EQ(calls.size(), 2U);
    EXPECT_EQ(calls[0].first.operation_id(), "op1");
    EXPECT_EQ(calls[0].second, first);
    EXPECT_EQ(calls[1].first.operation_id(), "op2");
    EXPECT_EQ(calls[1].second, second);
    // Guards the header comparisons above: if both users had the same token, those would hold even
    // for a client that kept the first user.
    EXPECT_NE(first, second);
}

TEST_F(RootSupportRequestClientTest, OnlyTheSubmittingUsersRegistrationCountsAsAPendingChange) {
    const AuthenticationUser user = signIn("first");
    RootSupportRequestClient support = client();

    // Both submissions are made by the same user with a pending change registered. Just the
    // registration's user ID differs, so the step from 0 to 1 can come from nothing but that ID.
    registerPendingStore("someone-before");
    EXPECT_EQ(submit(support, "op1"), SupportRequestClientResult::success());
    registered_.reset();
    registerPendingStore(user.uid);
    EXPECT_EQ(submit(support, "op2"), SupportRequestClientResult::success());

    const auto calls = submitted();
    ASSERT_EQ(calls.size(), 2U);
    EXPECT_EQ(calls[0].first.diagnostics().pending_mutation_count(), 0U)
        << "a previous user's change counted";
    EXPECT_EQ(calls[1].first.diagnostics().pending_mutation_count(), 1U);
}

// The form of a problem report from the settings, shown through the application's content.
class RootSupportContentTest : public RootSupportRequestClientTest {
protected:
    void TearDown() override {
        // The window goes first because its QML is bound to the host, and the host goes before the
        // environment because it was given raw pointers to the environment's notices and
        // navigator.
        scope_.reset();
        host_.reset();
        RootSupportRequestClientTest::TearDown();
    }

    void show() {
        // The route carries the context reference "dropped" on purpose, so that a test can see
        // that the host does not keep it for a problem report from the settings.
        host_ = std::make_unique<RootSupportHost>(
            app_logic::SupportRoute{.source = app_logic::RouteSupportSource::settings,
                                    .kind = app_logic::SupportRequestKind::problem,
                                    .contextReference = std::string("dropped")},
            environment_->notices.get(), environment_->navigator(),
            rootSupportRequestClients(*environment_, nullptr, &diagnostics_));
        // The Loader passes the host as an initial property, so the content has it from its
        // creation and no binding runs against a missing host. The loop then settles before a test
        // clicks anything.
        scope_->show(QStringLiteral(
                         "Loader { anchors.fill: parent; Component.onCompleted: setSource("
                         "\"qrc:/qt/qml/Quorla/App/RootSupportContent.qml\", {host: root.host}) }"),
                     {{QStringLiteral("host"), QVariant::fromValue<QObject*>(host_.get())}}, 420,
                     640);
        runUntilIdle();
    }

    [[nodiscard]] uikit_text::testing::QmlTestWindow& window() const { return scope_->window(); }
    void type(const QString& identifier, const QString& text) const {
        // The click gives the field the focus, and the loop runs before typing so that the keys
        // reach this field and not the one focused before.
        ui::testing::clickIdentified(window(), identifier);
        runUntilIdle();
        window().typeText(text);
        runUntilIdle();
    }
    void send() const {
        ui::testing::clickIdentified(window(), QStringLiteral("app-shell-support-submit"));
        runUntilIdle();
    }
    [[nodiscard]] QString textOf(const QString& identifier) const {
        QQuickItem* item = window().findByIdentifier(identifier);
        // A missing item yields an empty string, so a comparison with an expected text fails
        // normally instead of dereferencing null.
        return item != nullptr ? item->property("text").toString() : QString();
    }

    std::unique_ptr<RootSupportHost> host_;
    std::unique_ptr<ui::testing::DisplayScopeWindow> scope_ =
        std::make_unique<ui::testing::DisplayScopeWindow>();
};

TEST_F(RootSupportContentTest, TheRouteReachesTheFormAsItsResolutionKeepsIt) {
    show();

    EXPECT_EQ(host_->source(), QStringLiteral("SETTINGS"));
    EXPECT_EQ(host_->kind(), QStringLiteral("PROBLEM"));
    // An invalid QVariant stands for no reference at all, which differs from an empty string.
    EXPECT_FALSE(host_->contextReference().isValid()) << "kept only for the legacy migration";
    EXPECT_EQ(ui::testing::shownCount(window(), QStringLiteral("app-shell-support-screen")), 1);
    type(QStringLiteral("app-shell-support-message"), QStringLiteral("The list is gone."));
    type(QStringLiteral("app-shell-support-email"), QStringLiteral("me@example.com"));
    scope_->snapshotEachLook(QStringLiteral("support-form"));
}

TEST_F(RootSupportContentTest, SendingWhileSignedOutSaysTheAccountCouldNotBeConfirmed) {
    show();
    type(QStringLiteral("app-shell-support-message"), QStringLiteral("The list is gone."));
    type(QStringLiteral("app-shell-support-email"), QStringLiteral("me@example.com"));

    send();

    // The notice is raised after the asynchronous submission has failed, so it is waited for; the
    // next line dereferences it.
    ASSERT_TRUE(runUntil([&] { return environment_->notices->activeNotice().has_value(); }));
    EXPECT_EQ(environment_->notices->activeNotice()->message,
              "Couldn’t confirm your account. Reopen the app and send again.");
    // A failed send must leave the typed message in the store, so that the user can send it again.
    EXPECT_EQ(host_->store()->message(), "The list is gone.");
    runUntilIdle();
    EXPECT_TRUE(submitted().empty());
    scope_->snapshotEachLook(QStringLiteral("support-failed"));
}

TEST_F(RootSupportContentTest, AnInvalidReplyAddressIsShownUnderItsFieldAndTheMessageStays) {
    // Signing in rules out the missing account as the reason why nothing is sent, which leaves the
    // address "a@", with nothing after the at sign, as the cause.
    signIn("first");
    show();
    type(QStringLiteral("app-shell-support-message"), QStringLiteral("The list is gone."));
    type(QStringLiteral("app-shell-support-email"), QStringLiteral("a@"));

    send();

    EXPECT_EQ(textOf(QStringLiteral("app-shell-support-email-error")),
              QStringLiteral("Enter a valid email address."));
    EXPECT_EQ(host_->store()->message(), "The list is gone.");
    runUntilIdle();
    EXPECT_TRUE(submitted().empty());
    scope_->snapshotEachLook(QStringLiteral("support-invalid-email"));
}

}  // namespace
}  // namespace quorla::app
