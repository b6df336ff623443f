// The environment's sign-out store and the end of an account exit.
#include <gtest/gtest.h>

#include <QSignalSpy>

#include "AppComposition/AccountLinkStore.h"
#include "AppComposition/OnboardingStore.h"
#include "AppLogic/Account/Authentication/AuthAdapterError.h"
#include "AppLogic/Account/Deletion/AccountDeletionPorts.h"
#include "Quorla/AppEnvironment/AppEnvironment.h"
#include "Quorla/testing/EnvironmentHarness.h"
#include "Runtime/testing/EventLoopDriving.h"
#include "UI/Navigation/AppNavigator.h"

namespace quorla::app {
namespace {

// The factory passed in raises a flag when called, which shows that the refusal comes before any
// purge is built.
TEST(AppEnvironmentAccountExitTest, NobodySignedInGetsNoSignOutStoreAndNoPurgeIsMade) {
    testing::EnvironmentHarness harness;
    const auto environment = harness.make();
    bool purgeMade = false;

    try {
        static_cast<void>(environment->signOutStore([&](const std::string&) {
            purgeMade = true;
            return std::shared_ptr<app_logic::AccountDeletionLocalPurgePort>();
        }));
        // Reached only when nothing was thrown; the refusal has to be an AuthAdapterError of the
        // Configuration kind.
        ADD_FAILURE() << "a sign-out store was handed out with nobody signed in";
    } catch (const app_logic::AuthAdapterError& error) {
        EXPECT_TRUE(error.is<app_logic::AuthAdapterError::Configuration>());
    }
    EXPECT_FALSE(purgeMade);
    // The refused call must leave nothing behind: neither a store nor a user to sign out.
    EXPECT_EQ(environment->signOut(), nullptr);
    EXPECT_FALSE(environment->signOutUserID().has_value());
}

TEST(AppEnvironmentAccountExitTest, FinishingAnExitLeavesANewLinkStoreNoSignOutAndTheTaskListRoot) {
    testing::EnvironmentHarness harness;
    const auto environment = harness.make();
    // The path starts with a settings page on it, so that finding it empty later shows the exit
    // cleared it.
    harness.navigator().setPath({app_logic::SettingsRoute{}});
    // Kept for comparing addresses only, as finishing the exit puts another store in its place.
    const app_composition::AccountLinkStore* before = &environment->accountLink();
    // The spy counts only signals sent after it is connected, so it has to exist before the exit
    // is finished.
    QSignalSpy linkChanged(environment.get(), &AppEnvironment::accountLinkChanged);

    environment->finishAccountExit();

    EXPECT_NE(&environment->accountLink(), before);
    EXPECT_EQ(environment->accountLinkObject(), &environment->accountLink());
    EXPECT_EQ(linkChanged.count(), 1);
    EXPECT_EQ(environment->signOut(), nullptr);
    EXPECT_FALSE(environment->signOutUserID().has_value());
    EXPECT_TRUE(environment->signOutUserIDText().isEmpty());
    EXPECT_EQ(harness.navigator().state().taskList, app_logic::TaskListRoute{});
    EXPECT_TRUE(harness.navigator().state().path.empty());
    EXPECT_FALSE(environment->onboarding->state().isCompleted);
    // Work still queued on the event loop gets its turn here, while the environment and the
    // harness exist.
    runtime::runUntilIdle();
}

}  // namespace
}  // namespace quorla::app
