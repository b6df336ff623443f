// The notification lifecycle over a real environment: users of the cloud fake's identity service,
// the gRPC-Web peer as the server the store registers with, the real application delegate and the
// real store over the push adapter on scripted desktop and messaging seams.
#include "Quorla/ApplicationLifecycle/NotificationLifecycle.h"

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <QVariant>

#include "AppComposition/AccountData/AccountDataStore.h"
#include "AppComposition/AccountExit/AccountExitProgressStore.h"
#include "AppComposition/AccountLinkStore.h"
#include "AppComposition/Notifications/NotificationStore.h"
#include "AppComposition/Settings/SupportRequestDiagnosticsSource.h"
#include "AppLogic/AccountData/AccountDataController.h"
#include "FirebaseAdapters/Auth/FirebaseAuthAdapter.h"
#include "FirebaseAdapters/Auth/FirebaseCredential.h"
#include "FirebaseAdapters/Notifications/FirebaseNotificationAdapter.h"
#include "FirebaseAdapters/Notifications/RemoteNotificationsUnavailable.h"
#include "FirebaseAdapters/testing/CloudPeer.h"
#include "FirebaseAdapters/testing/Notifications/FedMessagingClient.h"
#include "FirebaseAdapters/testing/Notifications/ScriptedNotificationPermissionClient.h"
#include "Quorla/AppEnvironment/AppEnvironment.h"
#include "Quorla/QuorlaApp/NotificationApplicationDelegate.h"
#include "Quorla/testing/EnvironmentHarness.h"
#include "RPC/testing/GrpcWebPeer.h"
#include "Runtime/TaskHandle.h"
#include "Runtime/testing/EventLoopDriving.h"
#include "Runtime/testing/FakeClock.h"
#include "SharedPreferences/PreferencesFile.h"
#include "UI/DisplaySettings/DisplaySettingsStore.h"
#include "UI/Navigation/AppNavigator.h"
#include "UI/testing/RecordingDisplaySettings.h"
#include "taskapp/v1/app.pb.h"

namespace quorla::app {
namespace notification_lifecycle_test {

namespace v1 = taskapp::v1;
using firebase_adapters::testing::FedMessagingClient;
using runtime::runToCompletion;
using runtime::runUntil;
using runtime::runUntilIdle;

// One registration the server received: whose token and what it carried.
struct LifecycleRegistration {
    // The whole header value, "Bearer " included, so it compares directly with what bearer()
    // returns.
    std::string authorization;
    v1::RegisterDeviceRequest request;
};

// SetUp builds everything but the lifecycle. Each test makes that itself, so it can first sign a
// user in, hand the delegate a token or a tap, or spoil a stored record, and then see what the
// lifecycle does with a state that is already there.
class NotificationLifecycleTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string failure;
        cloud_ = firebase_adapters::testing::startCloudPeer(failure);
        ASSERT_TRUE(cloud_) << failure;
        server_ = rpc::startGrpcWebPeer(failure);
        ASSERT_TRUE(server_) << failure;
        v1::RegisterDeviceResponse answer;
        answer.set_status(v1::DEVICE_REGISTRATION_STATUS_REGISTERED);
        // Set once for the whole test: a second or third registration gets the same REGISTERED
        // answer as the first.
        server_->script({{"RegisterDevice", rpc::PeerBehaviour::answer(answer)}});
        std::ifstream file(cloud_->configFile());
        nlohmann::json config = nlohmann::json::parse(file);
        config["googleClientId"] = "client-1.apps.example.com";
        // The harness is an optional because its options need the configuration and the address of
        // peers that exist only from here on.
        harness_.emplace(testing::EnvironmentHarness::Options{.cloudConfig = std::move(config),
                                                              .serverOrigin = server_->host()});
        environment_ = harness_->make();
        // As the root's effects follow the signed-in user.
        observation_.emplace(
            runtime::spawn([link = &environment_->accountLink()](runtime::CancellationToken token) {
                // The task works on a raw pointer to a link that belongs to the environment, so it
                // has to end before environment_ is released. Without this observation
                // accountLink().user() would not follow the authentication, and signIn and signOut
                // below would wait in vain.
                return link->observeAuthentication(std::move(token));
            }));
        // Lets the observation start before the test body changes the user.
        runUntilIdle();
    }

