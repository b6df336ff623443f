/*
 * Checks how a store turns the link controller's states into its own state, a cached user and
 * analytics events. One test runs a link through a fake port; others feed states straight into the
 * controller's callback, which allows sequences such as ready with no link before it. The store
 * remembers the provider of a linking state, so that a later ready can be reported as a link to
 * it. The user comes from the authentication adapter, re-read after a link or followed by an
 * observation until it is cancelled. The adapter and the analytics are both optional.
 */
#include "AppComposition/AccountLinkStore.h"

#include <memory>
#include <optional>
#include <vector>

#include <gtest/gtest.h>

#include <QSignalSpy>

#include "AppLogic/Account/Link/AccountLinkController.h"
#include "AppLogic/testing/Account/FakeAuthenticationAdapter.h"
#include "AppLogic/testing/Account/FakeFederatedAccountAuthPort.h"
#include "AppLogic/testing/Analytics/RecordingProductAnalytics.h"
#include "Runtime/testing/EventLoopDriving.h"

namespace quorla::app_composition {
namespace account_link_store_test {

using app_logic::AccountLinkState;
using app_logic::AuthenticationUser;
using app_logic::FederatedAccountLinkResult;
using app_logic::FederatedAuthProvider;
using app_logic::ProductEvent;
using runtime::runToCompletion;
using runtime::runUntilIdle;

// Both users have the uid "u1": a link keeps the account and changes its anonymity and its
// providers.
const AuthenticationUser kAnonymous{.uid = "u1", .isAnonymous = true, .providerIDs = {}};
const AuthenticationUser kLinked{.uid = "u1", .isAnonymous = false, .providerIDs = {"google.com"}};
const AccountLinkState kReady{AccountLinkState::Ready{{"u1"}}};
const ProductEvent kGoogleLinked{ProductEvent::AuthenticationStateChanged{
    .provider = app_logic::ProductAuthenticationProvider::google,
    .state = app_logic::ProductAuthenticationState::linked}};
const ProductEvent kUnavailable{
    ProductEvent::ProductError{.area = app_logic::ProductErrorArea::authentication,
                               .errorKind = app_logic::ProductErrorKind::unavailable}};

class AccountLinkStoreTest : public ::testing::Test {
protected:
    // Set before a test builds its store, because the store already knows the user before any
    // observation starts.
    AccountLinkStoreTest() { authentication_->user = kAnonymous; }

    // Reaches the store through the controller's callback and bypasses the port, so a test picks
    // the exact sequence of states.
    void report(const AccountLinkState& state) { controller_->onStateChange()(state); }

