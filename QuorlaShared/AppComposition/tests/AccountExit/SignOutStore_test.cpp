/*
 * Runs a store over a real sign-out controller whose ports are fakes, and checks that the store's
 * state follows the controller's. A fake port holds an attempt until the test answers or fails it,
 * so the store can be examined midway; the event loop must run before a started attempt advances.
 * The last test leaves the store out and calls the authentication wrapper over a fake adapter.
 */
#include "AppComposition/AccountExit/SignOutStore.h"

#include <memory>
#include <stdexcept>

#include <gtest/gtest.h>

#include <QSignalSpy>

#include "AppComposition/AccountExit/SignOutAuthentication.h"
#include "AppLogic/Account/SignOut/SignOutController.h"
#include "AppLogic/testing/Account/FakeAccountDeletionPorts.h"
#include "AppLogic/testing/Account/FakeAuthenticationAdapter.h"
#include "AppLogic/testing/Account/FakeSignOutPorts.h"
#include "Runtime/testing/EventLoopDriving.h"

namespace quorla::app_composition {
namespace sign_out_store_test {

using app_logic::SignOutState;
using runtime::runToCompletion;
using runtime::runUntilIdle;

const SignOutState kIdle{SignOutState::Idle{}};
const SignOutState kSigningOut{SignOutState::SigningOut{}};

class SignOutStoreTest : public ::testing::Test {
protected:
    ~SignOutStoreTest() override {
        // Ends an attempt a test left waiting on a port.
        const auto stop = std::make_exception_ptr(std::runtime_error("test over"));
        // Failing all four ports covers an attempt wherever it stopped.
        local_->preparations.failWaiting(stop);
        push_->unregistrations.failWaiting(stop);
        local_->purges.failWaiting(stop);
        auth_->signOuts.failWaiting(stop);
        // The attempt unwinds here, while the ports and the controller still exist; members are
        // destroyed after this body.
        runUntilIdle();
    }

    // Runs an attempt whose sign-out step fails.
    void failASignOut() {
        // The outcomes are prepared before the attempt starts, so it runs to its end without
        // pausing.
        local_->preparations.answer();
        push_->unregistrations.answer();
        local_->purges.answer();
        auth_->signOuts.fail(std::runtime_error("the sign-out failed"));
        // The port's error is not rethrown here; it ends up in the controller's state.
        runToCompletion(controller_->signOut());
        ASSERT_FALSE(controller_->state() == kIdle || controller_->state() == kSigningOut);
    }

    std::shared_ptr<app_logic::testing::FakeSignOutAuthPort> auth_ =
        std::make_shared<app_logic::testing::FakeSignOutAuthPort>();
    std::shared_ptr<app_logic::testing::FakeSignOutPushRegistrationPort> push_ =
        std::make_shared<app_logic::testing::FakeSignOutPushRegistrationPort>();
    std::shared_ptr<app_logic::testing::FakeAccountDeletionLocalPurgePort> local_ =
        std::make_shared<app_logic::testing::FakeAccountDeletionLocalPurgePort>();
    // Declared after the ports because its initialiser passes them on.
    std::shared_ptr<app_logic::SignOutController> controller_ =
        app_logic::SignOutController::create(auth_, push_, local_, {}, [] {});
};

TEST_F(SignOutStoreTest, AStoreOverARunningSignOutStartsSigningOutAndFollowsItsEnd) {
    auto signingOut = controller_->signOut();
    runUntilIdle();
    ASSERT_EQ(controller_->state(), kSigningOut);

    // The change to signing out came before the store existed, so the store has to read the
    // current state when it is built.
    SignOutStore store(controller_);
    EXPECT_EQ(store.state(), kSigningOut);
    QSignalSpy changes(&store, &SignOutStore::stateChanged);

    local_->preparations.answer();
    push_->unregistrations.answer();
    local_->purges.answer();
    auth_->signOuts.answer();
    runToCompletion(std::move(signingOut));

    EXPECT_EQ(store.state(), SignOutState{SignOutState::Succeeded{}});
    EXPECT_EQ(changes.count(), 1);
}

TEST_F(SignOutStoreTest, AStateReportedTwiceNotifiesOnce) {
    SignOutStore store(controller_);
    QSignalSpy changes(&store, &SignOutStore::stateChanged);

    // Calling the callback directly delivers the same state twice, without an attempt.
    controller_->onStateChange()(kSigningOut);
    controller_->onStateChange()(kSigningOut);

    EXPECT_EQ(changes.count(), 1);
}

TEST_F(SignOutStoreTest, ResetReturnsAFailureToIdleButNotARunningSignOut) {
    SignOutStore store(controller_);
    failASignOut();
    EXPECT_EQ(store.state(), controller_->state());

    store.reset();
    EXPECT_EQ(store.state(), kIdle);

    // The prepared outcomes were used up by the failure, so this attempt stays waiting.
    auto signingOut = store.signOut();
    runUntilIdle();
    store.reset();
    EXPECT_EQ(store.state(), kSigningOut);
}

TEST_F(SignOutStoreTest, AReleasedStoreHearsNothingMore) {
    auto store = std::make_unique<SignOutStore>(controller_);
    // Destroys the store through the pointer; this is not SignOutStore::reset.
    store.reset();

    failASignOut();
    controller_->reset();

    EXPECT_EQ(controller_->state(), kIdle);
}

TEST(SignOutAuthenticationTest, SignsTheAdapterOutAndPassesItsErrorOn) {
    const auto adapter = std::make_shared<app_logic::testing::FakeAuthenticationAdapter>();
    SignOutAuthentication authentication(adapter);

    runToCompletion(authentication.signOut({}));
    EXPECT_EQ(adapter->signOutCount, 1);

    adapter->signOutError = std::make_exception_ptr(std::runtime_error("offline"));
    EXPECT_THROW(runToCompletion(authentication.signOut({})), std::runtime_error);
    // The failed call is counted too.
    EXPECT_EQ(adapter->signOutCount, 2);
}

}  // namespace sign_out_store_test
}  // namespace quorla::app_composition