    // The order matters. The lifecycle goes first, since it was built on *environment_; then the
    // observation is cancelled and the loop run, so that the cancelled coroutine unwinds while the
    // account link still exists; only then is the environment released, with a last run for
    // whatever its release queued.
    void TearDown() override {
        lifecycle_.reset();
        // GoogleTest calls TearDown even when an ASSERT ended SetUp early, and then there is no
        // observation to cancel.
        if (observation_) {
            observation_->cancel();
        }
        runUntilIdle();
        environment_.reset();
        runUntilIdle();
    }

    // The lifecycle with the delegate, or without one.
    void makeLifecycle(bool withDelegate = true) {
        // Without the delegate only the lifecycle's input is null: delegate_ itself still exists,
        // so the two cases differ in nothing else.
        lifecycle_ = std::make_unique<NotificationLifecycle>(
            *environment_,
            NotificationLifecycle::Inputs{
                .delegate = withDelegate ? delegate_ : nullptr,
                .displaySettings = &display_,
                .makeAdapter =
                    [this](std::function<QCoro::Task<void>()> registration) {
                        // Each call of the factory adds its client to messaging_, which makes the
                        // size of that vector the number of adapters made. The tests read it as
                        // proof that a store was made once, or not at all.
                        auto messaging = std::make_shared<FedMessagingClient>();
                        // The token a registration request is expected to carry as fcm_token.
                        messaging->currentToken = "fcm-1";
                        messaging_.push_back(messaging);
                        return std::make_shared<firebase_adapters::FirebaseNotificationAdapter>(
                            std::move(registration),
                            std::make_shared<
                                firebase_adapters::testing::ScriptedNotificationPermissionClient>(
                                std::deque{
                                    firebase_adapters::SystemNotificationStatus::authorized}),
                            messaging);
                    },
                .diagnostics = &diagnostics_});
    }

    // The name is pasted unescaped into a small JSON identity token: "first" gives {"sub":"first"}
    // and the access token "access-first". It must therefore contain no quotes or backslashes.
    std::string signIn(const std::string& sub) {
        const std::string uid =
            runToCompletion(environment_->authentication->signInWithCredential(
                                std::make_shared<const firebase_adapters::FirebaseCredential>(
                                    firebase_adapters::GoogleCloudCredential{
                                        .idToken = R"({"sub":")" + sub + R"("})",
                                        .accessToken = "access-" + sub}),
                                {}))
                .uid;
        // Sign-in completes before the account link has necessarily heard of it. Waiting for this
        // very uid, not just for some user, keeps a user who was there before from ending the wait
        // too early.
        EXPECT_TRUE(runUntil([&] {
            const auto& user = environment_->accountLink().user();
            return user && user->uid == uid;
        }));
        return uid;
    }
    void signOut() {
        environment_->authentication->signOut();
        // Waiting for the empty link makes the sign-out a change of its own; a sign-in straight
        // after it could otherwise hide it from those who follow the link.
        EXPECT_TRUE(runUntil([&] { return !environment_->accountLink().user(); }));
    }
    // Asks for the token of whoever is signed in at the moment of the call, so a test must compare
    // a registration with it before signing that user out.
    [[nodiscard]] std::string bearer() {
        return "Bearer " + runToCompletion(environment_->authentication->idToken(false));
    }

    // Waits for `count` registrations and takes every call received so far.
    std::vector<LifecycleRegistration> registrations(std::size_t count) {
        // A wait that fails is only an EXPECT, so the result can be shorter than `count`; callers
        // assert the size before they use front(). The idle run after it lets surplus calls arrive
        // too, so the same size check also catches a registration sent twice.
        EXPECT_TRUE(server_->awaitCalls(count));
        runUntilIdle();
        std::vector<LifecycleRegistration> received;
        // Taking the calls empties the peer's record. The next registrations(1) thus counts from
        // zero and does not see the earlier ones again.
        for (const auto& call : server_->takeCalls()) {
            EXPECT_EQ(call.path, "/taskapp.v1.TaskAppService/RegisterDevice");
            LifecycleRegistration registration{.authorization = call.headers.at("authorization"),
                                               .request = {}};
            EXPECT_TRUE(registration.request.ParseFromString(call.request));
            received.push_back(std::move(registration));
        }
        return received;
    }

