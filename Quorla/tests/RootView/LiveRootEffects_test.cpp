/*
 * Drives LiveRootEffects through appearance, window state, locale, sign-out and account changes,
 * and checks what reaches the lifecycle, the navigator and the injected callbacks. The fixture
 * owns all the collaborators and hands them over mostly as plain pointers, while its callbacks
 * just record their calls in counters and lists. Effects run as tasks on the event loop, so a test
 * makes a change, runs the loop until idle and then reads the records. Changes made without
 * running the loop in between count as simultaneous, which some tests rely on.
 */
#include "Quorla/RootView/LiveRootEffects.h"

#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include <QSignalSpy>

#include <gtest/gtest.h>

#include "AppComposition/AccountExit/SignOutStore.h"
#include "AppComposition/AccountLinkStore.h"
#include "AppComposition/ClientUpdateGateStore.h"
#include "AppComposition/testing/ClientUpdateGateHarness.h"
#include "AppLogic/Account/Link/AccountLinkController.h"
#include "AppLogic/Account/SignOut/SignOutController.h"
#include "AppLogic/testing/Account/FakeAccountDeletionPorts.h"
#include "AppLogic/testing/Account/FakeAuthenticationAdapter.h"
#include "AppLogic/testing/Account/FakeFederatedAccountAuthPort.h"
#include "AppLogic/testing/Account/FakeSignOutPorts.h"
#include "AppLogic/testing/Analytics/RecordingProductAnalytics.h"
#include "Quorla/ApplicationLifecycle/ApplicationLifecycle.h"
#include "Runtime/CancellationError.h"
#include "Runtime/TaskHandle.h"
#include "Runtime/testing/EventLoopDriving.h"
#include "UI/Navigation/AppNavigator.h"

namespace quorla::app {
namespace live_root_effects_test {

using app_logic::AppLifecyclePhase;
using runtime::runToCompletion;
using runtime::runUntilIdle;
using Phases = std::vector<AppLifecyclePhase>;

// Every phase the lifecycle yields to one stream, collected by a task of its own.
struct PhaseListener {
    // The stream is taken while the listener is being constructed, and the loop then runs until
    // the task waits for its first phase, so changes made after construction are not missed.
    explicit PhaseListener(ApplicationLifecycle& lifecycle)
        : task(runtime::spawn([this, stream = lifecycle.phases()](
                                  runtime::CancellationToken token) mutable -> QCoro::Task<void> {
              // Cancellation is the normal way for this loop to end, so it is swallowed here and
              // does not leave the task as an error.
              try {
                  while (const auto phase = co_await stream.next(token)) {
                      seen.push_back(*phase);
                  }
              } catch (const runtime::CancellationError&) {
              }
          })) {
        runUntilIdle();
    }
    // The task writes to this object through its captured pointer, so it has to finish before the
    // members go away; cancelling alone would leave it suspended.
    ~PhaseListener() {
        task.cancel();
        runUntilIdle();
    }

    // Declared before the task, so the list exists when the task starts and is still there while
    // the task handle is destroyed.
    Phases seen;
    runtime::TaskHandle<void> task;
};

// A link store whose federated port is a fake and whose controller callbacks do nothing. The given
// adapter decides which user the store sees, and a test that keeps its own pointer to it can
// change that user later.
std::unique_ptr<app_composition::AccountLinkStore> makeLinkStore(
    std::shared_ptr<app_logic::testing::FakeAuthenticationAdapter> authentication) {
    return std::make_unique<app_composition::AccountLinkStore>(
        app_logic::AccountLinkController::create(
            std::make_shared<app_logic::testing::FakeFederatedAccountAuthPort>(),
            [](app_logic::FederatedAccountSession) -> QCoro::Task<void> { co_return; },
            [](const app_logic::AccountLinkState&) {}, [] {}),
        std::move(authentication));
}

// Each test gets fresh collaborators, but no effects until it calls makeEffects, so it can choose
// the starting phase or skip the effects altogether.
class LiveRootEffectsTest : public ::testing::Test {
protected:
    // The counters and lists are declared after the effects and would be destroyed before them.
    // Resetting the effects first and running the loop lets cancelled tasks make their last
    // records, such as the end of an announcement loop, while those members still exist.
    ~LiveRootEffectsTest() override {
        effects.reset();
        runUntilIdle();
    }

