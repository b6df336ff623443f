/*
 * Checks the host behind a workspace's notification settings screen, and the launcher that opens
 * the desktop's own notification settings. A fixture publishes account data, builds the host over
 * it and loads the real QML screen offscreen; the tests then drive the host's binding and actions
 * directly instead of clicking. Data makes a round trip: a switch change leaves as a gRPC-Web
 * request to a scripted peer, and newly published account data stands in for the server's
 * confirmation. makeHost must run before show, because the screen is handed a plain pointer to the
 * host. The launcher test needs none of this, since its program lookup and start are passed in as
 * functions.
 */
#include "Quorla/Root/Workspace/RootWorkspaceNotificationSettingsHost.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <QNetworkAccessManager>
#include <QQuickItem>

#include <gtest/gtest.h>

#include "AppComposition/AccountLinkStore.h"
#include "AppComposition/Notifications/NotificationStore.h"
#include "AppComposition/WorkspaceSharing/WorkspaceNotificationSettingsStore.h"
#include "AppComposition/testing/NotificationStoreHarness.h"
#include "AppComposition/testing/TaskListStoreHarness.h"
#include "AppLogic/Account/Link/AccountLinkController.h"
#include "AppLogic/testing/Account/FakeAuthenticationAdapter.h"
#include "AppLogic/testing/Account/FakeFederatedAccountAuthPort.h"
#include "AppLogic/testing/AccountData/AccountDataFixtures.h"
#include "Quorla/Root/Workspace/RootNotificationSettingsLauncher.h"
#include "RPC/Transport/TaskAppServiceTransport.h"
#include "RPC/testing/GrpcWebPeerTest.h"
#include "RPC/testing/TestClientMetadata.h"
#include "RPC/testing/TransportFakes.h"
#include "Runtime/testing/EventLoopDriving.h"
#include "Runtime/testing/FakeClock.h"
#include "UI/Notices/NoticeStore.h"
#include "UI/testing/Editors/ViewProbe.h"
#include "UI/testing/Environment/DisplayScopeWindow.h"
#include "UI/testing/NoticeFixture.h"
#include "taskapp/v1/workspace.pb.h"

namespace quorla::app {
namespace root_workspace_notification_settings_host_test {

namespace v1 = taskapp::v1;
using app_logic::NotificationPermissionStatus;

// "u" in `workspace` of `kind`, muted as given.
local_db::LocalInitialTaskListState notificationsAccount(
    bool muted = false, domain::WorkspaceKind kind = domain::WorkspaceKind::shared,
    const char* user = "u") {
    local_db::LocalInitialTaskListState state = app_logic::testing::readyState(user, "w1");
    // A reference into `state`, so the edits below change the value that is returned. std::get
    // throws if the fixture state is not the ready alternative.
    auto& ready = std::get<local_db::LocalReadyTaskListState>(state.value);
    ready.workspace.kind = kind;
    ready.workspace.name = "Team";
    domain::Membership membership;
    membership.userId = {user};
    membership.workspaceId = {"w1"};
    membership.notificationSettings.muted = muted;
    // Replaces the whole list, so `user` is the sole member. The workspace ID matches the one
    // makeHost gives the host.
    ready.workspace.memberships = {membership};
    return state;
}

// The host of "w1" over the account data of "u" (a member), the signed-in user's link store,
// the notification store's harness and the server's feature calls to the gRPC-Web peer.
class RootWorkspaceNotificationSettingsHostTest : public rpc::GrpcWebPeerTest {
protected:
    void SetUp() override {
        GrpcWebPeerTest::SetUp();
        // The same ID as notificationsAccount's default user, so the signed-in user has a
        // membership in the default account data.
        authentication->user = app_logic::AuthenticationUser{.uid = "u"};
        accountLink = std::make_unique<app_composition::AccountLinkStore>(
            app_logic::AccountLinkController::create(
                std::make_shared<app_logic::testing::FakeFederatedAccountAuthPort>(),
                [](app_logic::FederatedAccountSession) -> QCoro::Task<void> { co_return; },
                [](const app_logic::AccountLinkState&) {}, [] {}),
            authentication);
    }
    // The order matters: the screen holds a plain pointer to the host, so the window goes before
    // it. The loop then runs what both left queued while the fixture's fakes still exist, and the
    // sleepers left on the harness's clock are cancelled last.
    void TearDown() override {
        window.reset();
        host.reset();
        runtime::runUntilIdle();
        harness.clock.cancelSleepers();
    }

