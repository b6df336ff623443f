/*
 * Checks how a permission status is derived from whether a notification server answers on D-Bus.
 * Each test talks to a private session bus, on which it may start a fake server that answers or
 * stays silent. The time limit for an answer runs on a fake clock, so the silent case needs no
 * real waiting.
 */
#include "FirebaseAdapters/Notifications/FreedesktopNotificationPermissionClient.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>

#include <QDBusConnection>
#include <QString>

#include "FirebaseAdapters/testing/Notifications/FakeNotificationServer.h"
#include "Runtime/testing/EventLoopDriving.h"
#include "Runtime/testing/FakeClock.h"
#include "Secrets/testing/PrivateSessionBus.h"

namespace quorla::firebase_adapters {
namespace {

using testing::FakeNotificationServer;

// Both the connecting and the disconnecting go by this name, so the two have to match.
constexpr char kClientConnection[] = "quorla-notification-permission-test";

// A client on its own connection to a private bare bus, timed on a fake clock.
class FreedesktopNotificationPermissionClientTest : public ::testing::Test {
protected:
    // Members are set up in the order of their declaration: the address for the bus, then the bus
    // and the clock for the client. Moving the client up would hand it members that are not built
    // yet.
    FreedesktopNotificationPermissionClientTest()
        : address(secrets::testing::PrivateSessionBus::bare().address()),
          bus(QDBusConnection::connectToBus(QString::fromStdString(address), kClientConnection)),
          client(bus, clock) {}

    // Pending work gets to finish while the connection still exists; only then is its name
    // released, so that the next test can connect under it again.
    ~FreedesktopNotificationPermissionClientTest() override {
        runtime::runUntilIdle();
        QDBusConnection::disconnectFromBus(kClientConnection);
    }

    std::string address;
    QDBusConnection bus;
    std::shared_ptr<runtime::FakeClock> clock = std::make_shared<runtime::FakeClock>();
    FreedesktopNotificationPermissionClient client;
};

TEST_F(FreedesktopNotificationPermissionClientTest, AnAnsweringServerMeansAuthorized) {
    // Without this check a broken bus would look like a refused permission in the tests that
    // expect denied.
    ASSERT_TRUE(bus.isConnected());
    const FakeNotificationServer server(address, FakeNotificationServer::Behaviour::answers);

    const auto status = runtime::runToCompletion(client.authorizationStatus());

    EXPECT_EQ(status, SystemNotificationStatus::authorized);
    // One status reading costs exactly one call to the server.
    EXPECT_EQ(server.calls(), 1);
}

TEST_F(FreedesktopNotificationPermissionClientTest, NoServerOnTheBusMeansDenied) {
    ASSERT_TRUE(bus.isConnected());

    EXPECT_EQ(runtime::runToCompletion(client.authorizationStatus()),
              SystemNotificationStatus::denied);
}

TEST_F(FreedesktopNotificationPermissionClientTest, AServerSilentForOneSecondMeansDenied) {
    const FakeNotificationServer server(address, FakeNotificationServer::Behaviour::neverAnswers);
    // Declared before the task that writes to it, so it outlives that task.
    std::optional<SystemNotificationStatus> status;
    // The client and the result are passed as parameters and not captured, because the lambda
    // object is gone at the end of this statement while its coroutine is still suspended.
    auto asking = [](FreedesktopNotificationPermissionClient& permissions,
                     std::optional<SystemNotificationStatus>& into) -> QCoro::Task<void> {
        into = co_await permissions.authorizationStatus();
    }(client, status);
    // The call has to reach the server before the clock moves; otherwise the time might pass
    // before the wait for an answer had begun.
    ASSERT_TRUE(runtime::runUntil([&server] { return server.calls() == 1; }));

    // Stops one millisecond short of the limit, where there must be no result yet. The single
    // millisecond after it completes the wait and yields denied.
    clock->advanceBy(FreedesktopNotificationPermissionClient::kServerAnswerMilliseconds - 1);
    EXPECT_FALSE(status);
    clock->advanceBy(1);

    ASSERT_TRUE(runtime::runUntil([&status] { return status.has_value(); }));
    EXPECT_EQ(*status, SystemNotificationStatus::denied);
}

TEST_F(FreedesktopNotificationPermissionClientTest, WithoutABusEverythingIsDenied) {
    // No connection was opened under this name, so Qt returns a QDBusConnection that is not
    // connected.
    FreedesktopNotificationPermissionClient unconnected(
        QDBusConnection(QStringLiteral("quorla-no-such-connection")), clock);

    EXPECT_EQ(runtime::runToCompletion(unconnected.authorizationStatus()),
              SystemNotificationStatus::denied);
}

TEST_F(FreedesktopNotificationPermissionClientTest, RequestingAsksNobodyAndChangesNothing) {
    const FakeNotificationServer server(address, FakeNotificationServer::Behaviour::answers);

    runtime::runToCompletion(
        client.requestAuthorization({.alert = true, .sound = true, .badge = true}));

    // Checked before the status is read, since that reading makes a call of its own.
    EXPECT_EQ(server.calls(), 0);
    EXPECT_EQ(runtime::runToCompletion(client.authorizationStatus()),
              SystemNotificationStatus::authorized);
}

}  // namespace
}  // namespace quorla::firebase_adapters
