// The composition root built over real parts: what its construction builds and what it leaves
// unstarted.
#include "Quorla/AppEnvironment/AppEnvironment.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include <QTcpServer>
#include <QTcpSocket>

#include "AppComposition/LocalMCP/LocalMCPLifecycleController.h"
#include "AppComposition/WorkspaceSharing/InvitationLinkStore.h"
#include "AppLogic/RPCPolicy/RPCErrorSessionScope.h"
#include "FirebaseAdapters/Auth/FirebaseAuthAdapter.h"
#include "Quorla/ApplicationLifecycle/ApplicationLifecycle.h"
#include "Quorla/testing/EnvironmentHarness.h"
#include "Runtime/testing/EventLoopDriving.h"
#include "Runtime/testing/FakeClock.h"
#include "UI/LocalMCP/LocalMCPSettingsStore.h"
#include "UI/Navigation/AppNavigator.h"
#include "UI/Notices/NoticeStore.h"

namespace quorla::app {
namespace {

using app_composition::LocalMCPPhase;
using ui::LocalMCPSettingsAvailability;

// The port in the endpoint that the settings show. The tests here listen on it for real, so it has
// to be free on the machine when they run.
constexpr quint16 kDevelopmentPort = 18871;

// True when no connection comes about within 2000 ms, whether it was refused or merely timed out.
// On loopback with no listener the refusal normally comes at once.
bool portRefuses(quint16 port) {
    QTcpSocket socket;
    socket.connectToHost(QHostAddress::LocalHost, port);
    return !socket.waitForConnected(2000);
}

// One loopback server that stands for every server the environment could call.
struct ListeningServers {
    QTcpServer server;

    // Port 0 lets the system choose a free port, which origin() then reads back from the server.
    // EXPECT is used because ASSERT cannot return from a constructor.
    ListeningServers() { EXPECT_TRUE(server.listen(QHostAddress::LocalHost, 0)); }

    [[nodiscard]] std::string origin() const {
        return "http://127.0.0.1:" + std::to_string(server.serverPort());
    }

