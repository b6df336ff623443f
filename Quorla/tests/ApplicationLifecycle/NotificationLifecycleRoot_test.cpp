// The notification lifecycle as the running window has it: the root over a real environment
// against the local server of record, its effects shown, and its notification modifier loaded
// offscreen; an anonymous onboarding signs a user in and opens the account's data.
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <optional>
#include <string>

#include <QTemporaryDir>
#include <nlohmann/json.hpp>

#include "AppComposition/AccountData/AccountDataStore.h"
#include "AppComposition/Notifications/NotificationStore.h"
#include "AppLogic/Onboarding/OnboardingState.h"
#include "FirebaseAdapters/Notifications/RemoteNotificationsUnavailable.h"
#include "LocalDBModel/Queries/LocalInitialTaskListState.h"
#include "LocalServer/testing/LocalServerClient.h"
#include "LocalServer/testing/LocalServerProcess.h"
#include "Quorla/AppEnvironment/AppEnvironment.h"
#include "Quorla/ApplicationLifecycle/NotificationLifecycle.h"
#include "Quorla/QuorlaApp/NotificationApplicationDelegate.h"
#include "Quorla/RootView/LiveRootEffects.h"
#include "Quorla/RootView/RootRuntime.h"
#include "Quorla/testing/EnvironmentHarness.h"
#include "Quorla/testing/SQLiteFiles.h"
#include "Runtime/testing/EventLoopDriving.h"
#include "Runtime/testing/FakeClock.h"
#include "UI/testing/Environment/DisplayScopeWindow.h"

namespace quorla::app {
namespace notification_lifecycle_root_test {

using runtime::runToCompletion;
using runtime::runUntil;

std::string notificationRootOrigin(const local_server::testing::LocalServerProcess& server) {
    return testing::localServerOrigin(server.port());
}

// Identity and documents come from two ports of the same server process that also gives the origin
// above, so the user signed up in one part is known to the others.
nlohmann::json notificationRootCloudConfig(
    const local_server::testing::LocalServerProcess& server) {
    return testing::localServerCloudConfig(server.port(), server.documentsPort());
}

TEST(NotificationLifecycleRootTest, TheRootsModifierRegistersTheOnboardedUsersDeviceUntilItGoes) {
    // Declared before the server, so the folder is removed only after the server object using it
    // is destroyed.
    QTemporaryDir serverHome;
    local_server::testing::LocalServerProcess server(
        {.home = serverHome.path().toStdString(),
         .dataFolder = serverHome.filePath("data").toStdString()});
    testing::EnvironmentHarness harness({.cloudConfig = notificationRootCloudConfig(server),
                                         .serverOrigin = notificationRootOrigin(server)});
    const std::shared_ptr<AppEnvironment> environment = harness.make();
    // Registration runs through the adapter's own function and gives an empty token when that
    // returns. The fake clock starts at 0 and is not moved by this test.
    const std::shared_ptr<NotificationApplicationDelegate> delegate =
        NotificationApplicationDelegate::create(
            []() -> QCoro::Task<QByteArray> {
                co_await firebase_adapters::registerForRemoteNotifications();
                co_return QByteArray();
            },
            std::make_shared<runtime::FakeClock>(0), [] {});
    std::unique_ptr<RootRuntime> root = RootRuntime::make(environment, nullptr, nullptr, delegate);
    // A plain pointer to something reached through the root, so it is used only until the root is
    // reset below.
    NotificationLifecycle* lifecycle = root->effects()->notifications();
    ASSERT_NE(lifecycle, nullptr);
    // Beside it, shown too, one without the delegate: the same local data reaches it.
    NotificationLifecycle withoutDelegate(*environment, {});
    withoutDelegate.appeared();

    // An optional, so that the window can be closed in the middle of the test.
    std::optional<ui::testing::DisplayScopeWindow> window(std::in_place);
    // The lifecycle is handed over as an initial property of setSource, so the modifier already
    // has it when it is created.
    window->show(QStringLiteral("Loader { Component.onCompleted: setSource("
                                "\"qrc:/qt/qml/Quorla/App/NotificationLifecycleModifier.qml\", "
                                "{\"lifecycle\": root.lifecycle}) }"),
                 {{QStringLiteral("lifecycle"), QVariant::fromValue<QObject*>(lifecycle)}});
    // Waits instead of looking at once, since the store appears only as the event loop runs.
    ASSERT_TRUE(runUntil([&] { return lifecycle->store() != nullptr; }));
    const std::shared_ptr<app_composition::NotificationStore> store = lifecycle->store();
    EXPECT_EQ(environment->notificationStore(), store);

    // The root is told that it appeared before the account is started and the onboarding begins.
    // The long limits below are real time, as a separate server process does the answering.
    root->effects()->appeared(Qt::ApplicationActive, l10n::AppLocale::en);
    runToCompletion(environment->ensureAccountStarted(), std::chrono::seconds(30));
    runToCompletion(environment->startOnboarding(app_logic::OnboardingMethod::anonymous()),
                    std::chrono::seconds(60));
    // Finished onboarding does not yet mean that the local data is open. If it never gets there,
    // the index of the state reached and the server's own error output are printed.
    ASSERT_TRUE(runUntil(
        [&] {
            return std::holds_alternative<local_db::LocalReadyTaskListState>(
                environment->accountData->state().local.value);
        },
        std::chrono::seconds(60)))
        << environment->accountData->state().local.value.index() << server.errorOutput();
    // Counts the rows in the server's database files and not through the application, so a
    // registration counts only when the server has stored it.
    const auto devices = [&] {
        return testing::countIn(serverHome.filePath("data").toStdString(),
                                "SELECT count(*) FROM devices");
    };
    EXPECT_TRUE(runUntil([&] { return devices() == 1; }, std::chrono::seconds(30)))
        << server.errorOutput();
    // Local data reached this lifecycle as well, yet it made no store, so the one device row comes
    // from the lifecycle with the delegate.
    EXPECT_EQ(withoutDelegate.store(), nullptr);
    // Signing in must keep the store made before there was a user, not replace it with a new one.
    EXPECT_EQ(lifecycle->store(), store);
    EXPECT_EQ(environment->notificationStore(), store);

    // The window goes: the store is stopped, still the environment's.
    window.reset();
    EXPECT_EQ(environment->notificationStore(), store);
    // The window that used the lifecycle is gone by now, and the effects belong to the root, so
    // they are told before the root is reset.
    root->effects()->disappeared();
    withoutDelegate.disappeared();
    root.reset();
    runtime::runUntilIdle();
    // Work handed to other threads has to end here, before the environment, the server and the
    // folder are destroyed at the end of the test.
    runtime::finishOffloadedWork();
}

}  // namespace notification_lifecycle_root_test
}  // namespace quorla::app
