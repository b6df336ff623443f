/*
 * Drives runRootSignOut through a real sign-out store and controller whose four ports are fakes. A
 * test queues each port's answer or failure first, runs the sign-out to its end, then looks at the
 * notice shown, the store's state and how often the account exit was finished. A port left without
 * an answer keeps its caller waiting.
 */
#include "Quorla/RootView/RootSignOut.h"

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "AppComposition/AccountExit/SignOutStore.h"
#include "AppLogic/Account/SignOut/SignOutController.h"
#include "AppLogic/testing/Account/FakeAccountDeletionPorts.h"
#include "AppLogic/testing/Account/FakeSignOutPorts.h"
#include "Runtime/testing/EventLoopDriving.h"
#include "UI/testing/NoticeFixture.h"

namespace quorla::app {
namespace root_sign_out_test {

using app_logic::SignOutState;
using runtime::runToCompletion;
using runtime::runUntilIdle;

// A real sign-out controller and store over ports the test answers.
class RootSignOutTest : public ::testing::Test {
protected:
    // Fails whatever still waits on a port and drains the event loop while the store and ports are
    // alive, because the members are destroyed only after this body has run.
    ~RootSignOutTest() override {
        const auto stop = std::make_exception_ptr(std::runtime_error("test over"));
        local->preparations.failWaiting(stop);
        push->unregistrations.failWaiting(stop);
        local->purges.failWaiting(stop);
        auth->signOuts.failWaiting(stop);
        runUntilIdle();
    }

    // The callbacks capture the fixture and read its flags when called, so a test sets storeFails
    // or stillSignedIn before it runs the sign-out, and the inputs must not outlive the fixture.
    [[nodiscard]] RootSignOutInputs inputs() {
        return RootSignOutInputs{
            .signOutStore = [this]() -> app_composition::SignOutStore& {
                if (storeFails) {
                    throw std::runtime_error("the keychain store cannot be created");
                }
                return store;
            },
            .notices = notices.get(),
            .locale = l10n::AppLocale::en,
            .someoneSignedIn = [this] { return stillSignedIn; },
            .finishAccountExit = [this] { ++exitsFinished; },
        };
    }

    // The notice displayed now: its message, duration and identifier.
    [[nodiscard]] std::optional<ui::ScheduledNotice> displayed() const {
        if (const auto* shown = std::get_if<ui::NoticeDisplaying>(&notices->slot()->state())) {
            return shown->current;
        }
        return std::nullopt;
    }

    std::shared_ptr<app_logic::testing::FakeSignOutAuthPort> auth =
        std::make_shared<app_logic::testing::FakeSignOutAuthPort>();
    std::shared_ptr<app_logic::testing::FakeSignOutPushRegistrationPort> push =
        std::make_shared<app_logic::testing::FakeSignOutPushRegistrationPort>();
    std::shared_ptr<app_logic::testing::FakeAccountDeletionLocalPurgePort> local =
        std::make_shared<app_logic::testing::FakeAccountDeletionLocalPurgePort>();
    // Must stay declared after the three ports: members are initialised in declaration order, and
    // the controller would otherwise be given ports not yet constructed.
    app_composition::SignOutStore store{
        app_logic::SignOutController::create(auth, push, local, {}, [] {})};
    ui::testing::NoticeFixture noticeFixture;
    std::unique_ptr<ui::NoticeStore> notices = noticeFixture.makeStore();
    bool storeFails = false;
    bool stillSignedIn = true;
    int exitsFinished = 0;
};

TEST_F(RootSignOutTest, AStoreThatCannotBeBuiltShowsTheFailureAndChangesNothingElse) {
    storeFails = true;
    runToCompletion(runRootSignOut(inputs()));

    const std::optional<ui::ScheduledNotice> notice = displayed();
    ASSERT_TRUE(notice);
    EXPECT_EQ(notice->notice.message, "Couldn’t sign out. Check your connection and try again.");
    EXPECT_EQ(notice->notice.dismissLabel, "Close");
    EXPECT_EQ(notice->notice.tone, ui::NoticeTone::error);
    EXPECT_EQ(notice->duration, 4000);
    EXPECT_EQ(notice->notice.accessibilityIdentifier, "app-shell-support-notice");
    EXPECT_EQ(exitsFinished, 0);
    // No preparation was asked for, so the failure came before the sign-out itself began.
    EXPECT_EQ(local->preparations.count(), 0u);
}

// stillSignedIn keeps its default of true, so it is the success that finishes the exit here, not
// the check for a signed-in user.
TEST_F(RootSignOutTest, ASuccessFinishesTheExit) {
    local->preparations.answer();
    push->unregistrations.answer();
    local->purges.answer();
    auth->signOuts.answer();
    runToCompletion(runRootSignOut(inputs()));

    EXPECT_EQ(store.state(), SignOutState{SignOutState::Succeeded{}});
    EXPECT_EQ(exitsFinished, 1);
    EXPECT_FALSE(displayed());
}

// Somebody is still signed in after this failure, so the exit must not be finished and the count
// stays 0.
TEST_F(RootSignOutTest, AFailedCloudSignOutAsksToSignOutAgainAndResetsTheStore) {
    local->preparations.answer();
    push->unregistrations.answer();
    local->purges.answer();
    auth->signOuts.fail(std::runtime_error("the service refused the sign-out"));
    runToCompletion(runRootSignOut(inputs()));

    const std::optional<ui::ScheduledNotice> notice = displayed();
    ASSERT_TRUE(notice);
    EXPECT_EQ(notice->notice.message, "Signing out didn’t finish. Please sign out again. (E08)");
    EXPECT_EQ(notice->duration, 4000);
    EXPECT_EQ(store.state(), SignOutState{SignOutState::Idle{}}) << "reset for the next attempt";
    EXPECT_EQ(exitsFinished, 0);
}

// The sign-out fails, but someoneSignedIn answers false, so the exit is finished once all the
// same. The notice still appears, and the store keeps its Failed state, unlike the Idle one after
// a refused cloud sign-out.
TEST_F(RootSignOutTest, AFailedPurgeAfterWhichNobodyIsSignedInStillFinishesTheExit) {
    stillSignedIn = false;
    local->preparations.answer();
    push->unregistrations.answer();
    local->purges.fail(std::runtime_error("the database is locked"));
    auth->signOuts.answer();
    runToCompletion(runRootSignOut(inputs()));

    EXPECT_EQ(
        store.state(),
        SignOutState{SignOutState::Failed{app_logic::SignOutFailureReason::localPurgeFailed}});
    ASSERT_TRUE(displayed());
    EXPECT_EQ(displayed()->notice.message,
              "Signing out didn’t finish. Please sign out again. (E08)");
    EXPECT_EQ(exitsFinished, 1);
}

TEST_F(RootSignOutTest, ASignOutAlreadyRunningIsIgnored) {
    auto first = store.signOut();
    // No port has an answer yet, so the first sign-out stays pending while the second is tried.
    // The second must return at once, without a notice or a finished exit.
    runUntilIdle();
    runToCompletion(runRootSignOut(inputs()));
    EXPECT_EQ(exitsFinished, 0);
    EXPECT_FALSE(displayed());

    // The answers come only now, to let the first sign-out run to its end before the fixture goes.
    local->preparations.answer();
    push->unregistrations.answer();
    local->purges.answer();
    auth->signOuts.answer();
    runToCompletion(std::move(first));
}

}  // namespace root_sign_out_test
}  // namespace quorla::app
