// The account-link screen's flows over a real account-link store and controller, whose federated
// port the test answers, with the window's navigator and notices.
#include "Quorla/RootView/RootAccountFlows.h"

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include <QObject>

#include <gtest/gtest.h>

#include "AppComposition/AccountLinkStore.h"
#include "AppLogic/Account/Link/AccountLinkController.h"
#include "AppLogic/Analytics/ProductEvent.h"
#include "AppLogic/Navigation/Route.h"
#include "AppLogic/testing/Account/FakeAuthenticationAdapter.h"
#include "AppLogic/testing/Account/FakeFederatedAccountAuthPort.h"
#include "AppLogic/testing/Analytics/RecordingProductAnalytics.h"
#include "Runtime/testing/EventLoopDriving.h"
#include "UI/Auth/AuthScreenModel.h"
#include "UI/Navigation/AppNavigator.h"
#include "UI/testing/NoticeFixture.h"

namespace quorla::app {
namespace root_account_flows_test {

using app_logic::AccountLinkState;
using app_logic::FederatedAccountLinkResult;
using app_logic::FederatedAuthProvider;
using runtime::runUntilIdle;

class RootAccountFlowsTest : public ::testing::Test {
protected:
    // Ends link and switch calls that a test left unanswered, and lets their coroutines unwind
    // while the port, the stores and the navigator still exist.
    ~RootAccountFlowsTest() override {
        const auto stop = std::make_exception_ptr(std::runtime_error("test over"));
        port->links.failWaiting(stop);
        port->switches.failWaiting(stop);
        runUntilIdle();
    }

    // A link store over the test's port, signed in anonymously as `uid`.
    [[nodiscard]] std::unique_ptr<app_composition::AccountLinkStore> makeLink(std::string uid) {
        // Each call makes its own authentication adapter but shares `port`, so the calls of two
        // link stores end up in the same record. The session callback completes at once and the
        // other two do nothing, which leaves the port as the only place where an attempt waits.
        auto authentication = std::make_shared<app_logic::testing::FakeAuthenticationAdapter>();
        authentication->user = app_logic::AuthenticationUser{
            .uid = std::move(uid), .isAnonymous = true, .providerIDs = {}};
        return std::make_unique<app_composition::AccountLinkStore>(
            app_logic::AccountLinkController::create(
                port, [](app_logic::FederatedAccountSession) -> QCoro::Task<void> { co_return; },
                [](const AccountLinkState&) {}, [] {}),
            std::move(authentication));
    }

    // The attempt "a1" for an account that already exists, awaiting the user's decision.
    void awaitSwitch(ui::AuthScreenModel& screen) {
        // The tap comes first and the loop runs, so the port call is already waiting when the
        // answer arrives. The helper expects exactly one recorded link call and so has to come
        // before any other attempt in a test. A failed ASSERT leaves only this helper, and the
        // test goes on.
        screen.google();
        runUntilIdle();
        ASSERT_EQ(port->links.calls().size(), 1U);
        EXPECT_EQ(std::get<0>(port->links.calls().front()), FederatedAuthProvider::google);
        port->links.answer(FederatedAccountLinkResult{FederatedAccountLinkResult::ExistingAccount{
            .attemptID = "a1", .provider = FederatedAuthProvider::google}});
        runUntilIdle();
        ASSERT_EQ(screen.presentation().switchAttemptID(), std::optional<std::string>("a1"));
    }

    // The reporter is read through a callback, so a test may set it or leave it null without
    // building the inputs differently. The navigator and the notices are plain pointers into the
    // fixture, which has to outlive the flows.
    [[nodiscard]] RootAccountFlows::Inputs inputs() {
        return {.navigator = &navigator,
                .notices = notices.get(),
                .analytics = [this] { return reporter; },
                .appleAvailable = true,
                .deletion = {}};
    }

