// Onboarding started anonymously through the environment, against a running local server, and
// the sign-out store that account is refused.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <variant>

#include <QTemporaryDir>

#include "AppComposition/BootstrapStore.h"
#include "AppComposition/OnboardingStore.h"
#include "AppLogic/Account/Authentication/AuthAdapterError.h"
#include "AppLogic/Account/Deletion/AccountDeletionPorts.h"
#include "AppLogic/AccountData/AccountDataController.h"
#include "AppLogic/Onboarding/OnboardingState.h"
#include "FirebaseAdapters/Auth/FirebaseAuthAdapter.h"
#include "LocalServer/testing/LocalServerClient.h"
#include "LocalServer/testing/LocalServerProcess.h"
#include "Quorla/AppEnvironment/AppEnvironment.h"
#include "Quorla/testing/EnvironmentHarness.h"
#include "Runtime/testing/EventLoopDriving.h"

namespace quorla::app {
namespace {

using nlohmann::json;

// Runs the whole way from an empty account state to a finished onboarding, with time limits on the
// waits because a separate server process answers them.
TEST(AppEnvironmentAnonymousOnboardingTest,
     ThePseudoLocaleStartsASignedInAnonymousAccountThatGetsNoSignOutStore) {
    QTemporaryDir serverHome;
    // The data folder lies inside the temporary directory. That is declared first and so destroyed
    // last, after the server that writes into it.
    local_server::testing::LocalServerProcess server(
        {.home = serverHome.path().toStdString(),
         .dataFolder = serverHome.filePath("data").toStdString()});
    // The ports are known only from the running server, so the configuration is put together after
    // its start.
    const std::string origin = "http://127.0.0.1:" + std::to_string(server.port());
    // Identity and token requests share one origin under different paths, while documents have a
    // port of their own.
    const json cloudConfig = {
        {"projectId", local_server::testing::kTestProjectId},
        {"apiKey", local_server::testing::kTestAPIKey},
        {"googleClientId", "quorla-local"},
        {"endpoints",
         {{"identity", origin + "/identity"},
          {"secureToken", origin + "/securetoken"},
          {"documents", "http://127.0.0.1:" + std::to_string(server.documentsPort())}}}};
    testing::EnvironmentHarness harness(
        {.cloudConfig = cloudConfig, .serverOrigin = origin, .locale = l10n::AppLocale::enXA});
    const auto environment = harness.make();

    // The account start has to be through before onboarding begins, and it must leave onboarding
    // still to be presented.
    runtime::runToCompletion(environment->ensureAccountStarted(), std::chrono::seconds(30));
    ASSERT_TRUE(environment->onboarding->shouldPresent());
    runtime::runToCompletion(environment->startOnboarding(app_logic::OnboardingMethod::anonymous()),
                             std::chrono::seconds(60));

    const auto user = environment->authentication->currentUser();
    // The server's error output goes with the failure, since the reason for a missing user may lie
    // in the other process.
    ASSERT_TRUE(user.has_value()) << server.errorOutput();
    EXPECT_TRUE(user->isAnonymous);
    const auto* completed = std::get_if<app_logic::OnboardingOperation::Completed>(
        &environment->onboarding->state().operation.value);
    // The pointer is null when the operation is in any other state, so this has to stop the test
    // before the user ID is read.
    ASSERT_NE(completed, nullptr);
    EXPECT_EQ(completed->userID, user->uid);
    // The same uid must turn up in three places: the adapter's user, the completed onboarding and
    // the ready bootstrap state.
    EXPECT_EQ(environment->bootstrap->state(),
              (app_logic::BootstrapState{app_logic::BootstrapState::Completed{
                  app_logic::BootstrapResult::ready(user->uid)}}));

    // An anonymous account has nothing to sign out of.
    bool purgeMade = false;
    // A user is signed in here, yet the refusal is the same Configuration error that is given when
    // nobody is.
    try {
        static_cast<void>(environment->signOutStore([&](const std::string&) {
            purgeMade = true;
            return std::shared_ptr<app_logic::AccountDeletionLocalPurgePort>();
        }));
        ADD_FAILURE() << "an anonymous account was given a sign-out store";
    } catch (const app_logic::AuthAdapterError& error) {
        EXPECT_TRUE(error.is<app_logic::AuthAdapterError::Configuration>());
    }
    EXPECT_FALSE(purgeMade);
    // The refused call must not have left a store in the environment.
    EXPECT_EQ(environment->signOut(), nullptr);
    // The account's synchronisation ends with the test, as the app's quit ends it: left running,
    // it would go on writing into the account once the test is over.
    runtime::runToCompletion(environment->accountDataController->stop(), std::chrono::seconds(30));
}

}  // namespace
}  // namespace quorla::app
