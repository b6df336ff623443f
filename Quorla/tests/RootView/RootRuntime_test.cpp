// The root runtime over a real environment: the purge it installs for interrupted exits and the
// stores its content and effects follow.
#include "Quorla/RootView/RootRuntime.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>

#include "AppComposition/AccountExit/AccountExitProgressStore.h"
#include "AppComposition/AccountExit/AccountExitRecovery.h"
#include "AppComposition/AccountLinkStore.h"
#include "AppComposition/ClientUpdateGateStore.h"
#include "Quorla/AppEnvironment/AppEnvironment.h"
#include "Quorla/RootView/LiveRootEffects.h"
#include "Quorla/RootView/RootContentModel.h"
#include "Quorla/testing/EnvironmentHarness.h"
#include "Runtime/testing/EventLoopDriving.h"
#include "UI/Notices/NoticeState.h"
#include "UI/Notices/NoticeStore.h"

namespace quorla::app {
namespace {

using app_composition::AccountExitKind;
using app_composition::AccountExitProgress;
using app_composition::AccountExitProgressStore;

// An exit of "u1" interrupted before its local purge ran.
void recordInterruptedExit(testing::EnvironmentHarness& harness) {
    AccountExitProgressStore(harness.sharedPreferences())
        .write(AccountExitProgress::starting(AccountExitKind::signOut, "u1", {"w1"}));
}

TEST(RootRuntimeTest, AnInterruptedExitIsFinishedThroughThePurgeEveryBuildOfTheRootInstalls) {
    struct Case {
        const char* name;
        int builds;
        bool finished;
    };
    for (const Case& row : {Case{"never built", 0, false}, Case{"built once", 1, true},
                            Case{"built twice", 2, true}}) {
        SCOPED_TRACE(row.name);
        testing::EnvironmentHarness harness;
        const auto environment = harness.make();
        recordInterruptedExit(harness);
        std::unique_ptr<RootRuntime> root;
        for (int build = 0; build < row.builds; ++build) {
            root = RootRuntime::make(environment);
        }

        bool threw = false;
        try {
            runtime::runToCompletion(environment->accountExit->resume());
        } catch (...) {
            threw = true;
        }

        EXPECT_EQ(threw, !row.finished);
        EXPECT_EQ(AccountExitProgressStore(harness.sharedPreferences()).read().has_value(),
                  !row.finished);
        root.reset();
        runtime::runUntilIdle();
    }
}

// The first link store is gone once replaced: a content or effects still reading it would read
// freed memory (which the sanitized build reports) when the gate's change makes them look again.
TEST(RootRuntimeTest, TheContentAndTheEffectsFollowAReplacedAccountLink) {
    testing::EnvironmentHarness harness;
    const auto environment = harness.make();
    const std::unique_ptr<RootRuntime> root = RootRuntime::make(environment);
    root->effects()->appeared(Qt::ApplicationActive, l10n::AppLocale::en);
    ASSERT_EQ(root->screenIdentifier(), QStringLiteral("app-shell-client-update-gate-screen"));

    environment->finishAccountExit();
    runtime::runToCompletion(environment->updateGate->start());
    runtime::runUntilIdle();

    EXPECT_EQ(root->content()->screenName(), QStringLiteral("onboarding"));
    EXPECT_EQ(root->screenIdentifier(), QStringLiteral("app-shell-onboarding-screen"));
    EXPECT_TRUE(root->effects()->contentEnabled());
    root->effects()->disappeared();
    runtime::runUntilIdle();
}

// Nobody is signed in, so no sign-out store can be had: the failure notice, nothing else.
TEST(RootRuntimeTest, ASignOutWithNobodySignedInShowsItsFailureAndChangesNothingElse) {
    testing::EnvironmentHarness harness;
    const auto environment = harness.make();
    const std::unique_ptr<RootRuntime> root = RootRuntime::make(environment);
    const app_composition::AccountLinkStore* link = &environment->accountLink();

    root->signOut();
    runtime::runUntilIdle();

    const auto* shown = std::get_if<ui::NoticeDisplaying>(&environment->notices->slot()->state());
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->current.notice.message,
              "Couldn’t sign out. Check your connection and try again.");
    EXPECT_EQ(shown->current.duration, 4000);
    EXPECT_EQ(shown->current.notice.accessibilityIdentifier, "app-shell-support-notice");
    EXPECT_EQ(environment->signOut(), nullptr);
    EXPECT_EQ(&environment->accountLink(), link) << "no exit was finished";
}

}  // namespace
}  // namespace quorla::app