    std::shared_ptr<app_logic::testing::FakeFederatedAccountAuthPort> port =
        std::make_shared<app_logic::testing::FakeFederatedAccountAuthPort>();
    ui::AppNavigator navigator{app_logic::TaskListRoute{}};
    ui::testing::NoticeFixture noticeFixture;
    std::unique_ptr<ui::NoticeStore> notices = noticeFixture.makeStore();
    std::shared_ptr<app_logic::testing::RecordingProductAnalytics> reporter;
    // makeLink hands `port` to the controller, so this member has to be declared after it.
    std::unique_ptr<app_composition::AccountLinkStore> link = makeLink("u1");
    // Given to makeAuthScreenModel as the owner. As the last member it is destroyed first, before
    // the stores and the navigator.
    QObject owner;
};

TEST_F(RootAccountFlowsTest, ContinuingReportsTheSkipOnlyWithAReporterAndAlwaysShowsTheBootstrap) {
    for (const bool withReporter : {true, false}) {
        SCOPED_TRACE(withReporter ? "with a reporter" : "without one");
        auto recording = std::make_shared<app_logic::testing::RecordingProductAnalytics>();
        // `recording` exists in both passes but reaches the flows only in the first, so the second
        // can still check that nothing was written to it.
        reporter = withReporter ? recording : nullptr;
        // Starts each pass from the same path; the first pass leaves a bootstrap route on top,
        // which would otherwise count in the second.
        navigator.setPath({app_logic::AuthRoute{}});
        RootAccountFlows flows(inputs());
        flows.setAccountLink(link.get());
        ui::AuthScreenModel* screen = flows.makeAuthScreenModel(&owner);

        screen->continueTapped();

        const std::vector<app_logic::ProductEvent> skipped{
            {app_logic::ProductEvent::OnboardingCompleted{
                .result = app_logic::ProductOnboardingResult::skipped}}};
        EXPECT_EQ(recording->events,
                  withReporter ? skipped : std::vector<app_logic::ProductEvent>{});
        // The bootstrap route is pushed on top of the auth route and does not replace it: {Auth}
        // becomes {Auth, Bootstrap}.
        EXPECT_EQ(
            navigator.state().path,
            (std::vector<app_logic::Route>{app_logic::AuthRoute{}, app_logic::BootstrapRoute{}}));
    }
}

TEST_F(RootAccountFlowsTest, TheScreenShowsTheLinkStoreAndFollowsItsReplacement) {
    RootAccountFlows flows(inputs());
    flows.setAccountLink(link.get());
    ui::AuthScreenModel* screen = flows.makeAuthScreenModel(&owner);

    EXPECT_TRUE(screen->presentation().canLinkAnonymousAccount);
    EXPECT_FALSE(screen->presentation().hasLinkedAccount);
    EXPECT_TRUE(screen->appleAvailable());
    EXPECT_TRUE(screen->isLinkFlow());
    // This attempt is left unanswered on purpose, so the old store is still in Linking when the
    // new one takes its place.
    screen->apple();
    runUntilIdle();
    ASSERT_EQ(port->links.calls().size(), 1U);
    EXPECT_EQ(std::get<0>(port->links.calls().front()), FederatedAuthProvider::apple);
    EXPECT_TRUE(
        std::holds_alternative<AccountLinkState::Linking>(screen->presentation().state.value));

    // After a sign-out the root hands over a new store: the screen shows that one's state.
    const auto replaced = makeLink("u2");
    flows.setAccountLink(replaced.get());
    // Checked without running the loop, so the screen has to take over the new store's state
    // within setAccountLink itself.
    EXPECT_TRUE(std::holds_alternative<AccountLinkState::Idle>(screen->presentation().state.value));
    // The old store goes while its attempt still waits at the port; neither that nor the loop
    // turns after it may change what the screen shows.
    link.reset();
    runUntilIdle();
    EXPECT_TRUE(std::holds_alternative<AccountLinkState::Idle>(screen->presentation().state.value));
}

// Cancelling acts before the loop turns again: no task stands between the tap and the store.
TEST_F(RootAccountFlowsTest, ASwitchIsCancelledAtOnceOrConfirmedThroughThePort) {
    RootAccountFlows flows(inputs());
    flows.setAccountLink(link.get());
    ui::AuthScreenModel* screen = flows.makeAuthScreenModel(&owner);
    awaitSwitch(*screen);

    screen->cancelSwitch();

    EXPECT_TRUE(std::holds_alternative<AccountLinkState::Idle>(link->state().value));
    EXPECT_EQ(port->discards, std::vector<std::string>{"a1"});
    EXPECT_TRUE(port->switches.calls().empty());

    // Here the answer is queued before the tap, the reverse of awaitSwitch, and the new ID "a2"
    // tells this attempt from the discarded "a1".
    port->links.answer(FederatedAccountLinkResult{FederatedAccountLinkResult::ExistingAccount{
        .attemptID = "a2", .provider = FederatedAuthProvider::google}});
    screen->google();
    runUntilIdle();
    ASSERT_EQ(screen->presentation().switchAttemptID(), std::optional<std::string>("a2"));

    screen->confirmSwitch();
    // Unlike the cancellation, the confirmation reaches the port through a task, so the loop runs
    // before the call is looked for.
    runUntilIdle();

    ASSERT_EQ(port->switches.calls().size(), 1U);
    EXPECT_EQ(std::get<0>(port->switches.calls().front()), "a2");
    // The switch call has no answer, which holds the state at SwitchingAccount; the fixture's
    // destructor ends it.
    EXPECT_TRUE(std::holds_alternative<AccountLinkState::SwitchingAccount>(
        screen->presentation().state.value));
}

// A screen left open without flows, or flows without a store, start nothing.
TEST_F(RootAccountFlowsTest, WithoutALinkStoreNothingStartsAndContinuingStillNavigates) {
    auto flows = std::make_unique<RootAccountFlows>(inputs());
    ui::AuthScreenModel* screen = flows->makeAuthScreenModel(&owner);
    EXPECT_FALSE(screen->isLinkFlow());

    screen->google();
    screen->confirmSwitch();
    screen->cancelSwitch();
    runUntilIdle();
    EXPECT_TRUE(port->links.calls().empty());

    // The screen belongs to `owner` and outlives the flows that made it, so a tap can still arrive
    // after they are gone. Nothing here sets a path, so an empty one shows that the tap added no
    // route.
    flows.reset();
    screen->continueTapped();
    EXPECT_TRUE(navigator.state().path.empty()) << "the flows are gone";
}

}  // namespace root_account_flows_test
}  // namespace quorla::app