    // A tap on a notification leading home, as the notification centre hands it over.
    void tapHome(const std::string& identifier) {
        // The delegate's task completes even when there is no store to take the tap: it is then
        // held, and the call returns all the same.
        runToCompletion(delegate_->didReceiveNotificationResponse(
            identifier, {{QStringLiteral("routeKind"), QStringLiteral("HOME")},
                         {QStringLiteral("routeVersion"), QStringLiteral("1")}}));
    }
    // A screen over the task list, which a tap leading home leaves.
    void showSettings() { environment_->navigator()->setPath({app_logic::SettingsRoute{}}); }
    // An empty path is the root, which is also where a fresh navigator may stand. It shows that a
    // tap was handled only if showSettings() was called before.
    [[nodiscard]] bool showsTheTaskList() const {
        return environment_->navigator()->state().path.empty();
    }

    // Members are destroyed in reverse order, so the peers, declared first, outlive the harness
    // and the environment that talk to them.
    std::unique_ptr<firebase_adapters::testing::CloudPeer> cloud_;
    std::unique_ptr<rpc::GrpcWebPeer> server_;
    std::optional<testing::EnvironmentHarness> harness_;
    std::shared_ptr<AppEnvironment> environment_;
    std::optional<runtime::TaskHandle<void>> observation_;
    std::shared_ptr<NotificationApplicationDelegate> delegate_ =
        NotificationApplicationDelegate::create(
            []() -> QCoro::Task<QByteArray> {
                // The tests do not get their device token from here: they hand it over through
                // didRegisterForRemoteNotifications, and this callback has at most an empty array
                // to give.
                co_await firebase_adapters::registerForRemoteNotifications();
                co_return QByteArray();
            },
            std::make_shared<runtime::FakeClock>(0), [] {});
    std::vector<std::shared_ptr<FedMessagingClient>> messaging_;
    app_composition::SupportRequestDiagnosticsSource diagnostics_{
        std::make_shared<runtime::FakeClock>(1'700'000'000'000.0),
        []() -> QCoro::Task<std::int64_t> { co_return 0; }};
    ui::DisplaySettingsStore display_{std::make_shared<ui::testing::RecordingDisplaySettings>(),
                                      [] { return std::vector<std::string>{}; }};
    // Declared last, hence destroyed first: its inputs hold raw pointers to display_ and
    // diagnostics_.
    std::unique_ptr<NotificationLifecycle> lifecycle_;
};

TEST_F(NotificationLifecycleTest, WithoutTheDelegateNoStoreIsEverMade) {
    makeLifecycle(false);
    lifecycle_->appeared();
    signIn("first");
    signOut();
    signIn("second");
    // The checks below are for things that must not happen, so all queued work has to run first; a
    // store made late would otherwise go unnoticed.
    runUntilIdle();

    EXPECT_EQ(lifecycle_->store(), nullptr);
    EXPECT_EQ(environment_->notificationStore(), nullptr);
    EXPECT_TRUE(messaging_.empty());
    EXPECT_TRUE(server_->takeCalls().empty());
}

TEST_F(NotificationLifecycleTest, OneStoreGetsWhatTheDelegateHeldAndFollowsEveryUser) {
    // Before the store: a device token and a tap that launched the application.
    delegate_->didRegisterForRemoteNotifications(QByteArray("device-1"));
    // Leaves the root before the tap, so that an empty path later can only come from its delivery.
    showSettings();
    tapHome("n1");
    makeLifecycle();
    lifecycle_->appeared();

    // No user has signed in yet: the store is made without one.
    ASSERT_TRUE(runUntil([&] { return lifecycle_->store() != nullptr; }));
    const std::shared_ptr<app_composition::NotificationStore> store = lifecycle_->store();
    EXPECT_EQ(environment_->notificationStore(), store);
    ASSERT_EQ(messaging_.size(), 1U);
    // The whole list is compared, so the held token must arrive exactly once.
    EXPECT_EQ(messaging_.front()->deviceTokens, std::vector<QByteArray>{"device-1"});
    ASSERT_TRUE(runUntil([&] { return showsTheTaskList(); })) << "the held tap was delivered";

    // Three changes of the user: the same store, started, registering each user signed in; the
    // held tap is not delivered again.
    showSettings();
    signIn("first");
    const auto first = registrations(1);
    ASSERT_EQ(first.size(), 1U);
    EXPECT_EQ(first.front().authorization, bearer());
    EXPECT_EQ(first.front().request.fcm_token(), "fcm-1");
    signOut();
    signIn("second");
    // The first user's call was already taken, so exactly one new call, with the second user's
    // token, is expected here.
    const auto second = registrations(1);
    ASSERT_EQ(second.size(), 1U);
    EXPECT_EQ(second.front().authorization, bearer());
    EXPECT_EQ(lifecycle_->store(), store);
    EXPECT_EQ(environment_->notificationStore(), store);
    EXPECT_EQ(messaging_.size(), 1U);
    // Settings have stayed open through all three changes, so "n1" was not replayed.
    EXPECT_FALSE(showsTheTaskList());

    // Attached: a tap now goes straight to the store.
    tapHome("n2");
    EXPECT_TRUE(runUntil([&] { return showsTheTaskList(); }));
}