    std::shared_ptr<app_logic::testing::FakeFederatedAccountAuthPort> port_ =
        std::make_shared<app_logic::testing::FakeFederatedAccountAuthPort>();
    std::shared_ptr<app_logic::AccountLinkController> controller_ =
        app_logic::AccountLinkController::create(
            port_, [](app_logic::FederatedAccountSession) -> QCoro::Task<void> { co_return; },
            [](const AccountLinkState&) {}, [] {});
    std::shared_ptr<app_logic::testing::FakeAuthenticationAdapter> authentication_ =
        std::make_shared<app_logic::testing::FakeAuthenticationAdapter>();
    std::shared_ptr<app_logic::testing::RecordingProductAnalytics> analytics_ =
        std::make_shared<app_logic::testing::RecordingProductAnalytics>();
};

TEST_F(AccountLinkStoreTest, ALinkThatEndsReadyIsReportedOnceAndRefreshesTheUser) {
    AccountLinkStore store(controller_, authentication_, analytics_);
    EXPECT_TRUE(store.canLinkAnonymousAccount());
    QSignalSpy userChanges(&store, &AccountLinkStore::userChanged);
    port_->links.answer(FederatedAccountLinkResult{FederatedAccountLinkResult::Linked{{"u1"}}});
    // Assigned without announcing a change, and nothing is observing, so the store can learn of it
    // only by reading the adapter again once the link ends.
    authentication_->user = kLinked;

    runToCompletion(store.link(FederatedAuthProvider::google));
    ASSERT_EQ(store.state(), kReady);
    // The link has already used the pending provider, so this second ready adds neither an event
    // nor a user change.
    report(kReady);

    EXPECT_EQ(store.user(), kLinked);
    EXPECT_FALSE(store.canLinkAnonymousAccount());
    EXPECT_TRUE(store.hasLinkedAccount());
    EXPECT_EQ(userChanges.count(), 1);
    EXPECT_EQ(analytics_->events, std::vector{kGoogleLinked});
}

TEST_F(AccountLinkStoreTest, ReadyWithoutALinkReportsNothing) {
    AccountLinkStore store(controller_, authentication_, analytics_);

    // No linking state came first, so there is no provider to name in an event.
    report(kReady);

    EXPECT_TRUE(analytics_->events.empty());
}

TEST_F(AccountLinkStoreTest, AFailureIsReportedAndKeepsTheProviderUntilIdle) {
    AccountLinkStore store(controller_, authentication_, analytics_);
    report({AccountLinkState::Linking{FederatedAuthProvider::google}});
    report({AccountLinkState::Failed{}});
    EXPECT_EQ(analytics_->events, std::vector{kUnavailable});

    // A failure does not clear the provider, so ready after linking and failed still counts as a
    // Google link.
    report(kReady);
    EXPECT_EQ(analytics_->events, (std::vector{kUnavailable, kGoogleLinked}))
        << "the failed attempt's provider was still pending";

    report({AccountLinkState::Linking{FederatedAuthProvider::apple}});
    report({AccountLinkState::Idle{}});
    // Idle dropped the Apple provider, so this ready adds nothing and the count stays at two.
    report(kReady);
    EXPECT_EQ(analytics_->events.size(), 2u) << "idle forgets the provider";
}

TEST_F(AccountLinkStoreTest, WithoutAReporterTheStateStillFollowsTheController) {
    AccountLinkStore store(controller_, authentication_);
    QSignalSpy changes(&store, &AccountLinkStore::stateChanged);

    report({AccountLinkState::Failed{}});
    // An equal state notifies nobody: two failures give one change.
    report({AccountLinkState::Failed{}});

    EXPECT_EQ(store.state(), AccountLinkState{AccountLinkState::Failed{}});
    EXPECT_EQ(changes.count(), 1);
}

TEST_F(AccountLinkStoreTest, FollowsTheSignedInUserUntilCancelled) {
    AccountLinkStore store(controller_, authentication_, analytics_);
    QSignalSpy userChanges(&store, &AccountLinkStore::userChanged);
    runtime::CancellationSource source;
    auto observing = store.observeAuthentication(source.token());
    // The observation subscribes once the loop runs; a user change made before that would have no
    // subscriber.
    runUntilIdle();
    ASSERT_EQ(authentication_->authStateSubscriberCount(), 1u);

    authentication_->changeUser(kAnonymous);
    runUntilIdle();
    // The store took this user from the adapter when it was built, so an equal one is no change.
    EXPECT_EQ(userChanges.count(), 0) << "the same user";

    authentication_->changeUser(kLinked);
    runUntilIdle();
    EXPECT_TRUE(store.hasLinkedAccount());
    EXPECT_EQ(userChanges.count(), 1);

    // With nobody signed in both questions are answered no: the user is neither anonymous nor
    // linked.
    authentication_->changeUser(std::nullopt);
    runUntilIdle();
    EXPECT_FALSE(store.canLinkAnonymousAccount());
    EXPECT_FALSE(store.hasLinkedAccount());

    // A change that arrives as the observation is cancelled is not applied.
    authentication_->changeUser(kAnonymous);
    // The change and the cancellation are both made before the loop runs again, so the observation
    // finds them together.
    source.cancel();
    runToCompletion(std::move(observing));
    EXPECT_EQ(store.user(), std::nullopt);
    authentication_->changeUser(kAnonymous);
    runUntilIdle();
    EXPECT_EQ(store.user(), std::nullopt);
}

TEST_F(AccountLinkStoreTest, WithoutAnAdapterThereIsNoUserToFollow) {
    AccountLinkStore store(controller_);

    // Returns by itself although the default token is not cancelled; otherwise this call would
    // wait forever.
    runToCompletion(store.observeAuthentication({}));
    report(kReady);

    EXPECT_EQ(store.user(), std::nullopt);
    EXPECT_FALSE(store.canLinkAnonymousAccount());
    EXPECT_FALSE(store.hasLinkedAccount());
}

}  // namespace account_link_store_test
}  // namespace quorla::app_composition