    // Publishes before it builds the host, so the account data is in place when the host is
    // constructed. A second call replaces the host, so a window still showing the old one has to
    // be reset first.
    void makeHost(local_db::LocalInitialTaskListState state = notificationsAccount()) {
        harness.publish(std::move(state));
        host = std::make_unique<RootWorkspaceNotificationSettingsHost>(
            RootWorkspaceNotificationSettingsInputs{
                .accountData = &harness.accountData,
                .accountLink = accountLink.get(),
                .notificationStore = [this] { return notifications.store; },
                .featureRPC =
                    [this](const std::optional<std::string>& userID) {
                        // One entry for each transport the host asks for, which lets a test check
                        // both the user and how often a transport was made.
                        rpcUsers.push_back(userID);
                        return std::make_shared<rpc::TaskAppServiceTransport>(
                            peer_->host(), tokens,
                            std::make_shared<const app_logic::ClientMetadata>(
                                rpc::testClientMetadata()),
                            rpc::RPCHttpClient{.network = &network, .clock = &callClock},
                            rpcNotices.factory());
                    },
                .notices = notices.get(),
                .openSettings = [this] { ++settingsOpened; },
                .operationID = [] { return std::string("op-1"); },
            },
            domain::WorkspaceId{"w1"});
    }
    void show() {
        window = std::make_unique<ui::testing::DisplayScopeWindow>();
        // The host is passed to setSource as an initial property, so the screen has it from
        // creation and its bindings never see it unset.
        window->show(QStringLiteral("Loader { anchors.fill: parent; Component.onCompleted: "
                                    "setSource(\"qrc:/qt/qml/Quorla/App/"
                                    "RootWorkspaceNotificationSettings.qml\", {\"host\": "
                                    "root.host}) }"),
                     {{QStringLiteral("host"), QVariant::fromValue(host.get())}}, 420, 520);
        runtime::runUntilIdle();
    }
    // The updates the peer received, as requests.
    std::vector<v1::UpdateMembershipNotificationSettingsRequest> updates() {
        // The master switch test expects exactly one request on each pass of its loop, so it
        // relies on the calls being taken from the peer here, not merely read.
        std::vector<v1::UpdateMembershipNotificationSettingsRequest> requests;
        for (const rpc::PeerCall& call : peer_->takeCalls()) {
            v1::UpdateMembershipNotificationSettingsRequest request;
            // An EXPECT because gtest's ASSERT macros cannot be used in a function that returns a
            // value. A request that fails to parse is still added, and the failure names its path.
            EXPECT_TRUE(request.ParseFromString(call.request)) << call.path;
            requests.push_back(std::move(request));
        }
        return requests;
    }