TEST_F(NotificationLifecycleTest, AnExitRecoveryThatFailsPostponesTheStoreToTheNextRun) {
    // The text is not valid JSON, so reading the exit progress fails and with it the recovery that
    // has to precede the store.
    harness_->preferences().set(QVariant(QByteArray("{not a record")),
                                app_composition::AccountExitProgressStore::key);
    makeLifecycle();
    lifecycle_->appeared();
    signIn("first");
    runUntilIdle();
    EXPECT_EQ(lifecycle_->store(), nullptr);
    EXPECT_TRUE(messaging_.empty());

    // Readable again: the next user's run makes the store.
    harness_->preferences().set(std::nullopt, app_composition::AccountExitProgressStore::key);
    // Signing out is the change of user that starts another run. The store then appears with
    // nobody signed in.
    signOut();
    ASSERT_TRUE(runUntil([&] { return lifecycle_->store() != nullptr; }));
    EXPECT_EQ(environment_->notificationStore(), lifecycle_->store());
    // One adapter in all: the failed runs had not made any.
    EXPECT_EQ(messaging_.size(), 1U);
}

TEST_F(NotificationLifecycleTest,
       ThePseudoLocaleRegistersInEnglishAndALanguageChangeRegistersAgain) {
    // Both the language and the user are set before the lifecycle exists, so the first
    // registration already has to carry them.
    display_.setLocalePreference(ui::DisplayLocalePreference::app(l10n::AppLocale::enXA));
    signIn("first");
    makeLifecycle();
    lifecycle_->appeared();

    const auto english = registrations(1);
    ASSERT_EQ(english.size(), 1U);
    EXPECT_EQ(english.front().request.locale(), v1::BOOTSTRAP_LOCALE_EN);

    // Nothing but the language changes here, neither the user nor the token, so the second
    // registration can only be due to it.
    display_.setLocalePreference(ui::DisplayLocalePreference::app(l10n::AppLocale::ja));
    const auto japanese = registrations(1);
    ASSERT_EQ(japanese.size(), 1U);
    EXPECT_EQ(japanese.front().request.locale(), v1::BOOTSTRAP_LOCALE_JA);
}

TEST_F(NotificationLifecycleTest, OnDisappearanceTheStoreStopsAndTheDelegateHoldsTheTaps) {
    signIn("first");
    makeLifecycle();
    lifecycle_->appeared();
    ASSERT_EQ(registrations(1).size(), 1U);
    const std::shared_ptr<app_composition::NotificationStore> store = lifecycle_->store();

    lifecycle_->disappeared();
    // Stopped: a new user is not registered.
    signOut();
    signIn("second");
    // Gives a registration that should not happen the time to reach the server before its absence
    // is checked.
    runUntilIdle();
    EXPECT_TRUE(server_->takeCalls().empty());
    // Disappearing stops the store but does not take it out of the environment.
    EXPECT_EQ(environment_->notificationStore(), store);
    // Detached: the tap waits in the delegate.
    showSettings();
    tapHome("n1");
    runUntilIdle();
    EXPECT_FALSE(showsTheTaskList());

    // The same root shown again: the same store, started again, gets the held tap.
    lifecycle_->appeared();
    EXPECT_TRUE(runUntil([&] { return showsTheTaskList(); }));
    // This is the registration of "second", left out while the store was stopped and made up for
    // on the restart.
    EXPECT_EQ(registrations(1).size(), 1U);
    EXPECT_EQ(lifecycle_->store(), store);
    EXPECT_EQ(messaging_.size(), 1U);
}

}  // namespace notification_lifecycle_test
}  // namespace quorla::app
