// The environment's account start: one start per process shared by every caller, and a failed
// start shown through the bootstrap state and tried again by the next call.
#include <gtest/gtest.h>

#include <QByteArray>
#include <QVariant>

#include "AppComposition/AccountExit/AccountExitProgressStore.h"
#include "AppComposition/BootstrapStore.h"
#include "AppComposition/OnboardingStore.h"
#include "Quorla/AppEnvironment/AppEnvironment.h"
#include "Quorla/testing/EnvironmentHarness.h"
#include "Runtime/testing/EventLoopDriving.h"
#include "SharedPreferences/PreferencesFile.h"

namespace quorla::app {
namespace {

using app_composition::AccountExitProgressStore;

const app_logic::BootstrapState kFailedConfiguration{app_logic::BootstrapState::Completed{
    app_logic::BootstrapResult::failed(app_logic::BootstrapFailureReason::configuration)}};

TEST(AppEnvironmentAccountStartTest, ConcurrentCallsShareOneStartAndALaterCallReturnsAtOnce) {
    testing::EnvironmentHarness harness;
    const auto environment = harness.make();

    auto first = environment->ensureAccountStarted();
    ASSERT_TRUE(environment->accountStartTask.has_value());
    const runtime::TaskHandle<void> started = *environment->accountStartTask;
    auto second = environment->ensureAccountStarted();
    // Copies of one task share its cancellation, so this tells whether the second call kept the
    // first one's task; the start itself ignores cancellation.
    started.cancel();
    ASSERT_TRUE(environment->accountStartTask.has_value());
    EXPECT_TRUE(environment->accountStartTask->isCancelled());
    EXPECT_FALSE(environment->onboarding->state().hasStarted);

    runtime::runToCompletion(std::move(first));
    runtime::runToCompletion(std::move(second));
    ASSERT_TRUE(environment->accountStartTask.has_value());
    EXPECT_TRUE(environment->accountStartTask->isFinished());
    EXPECT_TRUE(environment->onboarding->state().hasStarted);

    auto later = environment->ensureAccountStarted();
    EXPECT_TRUE(later.isReady());
    EXPECT_TRUE(environment->accountStartTask->isFinished());
}

TEST(AppEnvironmentAccountStartTest,
     AFailedStartShowsAConfigurationFailureAndTheNextCallStartsAgain) {
    testing::EnvironmentHarness harness;
    // An exit record an earlier run left that no longer reads: resuming the exit fails.
    harness.preferences().set(QVariant(QByteArray("{not an exit record")),
                              AccountExitProgressStore::key);
    const auto environment = harness.make();

    runtime::runToCompletion(environment->ensureAccountStarted());
    EXPECT_EQ(environment->bootstrap->state(), kFailedConfiguration);
    EXPECT_FALSE(environment->accountStartTask.has_value());
    EXPECT_FALSE(environment->onboarding->state().hasStarted);

    harness.preferences().set(std::nullopt, AccountExitProgressStore::key);
    runtime::runToCompletion(environment->ensureAccountStarted());
    ASSERT_TRUE(environment->accountStartTask.has_value());
    EXPECT_TRUE(environment->accountStartTask->isFinished());
    EXPECT_TRUE(environment->onboarding->state().hasStarted);
}

}  // namespace
}  // namespace quorla::app