    app_composition::testing::TaskListStoreHarness harness{app_logic::testing::readyState()};
    std::shared_ptr<app_logic::testing::FakeAuthenticationAdapter> authentication =
        std::make_shared<app_logic::testing::FakeAuthenticationAdapter>();
    std::unique_ptr<app_composition::AccountLinkStore> accountLink;
    app_composition::testing::NotificationStoreHarness notifications;
    QNetworkAccessManager network;
    runtime::FakeClock callClock;
    std::shared_ptr<rpc::FakeIDTokenProvider> tokens = std::make_shared<rpc::FakeIDTokenProvider>();
    rpc::NoticeRecorder rpcNotices;
    std::vector<std::optional<std::string>> rpcUsers;
    int settingsOpened = 0;
    ui::testing::NoticeFixture noticeFixture;
    // Initialized from noticeFixture, so it has to stay declared after it.
    std::unique_ptr<ui::NoticeStore> notices = noticeFixture.makeStore();
    // Declared after the objects it points to and before the window. Members are destroyed in
    // reverse order, so the window would go first, then the host, then what the host uses.
    std::unique_ptr<RootWorkspaceNotificationSettingsHost> host;
    std::unique_ptr<ui::testing::DisplayScopeWindow> window;
};

TEST_F(RootWorkspaceNotificationSettingsHostTest, TheMasterSwitchSendsMutedForTheWorkspace) {
    peer_->script(
        {{"UpdateMembershipNotificationSettings",
          rpc::PeerBehaviour::answer(v1::UpdateMembershipNotificationSettingsResponse{})}});
    makeHost();
    show();
    ASSERT_TRUE(host->shown());
    // Checked before any switch change: showing the screen has already led to exactly one
    // transport, made for the signed-in user.
    EXPECT_EQ(rpcUsers, std::vector<std::optional<std::string>>{std::string("u")});
    EXPECT_FALSE(host->personal());
    ASSERT_TRUE(host->binding()->enabled());

    // Off comes first because the account starts unmuted, so both passes are real changes. With
    // `on` false the request carries muted = true, and publishing muted = true leaves the switch
    // off; the second pass reverses each value.
    for (const bool on : {false, true}) {
        SCOPED_TRACE(on);
        host->binding()->writeEnabled(on);
        ASSERT_TRUE(peer_->awaitCalls(1));
        const auto sent = updates();
        ASSERT_EQ(sent.size(), 1U);
        EXPECT_EQ(sent.front().workspace_id().value(), "w1");
        EXPECT_EQ(sent.front().operation_id(), "op-1");
        // Presence is checked apart from the value: on the second pass muted is false, which would
        // otherwise look the same as a field that was not sent.
        ASSERT_TRUE(sent.front().has_muted());
        EXPECT_EQ(sent.front().muted(), !on);
        // The server's settings confirm it.
        harness.publish(notificationsAccount(!on));
        runtime::runUntilIdle();
        EXPECT_EQ(host->binding()->enabled(), on);
    }
    EXPECT_FALSE(notices->activeNotice().has_value());
}

TEST_F(RootWorkspaceNotificationSettingsHostTest, PersonalIsTheWorkspacesKind) {
    for (const auto kind : {domain::WorkspaceKind::personal, domain::WorkspaceKind::shared,
                            domain::WorkspaceKind::unknown}) {
        // The screen of the previous pass still points to the host that makeHost is about to
        // replace.
        window.reset();
        makeHost(notificationsAccount(false, kind));
        show();
        // An unknown kind counts as not personal, just like a shared one.
        EXPECT_EQ(host->personal(), kind == domain::WorkspaceKind::personal);
    }
}

TEST_F(RootWorkspaceNotificationSettingsHostTest, AFailedUpdateIsANoticeAndTheSwitchComesBack) {
    peer_->script(
        {{"UpdateMembershipNotificationSettings", rpc::PeerBehaviour::error(14, "unavailable")}});
    makeHost();
    show();
    host->binding()->writeEnabled(false);
    // Read before the event loop runs again, so the peer's error cannot have arrived yet.
    EXPECT_FALSE(host->binding()->enabled()) << "the choice shows while it is sent";
    ASSERT_TRUE(runtime::runUntil([&] { return notices->activeNotice().has_value(); }));
    const ui::AppNotice notice = *notices->activeNotice();
    EXPECT_EQ(notice.message,
              "Couldn’t change notification settings. Check your connection and try again.");
    EXPECT_EQ(notice.tone, ui::NoticeTone::error);
    EXPECT_EQ(notice.accessibilityIdentifier, "app-shell-workspace-notifications-failed");
    // Nothing was published in between, so the switch returns to on from the failure alone.
    EXPECT_TRUE(host->binding()->enabled());
}

TEST_F(RootWorkspaceNotificationSettingsHostTest, TheGuidanceFollowsEachPermissionRead) {
    makeHost();
    show();
    // Starts the refresh before the port answers, so that a read is waiting for the answer. An
    // empty status makes the read throw instead.
    const auto refresh = [&](std::optional<NotificationPermissionStatus> status) {
        auto refreshing = host->actions().refreshPermission();
        if (status) {
            notifications.port->permissionReads.answer(*status);
        } else {
            notifications.port->permissionReads.fail(std::runtime_error("no portal"));
        }
        runtime::runToCompletion(std::move(refreshing));
    };
    // The screen's own first read, on appearing.
    notifications.port->permissionReads.answer(NotificationPermissionStatus::denied);
    ASSERT_TRUE(runtime::runUntil([&] { return host->showsPermissionGuidance(); }));
    window->snapshotEachLook(QStringLiteral("notifications-guidance"));

    struct Case {
        std::optional<NotificationPermissionStatus> status;
        bool guidance;
    };
    // The order carries the meaning, as each case starts from the guidance the one before left. A
    // failed read keeps it: hidden stays hidden after authorized, and shown stays shown after
    // notDetermined.
    for (const Case& each :
         {Case{NotificationPermissionStatus::authorized, false}, Case{std::nullopt, false},
          Case{NotificationPermissionStatus::notDetermined, true}, Case{std::nullopt, true},
          Case{NotificationPermissionStatus::provisional, false}}) {
        refresh(each.status);
        EXPECT_EQ(host->showsPermissionGuidance(), each.guidance);
    }
}

TEST_F(RootWorkspaceNotificationSettingsHostTest,
       AnotherUserOrNoMembershipReplacesOrDropsTheStore) {
    makeHost();
    show();
    // Kept to compare identity and does not own the store. It must not be dereferenced once the
    // membership is gone and the host has dropped the store.
    const app_composition::WorkspaceNotificationSettingsStore* first = host->store();
    ASSERT_NE(first, nullptr);
    window->window().renderFrame();
    EXPECT_EQ(ui::testing::shownCount(window->window(),
                                      QStringLiteral("app-shell-workspace-notifications-enabled")),
              1);

    // The server's settings reach the same store.
    harness.publish(notificationsAccount(true));
    runtime::runUntilIdle();
    EXPECT_EQ(host->store(), first);
    EXPECT_TRUE(first->synchronized().muted);

    // Nobody's membership: nothing shows and no store is held.
    local_db::LocalInitialTaskListState without = notificationsAccount();
    // The workspace itself stays, so the missing membership is the only difference from the
    // default account data.
    std::get<local_db::LocalReadyTaskListState>(without.value).workspace.memberships.clear();
    harness.publish(std::move(without));
    runtime::runUntilIdle();
    EXPECT_EQ(host->store(), nullptr);
    EXPECT_FALSE(host->shown());
    EXPECT_EQ(ui::testing::shownCount(window->window(),
                                      QStringLiteral("app-shell-workspace-notifications-enabled")),
              0);
}

TEST(RootNotificationSettingsLauncherTest, TheFirstSettingsProgramFoundOpensItsNotificationsPage) {
    // `installed` lists the program names the lookup will find; `started` holds the expected
    // command lines, each a path and its arguments joined by spaces.
    struct Case {
        const char* name;
        std::optional<std::string> bundleIdentifier;
        std::vector<QString> installed;
        std::vector<QString> started;
    };
    // With both desktops' programs installed, only GNOME's is started. Without a bundle identifier
    // nothing is started, even though a program is installed.
    const Case cases[] = {
        {"gnome first",
         "app.quorla",
         {"gnome-control-center", "systemsettings"},
         {"/usr/bin/gnome-control-center notifications"}},
        {"plasma",
         "app.quorla",
         {"systemsettings5"},
         {"/usr/bin/systemsettings5 kcm_notifications"}},
        {"none installed", "app.quorla", {}, {}},
        {"no bundle identifier", std::nullopt, {"gnome-control-center"}, {}},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.name);
        std::vector<QString> started;
        openNotificationSettings(
            each.bundleIdentifier,
            {.find =
                 [&](const QString& program) {
                     // A found name becomes a path, so "systemsettings5" gives
                     // "/usr/bin/systemsettings5"; an empty string means not installed.
                     return std::ranges::find(each.installed, program) != each.installed.end()
                                ? QStringLiteral("/usr/bin/") + program
                                : QString();
                 },
             .start =
                 [&](const QString& path, const QStringList& arguments) {
                     started.push_back(path + QLatin1Char(' ') + arguments.join(QLatin1Char(' ')));
                 }});
        // Comparing the whole list also catches a second program being started after the first.
        EXPECT_EQ(started, each.started);
    }
}

}  // namespace root_workspace_notification_settings_host_test
}  // namespace quorla::app