    // All the endpoints lead to the one listening server, so a call to any of them would show up
    // there as a connection.
    [[nodiscard]] nlohmann::json cloudConfig() const {
        return {{"projectId", "quorla-local"},
                {"apiKey", "local-api-key"},
                {"googleClientId", "client-1.apps.example.com"},
                {"endpoints",
                 {{"documents", origin()},
                  {"identity", origin()},
                  {"secureToken", origin()},
                  {"googleAuthorize", origin() + "/google/authorize"},
                  {"googleToken", origin() + "/google/token"}}}};
    }
};

// An environment is built twice over the same harness, and the first is destroyed before the
// second is made. The lifecycle phase must follow the harness's active flag at the time of
// building.
TEST(AppEnvironmentTest, ConstructionBuildsTheStoresAndStartsNothing) {
    ListeningServers servers;
    testing::EnvironmentHarness harness(
        {.cloudConfig = servers.cloudConfig(), .serverOrigin = servers.origin()});

    for (const bool active : {true, false}) {
        SCOPED_TRACE(active ? "built while active" : "built while inactive");
        harness.setApplicationActive(active);
        const auto environment = harness.make();
        // Anything the construction had queued would start now; without this the checks below
        // could pass merely because it had not run yet.
        runtime::runUntilIdle();

        EXPECT_EQ(
            environment->lifecycle->currentPhase(),
            active ? app_logic::AppLifecyclePhase::active : app_logic::AppLifecyclePhase::inactive);
        EXPECT_EQ(environment->localMCP->phase(), LocalMCPPhase::stopped);
        EXPECT_EQ(environment->localMCPSettings->endpoint(), "http://127.0.0.1:18871/mcp");
        // The settings say listening although the server's phase is stopped: a server that has not
        // been started is not shown as a conflict.
        EXPECT_EQ(environment->localMCPSettings->availability(),
                  LocalMCPSettingsAvailability::listening);
        EXPECT_EQ(environment->localMCPSettingsObject(), environment->localMCPSettings.get());
        EXPECT_TRUE(portRefuses(kDevelopmentPort));
        // The test never accepts a connection, so one made at any time since the server began
        // listening would still be pending.
        EXPECT_FALSE(servers.server.hasPendingConnections());
    }
}

// The settings do not follow the server by themselves: the controller changes its phase, and a
// refresh carries that over to the settings.
TEST(AppEnvironmentTest, TheSettingsShowAPortConflictOnlyOnceTheServerFoundItsPortTaken) {
    testing::EnvironmentHarness harness;
    const auto environment = harness.make();
    QTcpServer holder;
    ASSERT_TRUE(holder.listen(QHostAddress::LocalHost, kDevelopmentPort));

    // The port is already taken at this point, but a refresh goes by what the server has found,
    // and it has not tried yet.
    environment->refreshLocalMCPAvailability();
    EXPECT_EQ(environment->localMCPSettings->availability(),
              LocalMCPSettingsAvailability::listening);

    // A taken port does not make the start throw; the outcome is read from the phase.
    runtime::runToCompletion(environment->localMCP->start());
    ASSERT_EQ(environment->localMCP->phase(), LocalMCPPhase::portConflict);
    // The phase has changed, but no refresh has run since, so the settings still show the earlier
    // answer.
    EXPECT_EQ(environment->localMCPSettings->availability(),
              LocalMCPSettingsAvailability::listening);
    // Refreshing the access brings the availability up to date as well.
    environment->refreshLocalMCPAccess();
    EXPECT_EQ(environment->localMCPSettings->availability(),
              LocalMCPSettingsAvailability::portConflict);

    // The holder still has the port, so the return to listening comes from the stopped phase and
    // not from a port that became free.
    runtime::runToCompletion(environment->localMCP->stop());
    environment->refreshLocalMCPAvailability();
    EXPECT_EQ(environment->localMCPSettings->availability(),
              LocalMCPSettingsAvailability::listening);
}

// A real connection is tried besides reading the phase, so the phase and the socket must agree
// both after the start and after the stop.
TEST(AppEnvironmentTest, TheLocalMCPServerListensOnTheDevelopmentPortUntilStopped) {
    testing::EnvironmentHarness harness;
    const auto environment = harness.make();

    runtime::runToCompletion(environment->localMCP->start());
    EXPECT_EQ(environment->localMCP->phase(), LocalMCPPhase::listening);
    EXPECT_FALSE(portRefuses(kDevelopmentPort));

    runtime::runToCompletion(environment->localMCP->stop());
    EXPECT_EQ(environment->localMCP->phase(), LocalMCPPhase::stopped);
    EXPECT_TRUE(portRefuses(kDevelopmentPort));
}

// The handler is made for no user, so the notice it shows belongs to no account and must outlive
// the invalidation of the session.
TEST(AppEnvironmentTest, AnRPCErrorWhileSignedOutIsShownAndIsNoAccountsNotice) {
    testing::EnvironmentHarness harness;
    const auto environment = harness.make();
    ASSERT_EQ(environment->authentication->currentUser(), std::nullopt);

    runtime::runToCompletion(environment->rpcErrorSession->handler(std::nullopt)(
        app_logic::RPCServerMessageNotice{"The server is resting."}));
    // The notice may reach the store through the event loop, so the loop runs before it is read.
    runtime::runUntilIdle();
    const auto shown = environment->notices->activeNotice();
    ASSERT_TRUE(shown.has_value());
    EXPECT_EQ(shown->message, "The server is resting.");
    EXPECT_EQ(shown->accessibilityIdentifier, "app-shell-task-list-notice");

    // A sign-out or an account switch takes back only the account's notice.
    environment->rpcErrorSession->invalidate();
    // A removal that was queued would take effect here, before the store is read again.
    runtime::runUntilIdle();
    const auto kept = environment->notices->activeNotice();
    ASSERT_TRUE(kept.has_value());
    // The same id shows that the notice stayed, and was not taken away and replaced by one with
    // the same words.
    EXPECT_EQ(kept->id, shown->id);
}

TEST(AppEnvironmentTest, ShowsWhyAnInvitationLinkCannotBeUsed) {
    const std::string token(43, 'A');
    // `act` runs once the environment exists, so what it does to the harness reaches stores that
    // are already listening.
    struct Case {
        const char* name;
        std::function<void(testing::EnvironmentHarness&)> act;
        const char* message;
    };
    const Case cases[] = {
        {"an invalid link",
         [](testing::EnvironmentHarness& harness) {
             harness.invitationLinks().receive({app_logic::InvitationLinkResolution::Invalid{}});
         },
         "This invitation link is incomplete or damaged. Open the full link again."},
        {"an invitation that expired",
         [&token](testing::EnvironmentHarness& harness) {
             // The invitation has to be received before the clock moves, as its time counts from
             // then. The step is 3 × 24 × 3600 × 1000 = 259200000 ms, exactly its lifetime, so
             // reaching the limit already counts as expired.
             harness.invitationLinks().receive({app_logic::InvitationLinkResolution::Token{token}});
             // A pending invitation lasts three days.
             harness.clock().advanceBy(3.0 * 24 * 3600 * 1000);
         },
         "This invitation link couldn’t be processed. Ask for a new link from the person who "
         "invited you."},
    };
    // Each row gets its own harness and environment, so a notice from one row cannot satisfy the
    // next.
    for (const Case& row : cases) {
        SCOPED_TRACE(row.name);
        testing::EnvironmentHarness harness;
        const auto environment = harness.make();

        row.act(harness);
        runtime::runUntilIdle();

        const auto shown = environment->notices->activeNotice();
        ASSERT_TRUE(shown.has_value());
        EXPECT_EQ(shown->message, row.message);
        EXPECT_EQ(shown->tone, ui::NoticeTone::error);
        EXPECT_EQ(shown->dismissLabel, "Close");
        EXPECT_EQ(shown->accessibilityIdentifier, "app-shell-task-list-notice");
    }
}

}  // namespace
}  // namespace quorla::app
