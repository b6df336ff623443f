// The root's account, support and settings destinations over a real environment: the root runtime
// over the harness's environment (servers on closed loopback ports, the announcement feed served
// by a stub HTTP server on 127.0.0.1), its content shown offscreen in a 480 × 640 window and
// driven by clicks and typing.
#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <QQuickItem>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "AppComposition/AccountLinkStore.h"
#include "AppComposition/ClientUpdateGateStore.h"
#include "AppComposition/Settings/SupportRequestDiagnosticsSource.h"
#include "AppComposition/Settings/UserConfigStore.h"
#include "AppComposition/StartUp/AnnouncementsStore.h"
#include "AppComposition/testing/ScriptedUserConfigUpdateClient.h"
#include "AppLogic/Account/Link/AccountLink.h"
#include "AppLogic/AccountData/AccountDataController.h"
#include "AppLogic/Navigation/Route.h"
#include "AppLogic/testing/ClientUpdate/StoredPolicyRecords.h"
#include "AppLogic/testing/SecureStore/InMemorySecureStore.h"
#include "FirebaseAdapters/Auth/FirebaseAuthAdapter.h"
#include "LocalServer/testing/LocalServerProcess.h"
#include "Quorla/AppEnvironment/AppEnvironment.h"
#include "Quorla/RootView/LiveRootEffects.h"
#include "Quorla/RootView/RootContentModel.h"
#include "Quorla/RootView/RootDestinationsModel.h"
#include "Quorla/RootView/RootRuntime.h"
#include "Quorla/testing/EnvironmentHarness.h"
#include "RPC/testing/StubHttpServer.h"
#include "Runtime/testing/EventLoopDriving.h"
#include "Runtime/testing/FakeClock.h"
#include "Secrets/UserConfigPendingState.h"
#include "UI/Identifiers/AppShellIdentifiers.h"
#include "UI/Identifiers/IOSOnlyIdentifiers.h"
#include "UI/Navigation/AppNavigator.h"
#include "UI/Notices/NoticeStore.h"
#include "UI/Settings/SettingsAccountIdentifiers.h"
#include "UI/Settings/SettingsScreenModel.h"
#include "UI/Support/SupportRequestStore.h"
#include "UI/testing/Editors/ViewProbe.h"
#include "UI/testing/Environment/DisplayScopeWindow.h"