    // Starts as inactive by default, so an appearance with an active window is a real change of
    // phase.
    void makeEffects(AppLifecyclePhase initial = AppLifecyclePhase::inactive) {
        lifecycle = std::make_unique<ApplicationLifecycle>(initial);
        effects = std::make_unique<LiveRootEffects>(LiveRootEffects::Inputs{
            .updateGate = &updateGate,
            .lifecycle = lifecycle.get(),
            .navigator = &navigator,
            .analytics = analytics,
            .ensureAccountStarted = [this]() -> QCoro::Task<void> {
                ++accountStarts;
                co_return;
            },
            .prepareDeletion = [this](std::optional<std::string> userID) -> QCoro::Task<void> {
                preparedUsers.push_back(userID);
                co_return;
            },
            .observeAnnouncements = [this](std::string language,
                                           runtime::CancellationToken token) -> QCoro::Task<void> {
                languages.push_back(language);
                // Stands for an observation that never ends by itself: nothing resolves the
                // promise, so only cancellation gets past the wait. The counter therefore tells
                // how many loops were cancelled.
                try {
                    runtime::Promise<> never;
                    auto waiting = never.wait(token);
                    co_await std::move(waiting);
                } catch (const runtime::CancellationError&) {
                    ++announcementLoopsEnded;
                }
            },
        });
        // The link is set apart from the other inputs, which lets a test swap it later on the same
        // effects.
        effects->setAccountLink(accountLink.get());
    }

    app_composition::testing::ClientUpdateGateHarness gateHarness;
    // Built from the harness's gate, so the harness has to be declared first.
    app_composition::ClientUpdateGateStore updateGate{gateHarness.gate};
    ui::AppNavigator navigator{app_logic::TaskListRoute{}};
    std::shared_ptr<app_logic::testing::RecordingProductAnalytics> analytics =
        std::make_shared<app_logic::testing::RecordingProductAnalytics>();
    // Signed in as u1 from the start.
    std::shared_ptr<app_logic::testing::FakeAuthenticationAdapter> authentication = [] {
        auto adapter = std::make_shared<app_logic::testing::FakeAuthenticationAdapter>();
        adapter->user =
            app_logic::AuthenticationUser{.uid = "u1", .isAnonymous = false, .providerIDs = {}};
        return adapter;
    }();
    // Uses the adapter above in its initialiser, so it must stay declared after it.
    std::unique_ptr<app_composition::AccountLinkStore> accountLink = makeLinkStore(authentication);
    std::unique_ptr<ApplicationLifecycle> lifecycle;
    std::unique_ptr<LiveRootEffects> effects;

    int accountStarts = 0;
    std::vector<std::optional<std::string>> preparedUsers;
    std::vector<std::string> languages;
    int announcementLoopsEnded = 0;
};

TEST_F(LiveRootEffectsTest, EveryWindowStateButActiveIsReportedInactive) {
    // These are all the application states Qt defines. Hidden and suspended map to inactive as
    // well, so no window state gives a background phase.
    const std::vector<std::pair<Qt::ApplicationState, AppLifecyclePhase>> rows{
        {Qt::ApplicationActive, AppLifecyclePhase::active},
        {Qt::ApplicationInactive, AppLifecyclePhase::inactive},
        {Qt::ApplicationHidden, AppLifecyclePhase::inactive},
        {Qt::ApplicationSuspended, AppLifecyclePhase::inactive},
    };
    for (const auto& [state, phase] : rows) {
        EXPECT_EQ(LiveRootEffects::phaseOf(state), phase) << state;
    }
}

TEST_F(LiveRootEffectsTest, TheFirstAppearanceReportsTheCurrentStateAndBackgroundAsInactive) {
    makeEffects(AppLifecyclePhase::inactive);
    // The generation counts from 0 and stands at 1 after the appearance, so the appearance itself
    // is one reported change.
    EXPECT_EQ(effects->lifecycleGeneration(), 0u);
    effects->appeared(Qt::ApplicationActive, l10n::AppLocale::en);
    runUntilIdle();
    EXPECT_EQ(lifecycle->currentPhase(), AppLifecyclePhase::active);
    EXPECT_EQ(effects->lifecycleGeneration(), 1u);

    effects->applicationStateChanged(Qt::ApplicationSuspended);
    runUntilIdle();
    EXPECT_EQ(lifecycle->currentPhase(), AppLifecyclePhase::inactive)
        << "the root never reports background";

    // The opposite direction: a lifecycle that begins as active is corrected by an appearance with
    // a hidden window.
    makeEffects(AppLifecyclePhase::active);
    effects->appeared(Qt::ApplicationHidden, l10n::AppLocale::en);
    runUntilIdle();
    EXPECT_EQ(lifecycle->currentPhase(), AppLifecyclePhase::inactive);
}

TEST_F(LiveRootEffectsTest, OnlyTheLatestOfQuickChangesReachesTheLifecycle) {
    makeEffects(AppLifecyclePhase::active);
    effects->appeared(Qt::ApplicationActive, l10n::AppLocale::en);
    runUntilIdle();
    // Attached after the appearance has settled, so it collects just the changes below. The empty
    // list at the first check also shows that a new stream does not replay the current phase.
    const PhaseListener listener(*lifecycle);

    // Both changes come before the loop runs. The lifecycle was active and ends active, so a
    // listener that saw inactive in between would mean the older change had still been reported.
    effects->applicationStateChanged(Qt::ApplicationInactive);
    effects->applicationStateChanged(Qt::ApplicationActive);
    runUntilIdle();
    EXPECT_EQ(lifecycle->currentPhase(), AppLifecyclePhase::active);
    EXPECT_TRUE(listener.seen.empty()) << "the inactive task was superseded before it ran";

    // The reverse order must leave exactly one entry, inactive, from the later change.
    effects->applicationStateChanged(Qt::ApplicationActive);
    effects->applicationStateChanged(Qt::ApplicationInactive);
    runUntilIdle();
    EXPECT_EQ(lifecycle->currentPhase(), AppLifecyclePhase::inactive)
        << "the active task yields once and finds itself superseded";
    EXPECT_EQ(listener.seen, Phases{AppLifecyclePhase::inactive});
}

TEST_F(LiveRootEffectsTest, AGateTurningReadyStartsTheAccountOnce) {
    makeEffects();
    // The gate must still be checking here; otherwise the account start could not be put down to
    // its turn to ready.
    ASSERT_EQ(updateGate.state(),
              app_logic::ClientUpdateGateState{app_logic::ClientUpdateGateState::Checking{}});
    effects->appeared(Qt::ApplicationActive, l10n::AppLocale::en);
    runUntilIdle();

    ASSERT_EQ(updateGate.state(),
              app_logic::ClientUpdateGateState{app_logic::ClientUpdateGateState::Ready{}})
        << "the appearance started the gate";
    EXPECT_EQ(accountStarts, 1);
    // The signal is sent by hand with the state still ready, so the effects have to compare states
    // and not just count signals.
    Q_EMIT updateGate.stateChanged();
    runUntilIdle();
    EXPECT_EQ(accountStarts, 1) << "the same state does not start again";
}

TEST_F(LiveRootEffectsTest, ASignOutDisablesTheContentUntilItEnds) {
    const auto auth = std::make_shared<app_logic::testing::FakeSignOutAuthPort>();
    const auto push = std::make_shared<app_logic::testing::FakeSignOutPushRegistrationPort>();
    const auto local = std::make_shared<app_logic::testing::FakeAccountDeletionLocalPurgePort>();
    const auto controller = app_logic::SignOutController::create(auth, push, local, {}, [] {});
    app_composition::SignOutStore signOut(controller);
    makeEffects();
    QSignalSpy changes(effects.get(), &LiveRootEffects::contentEnabledChanged);
    effects->setSignOut(&signOut);
    EXPECT_TRUE(effects->contentEnabled());

    // None of the fake ports has answered yet, so the sign-out stays suspended halfway and the
    // disabled content can be observed.
    auto signingOut = signOut.signOut();
    runUntilIdle();
    EXPECT_FALSE(effects->contentEnabled());
    EXPECT_EQ(changes.count(), 1);

    // The local and push steps succeed and the last one fails, so this covers the harder ending:
    // the content must come back after a failed sign-out too. Off and on again makes two change
    // signals.
    local->preparations.answer();
    push->unregistrations.answer();
    local->purges.answer();
    auth->signOuts.fail(std::runtime_error("the sign-out failed"));
    runToCompletion(std::move(signingOut));
    EXPECT_TRUE(effects->contentEnabled());
    EXPECT_EQ(changes.count(), 2);

    // The store is local to this test, while the effects live until the fixture is destroyed, so
    // it is detached before it goes out of scope.
    effects->setSignOut(nullptr);
    EXPECT_TRUE(effects->contentEnabled());
}

TEST_F(LiveRootEffectsTest, KeyedTasksStartAgainOnlyWhenTheirKeyChanges) {
    makeEffects();
    effects->appeared(Qt::ApplicationActive, l10n::AppLocale::en);
    runUntilIdle();
    // The store was made without analytics, so the effects must have handed theirs over.
    EXPECT_EQ(accountLink->analytics(), analytics);
    EXPECT_EQ(preparedUsers, (std::vector<std::optional<std::string>>{"u1"}));
    EXPECT_EQ(languages, std::vector<std::string>{"en"});

    // The first call repeats the current language and must do nothing; restarting on every call
    // would record en, en, de. The change to de ends the en loop, which gives one ended loop.
    effects->localeChanged(l10n::AppLocale::en);
    effects->localeChanged(l10n::AppLocale::de);
    runUntilIdle();
    EXPECT_EQ(languages, (std::vector<std::string>{"en", "de"}));
    EXPECT_EQ(announcementLoopsEnded, 1);

    // A new link store, for another user: observed with the analytics, and its user prepared.
    const auto other = std::make_shared<app_logic::testing::FakeAuthenticationAdapter>();
    other->user =
        app_logic::AuthenticationUser{.uid = "u2", .isAnonymous = false, .providerIDs = {}};
    const std::unique_ptr<app_composition::AccountLinkStore> replaced = makeLinkStore(other);
    effects->setAccountLink(replaced.get());
    runUntilIdle();
    EXPECT_EQ(replaced->analytics(), analytics);
    EXPECT_EQ(preparedUsers, (std::vector<std::optional<std::string>>{"u1", "u2"}));

    // The signed-in user changes in the same store.
    other->changeUser(
        app_logic::AuthenticationUser{.uid = "u3", .isAnonymous = false, .providerIDs = {}});
    // The key is the user's id, not the store: the same store going from u2 to u3 prepares once
    // more.
    runUntilIdle();
    EXPECT_EQ(preparedUsers, (std::vector<std::optional<std::string>>{"u1", "u2", "u3"}));

    effects->disappeared();
    runUntilIdle();
    // The en loop ended at the change of language and the de loop ends now, which makes two.
    EXPECT_EQ(announcementLoopsEnded, 2);
    EXPECT_EQ(other->authStateSubscriberCount(), 0u) << "the observation ended with the content";
    // The effects still point to the replaced store, a local that is destroyed before the fixture,
    // so they have to go first.
    effects.reset();
    runUntilIdle();
}

TEST_F(LiveRootEffectsTest, ALinkTurningReadyLeavesTheAccountLinkScreen) {
    makeEffects();
    effects->appeared(Qt::ApplicationActive, l10n::AppLocale::en);
    runUntilIdle();
    navigator.navigate(app_logic::Route{app_logic::AuthRoute{}});
    // One pushed route is the precondition; with an empty path the final check would pass without
    // any effect.
    ASSERT_EQ(navigator.state().path.size(), 1u);

    // The controller's state callback is called directly, so the link turns ready without running
    // a real linking flow.
    accountLink->controller()->onStateChange()(
        app_logic::AccountLinkState{app_logic::AccountLinkState::Ready{{"u1"}}});
    runUntilIdle();
    EXPECT_TRUE(navigator.state().path.empty());
}

}  // namespace live_root_effects_test
}  // namespace quorla::app