namespace quorla::app {
namespace root_environment_destinations_test {

using namespace app_logic;
using runtime::runToCompletion;
using runtime::runUntil;
using runtime::runUntilIdle;

const QString kSupport = QStringLiteral("app-shell-support-screen");
const QString kSupportMessage = QStringLiteral("app-shell-support-message-field");
const QString kGateSupportClose = QStringLiteral("app-shell-gate-support-close");
const QString kAuth = QStringLiteral("app-shell-auth-screen");
const QString kPlaceholder = QStringLiteral("app-shell-route-placeholder");
constexpr char kFeedPath[] = "/announcements/v1/apple/en.json";

QString rootEnvironmentIdentifier(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

class RootEnvironmentDestinationsTest : public ::testing::Test {
protected:
    // Over the cloud of `options` when given, else over closed loopback ports.
    explicit RootEnvironmentDestinationsTest(
        std::optional<testing::EnvironmentHarness::Options> options = std::nullopt)
        : harness(options.value_or(
              testing::EnvironmentHarness::Options{.publicAssetsBaseURL = feed.origin()})) {}
    ~RootEnvironmentDestinationsTest() override {
        scope.reset();
        runUntilIdle();
        if (userConfig) {
            environment->setUserConfigStore(nullptr);
        }
        root.reset();
        updates.failWaiting();
        userConfig.reset();
        environment.reset();
        runUntilIdle();
    }

    // The settings' display screens follow the window's display settings, as in the application.
    void show() {
        root->content()->destinations()->setDisplaySettings(&scope->store());
        scope->show(QStringLiteral("Loader { anchors.fill: parent; Component.onCompleted: "
                                   "setSource(\"qrc:/qt/qml/Quorla/App/RootContent.qml\", "
                                   "{\"model\": root.model}) }"),
                    {{QStringLiteral("model"), QVariant::fromValue(root->content())}}, 480, 640);
        runUntilIdle();
    }
    void startGate() {
        runToCompletion(environment->updateGate->start());
        runUntilIdle();
    }

    [[nodiscard]] int shown(const QString& name) const {
        scope->window().renderFrame();
        return ui::testing::shownCount(scope->window(), name);
    }
    [[nodiscard]] QQuickItem* find(const QString& name) const {
        scope->window().renderFrame();
        return scope->window().findByIdentifier(name);
    }
    void click(const QString& name) {
        scope->window().renderFrame();
        ui::testing::clickIdentified(scope->window(), name);
        runUntilIdle();
    }
    // The support form shown: its resolved source and kind, and its store.
    [[nodiscard]] QString supportSource() const {
        return find(kSupport)->property("source").toString();
    }
    [[nodiscard]] QString supportKind() const {
        return find(kSupport)->property("kind").toString();
    }
    [[nodiscard]] ui::SupportRequestStore* supportStore() const {
        return find(kSupport)->property("store").value<ui::SupportRequestStore*>();
    }
    void askForSupport(RouteSupportSource source) {
        ASSERT_TRUE(root->content()->supportNavigation().has_value());
        root->content()->supportNavigation()->perform(source);
        runUntilIdle();
    }
    [[nodiscard]] ui::AppNavigator& navigator() const { return *environment->navigator(); }

    // A configuration store of "u1", started and published in the environment.
    void publishUserConfig() {
        userConfig = std::make_unique<app_composition::UserConfigStore>(
            std::make_shared<secrets::UserConfigPendingState>(
                std::make_shared<app_logic::testing::InMemorySecureStore>()),
            std::shared_ptr<app_logic::UserConfigUpdatePort>(&updates, [](auto*) {}),
            [] { return std::string("attempt"); }, &diagnostics);
        runToCompletion(userConfig->start(domain::UserId{"u1"}, {}));
        environment->setUserConfigStore(userConfig.get());
        runUntilIdle();
    }

    rpc::StubHttpServer feed;
    testing::EnvironmentHarness harness;
    std::shared_ptr<AppEnvironment> environment = harness.make();
    std::unique_ptr<RootRuntime> root = RootRuntime::make(environment);
    app_composition::SupportRequestDiagnosticsSource diagnostics{
        std::make_shared<runtime::FakeClock>(0.0),
        []() -> QCoro::Task<std::int64_t> { co_return 0; }};
    app_composition::testing::ScriptedUserConfigUpdateClient updates;
    std::unique_ptr<app_composition::UserConfigStore> userConfig;
    std::unique_ptr<ui::testing::DisplayScopeWindow> scope =
        std::make_unique<ui::testing::DisplayScopeWindow>();
};

// The stored update policy does not read, and the server the gate then asks is unreachable: the
// gate's "Contact support" has no stack to push onto, so the form opens in a sheet over it.
TEST_F(RootEnvironmentDestinationsTest, SupportOverTheGateIsABootstrapProblemInASheetNewEachTime) {
    runToCompletion(
        environment->secureStore->set(app_logic::testing::kStoredPolicyKey, "not a policy"));
    runToCompletion(environment->updateGate->start());
    ASSERT_TRUE(runUntil([this] {
        return std::holds_alternative<ClientUpdateGateState::RecoveryFailed>(
            environment->updateGate->state().value);
    }));
    show();
    ASSERT_EQ(root->content()->screenName(), QStringLiteral("gate"));

    click(QStringLiteral("app-shell-client-update-gate-state-secondary-action"));

    ASSERT_TRUE(root->content()->gateSupportPresented());
    ASSERT_EQ(shown(kSupport), 1);
    EXPECT_EQ(supportSource(), QStringLiteral("BOOTSTRAP_ERROR"));
    EXPECT_EQ(supportKind(), QStringLiteral("PROBLEM"));
    EXPECT_EQ(find(QStringLiteral("app-shell-gate-support-title"))->property("text").toString(),
              QStringLiteral("Report a problem"));
    EXPECT_TRUE(navigator().state().path.empty()) << "no route while the gate blocks";
    click(kSupportMessage);
    scope->window().typeText(QStringLiteral("The app never opens"));
    runUntilIdle();
    EXPECT_EQ(supportStore()->message(), "The app never opens");
    scope->snapshotEachLook(QStringLiteral("root-gate-support"));

    click(kGateSupportClose);
    ASSERT_TRUE(runUntil([this] { return shown(kSupport) == 0; }));
    EXPECT_FALSE(root->content()->gateSupportPresented());

    // Whatever the asking screen names, the sheet reports a bootstrap problem, with a new form.
    askForSupport(RouteSupportSource::settings);
    ASSERT_TRUE(runUntil([this] { return shown(kSupport) == 1; }));
    EXPECT_EQ(supportSource(), QStringLiteral("BOOTSTRAP_ERROR"));
    EXPECT_EQ(supportKind(), QStringLiteral("PROBLEM"));
    EXPECT_EQ(supportStore()->message(), "");
    EXPECT_EQ(find(kSupportMessage)->property("text").toString(), QString());
}

TEST_F(RootEnvironmentDestinationsTest, OnceTheGateIsReadySupportPushesItsRoute) {
    startGate();
    ASSERT_TRUE(std::holds_alternative<ClientUpdateGateState::Ready>(
        environment->updateGate->state().value));
    show();

    askForSupport(RouteSupportSource::taskListError);

    EXPECT_FALSE(root->content()->gateSupportPresented());
    EXPECT_EQ(navigator().state().path,
              (std::vector<Route>{SupportRoute{.source = RouteSupportSource::taskListError,
                                               .kind = SupportRequestKind::problem,
                                               .contextReference = std::nullopt}}));
    ASSERT_EQ(shown(kSupport), 1);
    EXPECT_EQ(supportSource(), QStringLiteral("TASK_LIST_ERROR"));
    EXPECT_EQ(supportKind(), QStringLiteral("PROBLEM"));

    // A route that names no source comes from the settings.
    navigator().setPath({SupportRoute{.source = std::nullopt,
                                      .kind = SupportRequestKind::feedback,
                                      .contextReference = std::nullopt}});
    runUntilIdle();
    ASSERT_EQ(shown(kSupport), 1);
    EXPECT_EQ(supportSource(), QStringLiteral("SETTINGS"));
    EXPECT_EQ(supportKind(), QStringLiteral("FEEDBACK"));
}

// Nobody is signed in, so the screen offers to go on without an account; going on shows the
// bootstrap, which waits while onboarding is due.
TEST_F(RootEnvironmentDestinationsTest, TheAccountLinkRouteShowsItsScreenWhoseLaterShowsTheStart) {
    startGate();
    show();

    navigator().navigate(AuthRoute{});
    runUntilIdle();

    ASSERT_EQ(shown(kAuth), 1);
    EXPECT_EQ(shown(kPlaceholder), 0);
    EXPECT_EQ(shown(QStringLiteral("app-shell-auth-google")), 0) << "nothing to link";
    scope->snapshotEachLook(QStringLiteral("root-auth"));

    click(QStringLiteral("app-shell-auth-continue"));

    EXPECT_EQ(navigator().state().path, (std::vector<Route>{AuthRoute{}, BootstrapRoute{}}));
    EXPECT_EQ(shown(rootEnvironmentIdentifier(ui::AppShellIdentifiers::bootstrapScreen)), 1);
    EXPECT_EQ(shown(kAuth), 0);
    EXPECT_EQ(shown(kPlaceholder), 0);
}

// The new-workspace sheet over its host (nobody signed in: its error state) keeps the sheet's own
// close button, for a sheet without a host, out of its header; the host's state view has the
// screens' close, which dismisses the sheet.
TEST_F(RootEnvironmentDestinationsTest, TheNewWorkspaceSheetOverItsHostClosesThroughTheHost) {
    startGate();
    show();

    navigator().setNewWorkspacePresented(true);
    runUntilIdle();

    const QString hostScreen =
        rootEnvironmentIdentifier(ui::AppShellIdentifiers::newWorkspaceScreen);
    ASSERT_TRUE(runUntil([this, &hostScreen] { return shown(hostScreen) == 1; }));
    EXPECT_EQ(shown(QStringLiteral("app-shell-workspace-new-sheet-close")), 0);
    const QString close = rootEnvironmentIdentifier(ui::AppShellIdentifiers::newWorkspaceClose);
    EXPECT_EQ(shown(close), 1);
    scope->snapshotEachLook(QStringLiteral("root-new-workspace-sheet"));

    click(close);

    EXPECT_FALSE(navigator().state().newWorkspacePresented);
    EXPECT_TRUE(runUntil([this, &hostScreen] { return shown(hostScreen) == 0; }));
}

// The latest announcement against the configuration's confirmation time, seconds first and then
// nanoseconds; the settings' dot follows the stores as they change.
TEST_F(RootEnvironmentDestinationsTest,
       TheSettingsMarkAnAnnouncementPublishedAfterItsConfirmation) {
    startGate();
    show();
    navigator().navigate(SettingsRoute{});
    runUntilIdle();
    ASSERT_EQ(shown(QStringLiteral("app-shell-settings-screen")), 1);
    const QString dot = rootEnvironmentIdentifier(ui::IOSOnlyIdentifiers::announcementsUnreadDot);
    EXPECT_EQ(shown(dot), 0) << "no announcement yet";
    publishUserConfig();
    const std::optional<domain::Instant> confirmed =
        domain::Instant{.seconds = 1'704'067'200, .nanoseconds = 0};

    struct Case {
        const char* name;
        const char* publishedAt;
        bool withUserConfig;
        bool unread;
    };
    const std::vector<Case> cases{
        {"published at the confirmed instant", "2024-01-01T00:00:00Z", true, false},
        {"published a nanosecond later", "2024-01-01T00:00:00.000000001Z", true, true},
        {"published a nanosecond earlier", "2023-12-31T23:59:59.999999999Z", true, false},
        {"without a user configuration", "2023-12-31T23:59:59Z", false, true},
    };
    int feedNumber = 0;
    for (const Case& row : cases) {
        SCOPED_TRACE(row.name);
        const std::string id = "a" + std::to_string(++feedNumber);
        feed.respondTo(kFeedPath,
                       {.status = 200,
                        .body = R"({"announcements":[{"id":")" + id + R"(","publishedAt":")" +
                                row.publishedAt + R"(","title":"News","body":"Read me"}]})"});
        environment->setUserConfigStore(row.withUserConfig ? userConfig.get() : nullptr);
        firestore::UserConfig stored;
        stored.userId = domain::UserId{"u1"};
        stored.announcementsConfirmedAt = confirmed;
        userConfig->receive(stored, confirmed);
        ASSERT_TRUE(runToCompletion(environment->announcements->load("en", {})));
        runUntilIdle();

        EXPECT_EQ(root->content()->destinations()->hasUnreadAnnouncements(), row.unread);
        EXPECT_EQ(shown(dot), row.unread ? 1 : 0);
    }
    environment->setUserConfigStore(userConfig.get());
    runUntilIdle();
}

// Nobody is signed in: no deletion store is prepared and the environment holds no sign-out store.
TEST_F(RootEnvironmentDestinationsTest, SettingsWithoutAccountStoresShowBothStatesIdle) {
    startGate();
    show();
    ASSERT_EQ(environment->signOut(), nullptr);
    navigator().navigate(SettingsRoute{});
    runUntilIdle();
    ui::SettingsScreenModel* settings = nullptr;
    for (QQuickItem* item = find(QStringLiteral("app-shell-settings-screen"));
         item != nullptr && settings == nullptr; item = item->parentItem()) {
        settings =
            qobject_cast<ui::SettingsScreenModel*>(item->property("model").value<QObject*>());
    }
    ASSERT_NE(settings, nullptr);

    EXPECT_FALSE(settings->signingOut());
    EXPECT_FALSE(settings->deleting());
    EXPECT_EQ(shown(rootEnvironmentIdentifier(ui::SettingsAccountIdentifiers::signOutProgress)), 0);
    settings->cancelSignOut();
    runUntilIdle();
    EXPECT_FALSE(settings->signingOut());
    EXPECT_EQ(environment->signOut(), nullptr) << "resetting made no store";
    EXPECT_EQ(navigator().state().path, (std::vector<Route>{SettingsRoute{}}));
    scope->snapshotEachLook(QStringLiteral("root-settings-signed-out"));
}

// The local server started before the environment that uses it.
struct RootEnvironmentLocalServer {
    QTemporaryDir home;
    local_server::testing::LocalServerProcess server{
        {.home = home.path().toStdString(), .dataFolder = home.filePath("data").toStdString()}};
};

// Signed in anonymously on the local server, through the environment's own onboarding.
class RootEnvironmentLinkTest : private RootEnvironmentLocalServer,
                                public RootEnvironmentDestinationsTest {
protected:
    RootEnvironmentLinkTest()
        : RootEnvironmentDestinationsTest(testing::EnvironmentHarness::Options{
              .cloudConfig = testing::localServerCloudConfig(server.port(), server.documentsPort()),
              .serverOrigin = testing::localServerOrigin(server.port())}) {}

    // The account closed first, so its sync ends with this test instead of going on in the next.
    ~RootEnvironmentLinkTest() override {
        root->effects()->disappeared();
        runToCompletion(environment->accountDataController->stop(), std::chrono::seconds(30));
        runUntilIdle();
    }

    // The effects follow the signed-in user into the account-link store, as in the application.
    void SetUp() override {
        root->effects()->appeared(Qt::ApplicationActive, l10n::AppLocale::en);
        startGate();
        runToCompletion(environment->ensureAccountStarted(), std::chrono::seconds(30));
        runToCompletion(environment->startOnboarding(OnboardingMethod::anonymous()),
                        std::chrono::seconds(60));
        ASSERT_TRUE(environment->authentication->currentUser().has_value()) << server.errorOutput();
        ASSERT_TRUE(runUntil([this] { return environment->accountLink().user().has_value(); }));
        ASSERT_TRUE(environment->accountLink().user()->isAnonymous);
    }
};

// The settings lead the anonymous account to its link screen. The desktop's Google sign-in needs a
// browser, which this test has none of: the attempt fails, the screen tells so and stays for
// another attempt.
TEST_F(RootEnvironmentLinkTest, AnAnonymousAccountsLinkThatFailsStaysOnTheLinkScreen) {
    show();
    navigator().navigate(SettingsRoute{});
    runUntilIdle();
    click(rootEnvironmentIdentifier(ui::SettingsAccountIdentifiers::link));
    ASSERT_EQ(navigator().state().path, (std::vector<Route>{SettingsRoute{}, AuthRoute{}}));
    ASSERT_EQ(shown(kAuth), 1);
    const QString google = QStringLiteral("app-shell-auth-google");
    ASSERT_EQ(shown(google), 1);
    EXPECT_EQ(shown(QStringLiteral("app-shell-auth-continue")), 0) << "the link flow";
    scope->snapshotEachLook(QStringLiteral("root-auth-link"));

    click(google);
    ASSERT_TRUE(runUntil([this] {
        return std::holds_alternative<AccountLinkState::Failed>(
            environment->accountLink().state().value);
    }));
    runUntilIdle();

    const std::optional<ui::AppNotice> notice = environment->notices->activeNotice();
    ASSERT_TRUE(notice.has_value());
    EXPECT_EQ(notice->accessibilityIdentifier, "app-shell-auth-status");
    EXPECT_EQ(navigator().state().path, (std::vector<Route>{SettingsRoute{}, AuthRoute{}}));
    EXPECT_EQ(shown(kAuth), 1);
    EXPECT_EQ(shown(google), 1);
    EXPECT_TRUE(environment->accountLink().user()->isAnonymous);
}

}  // namespace root_environment_destinations_test
}  // namespace quorla::app
