/*
 * Runs AccountLinkController against fake ports to check what it does around the pure link logic:
 * calling the auth port, reporting states, handing an account over and following the app
 * lifecycle. Most tests start an action, let the event loop run until the action waits on a fake,
 * then interfere or answer and finish the pending task. Fixture collects the reported states in
 * one list and the order of states, callbacks and port calls in a journal shared with the port.
 */
#include "AppLogic/Account/Link/AccountLinkController.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "AppLogic/testing/Account/FakeFederatedAccountAuthPort.h"
#include "AppLogic/testing/AccountData/FakeAppLifecycleSource.h"
#include "Runtime/testing/EventLoopDriving.h"

namespace quorla::app_logic {
namespace account_link_controller_test {

using State = AccountLinkState;
using Result = AccountLinkActionResult;
using LinkResult = FederatedAccountLinkResult;
using SwitchResult = ExistingAccountSwitchResult;
using Provider = FederatedAuthProvider;
using runtime::runToCompletion;
using runtime::runUntilIdle;

const FederatedAccountSession kSession{"existing"};
// Answers with attempt "a1", the ID that later has to show up in the switch call or among the
// discards.
const LinkResult kExisting{
    LinkResult::ExistingAccount{.attemptID = "a1", .provider = Provider::google}};
const State kIdle{State::Idle{}};
const State kAwaiting{
    State::AwaitingAccountSwitchConfirmation{.attemptID = "a1", .provider = Provider::google}};

// The controller is declared last because its constructor arguments use port, and its callbacks
// use the journal, handoffs and states; members are initialised in declaration order. The
// callbacks capture this, so the fixture can't be moved and has to outlive the controller.
struct Fixture {
    Fixture()
        : controller(AccountLinkController::create(
              port,
              [this](FederatedAccountSession session) {
                  // Written before the fake call is awaited, so the entry marks the start of the
                  // hand-off and not its end.
                  journal->push_back("handoff");
                  return handoffs.call(std::move(session));
              },
              [this](const State& state) {
                  // States are kept whole for value checks, while the journal gets just the status
                  // name for checks of order.
                  states.push_back(state);
                  journal->push_back(std::string("state ") + std::string(state.status()));
              },
              [this] { journal->push_back("switchStarted"); })) {}

    // Links and answers that the identity already has an account, so a switch waits.
    void awaitConfirmation() {
        port->links.answer(kExisting);
        ASSERT_EQ(runToCompletion(controller->link(Provider::google)), Result::started);
        ASSERT_EQ(controller->state(), kAwaiting);
        // Drops the linking and awaiting entries, so tests that use this helper compare only what
        // happens after the wait begins.
        states.clear();
        journal->clear();
    }

    std::shared_ptr<testing::CallJournal> journal = std::make_shared<testing::CallJournal>();
    std::shared_ptr<testing::FakeFederatedAccountAuthPort> port =
        std::make_shared<testing::FakeFederatedAccountAuthPort>(journal);
    testing::FakeAsyncCall<void, FederatedAccountSession> handoffs{"handoff"};
    std::vector<State> states;
    std::shared_ptr<AccountLinkController> controller;
};

TEST(AccountLinkControllerTest, ALinkEndsAfterItsOutcomeIsApplied) {
    struct Case {
        const char* name;
        LinkResult answer;
        State final;
    };
    // A cancelled sheet goes back to idle and is not a failure, while a failure reason from the
    // port is carried over into the controller's own reason.
    const std::vector<Case> cases{
        {"linked", {LinkResult::Linked{{"anon"}}}, {State::Ready{{"anon"}}}},
        {"sheet cancelled", {LinkResult::Cancelled{}}, kIdle},
        {"failed",
         {LinkResult::Failed{FederatedAccountLinkFailureReason::configuration}},
         {State::Failed{AccountLinkFailureReason::configuration}}},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.name);
        Fixture fixture;
        fixture.port->links.answer(each.answer);

        // Started says that the link was accepted, not that it worked, so it is expected for the
        // failed case too.
        EXPECT_EQ(runToCompletion(fixture.controller->link(Provider::apple)), Result::started);

        // The initial idle state is not reported; the list begins with Linking.
        EXPECT_EQ(fixture.states,
                  (std::vector<State>{{State::Linking{Provider::apple}}, each.final}));
        EXPECT_EQ(fixture.port->links.calls(),
                  (std::vector<std::tuple<Provider>>{{Provider::apple}}));
    }
}

TEST(AccountLinkControllerTest, APortThatThrowsEndsInAFailure) {
    Fixture fixture;
    // An exception carries no link reason, so it ends as authenticationUnavailable instead of
    // escaping through the task.
    fixture.port->links.fail(std::runtime_error("x"));

    EXPECT_EQ(runToCompletion(fixture.controller->link(Provider::apple)), Result::started);

    EXPECT_EQ(fixture.controller->state(),
              State{State::Failed{AccountLinkFailureReason::authenticationUnavailable}});
}

TEST(AccountLinkControllerTest, ASecondLinkWhileOneRunsIsIgnoredAndCallsNothing) {
    Fixture fixture;
    auto first = fixture.controller->link(Provider::apple);
    // Lets the first link reach the port and wait there, since no answer is queued yet. Without
    // this the second link might not meet a running one.
    runUntilIdle();

    EXPECT_EQ(runToCompletion(fixture.controller->link(Provider::google)), Result::ignored);
    fixture.port->links.answer(LinkResult{LinkResult::Linked{{"anon"}}});

    EXPECT_EQ(runToCompletion(std::move(first)), Result::started);
    EXPECT_EQ(fixture.port->links.count(), 1u);
    EXPECT_EQ(fixture.controller->state(), State{State::Ready{{"anon"}}});
}

TEST(AccountLinkControllerTest, TheOutcomeOfACancelledLinkIsDropped) {
    // Covers one outcome with an open attempt and one without, because they need different
    // clean-up.
    for (const auto& answer : {LinkResult{LinkResult::Linked{{"anon"}}}, kExisting}) {
        SCOPED_TRACE(answer.status());
        Fixture fixture;
        auto pending = fixture.controller->link(Provider::google);
        runUntilIdle();

        // Cancelling moves the state to idle at once, although the port call is still waiting and
        // gets its answer only afterwards.
        fixture.controller->cancel();
        fixture.port->links.answer(answer);

        EXPECT_EQ(runToCompletion(std::move(pending)), Result::started);
        EXPECT_EQ(fixture.states, (std::vector<State>{{State::Linking{Provider::google}}, kIdle}));
        // A late ExistingAccount still holds attempt "a1", which has to be discarded at the port
        // even though the state ignores the outcome. A late Linked has nothing to discard.
        const bool existing = std::holds_alternative<LinkResult::ExistingAccount>(answer.value);
        EXPECT_EQ(fixture.port->discards,
                  existing ? std::vector<std::string>{"a1"} : std::vector<std::string>{});
    }
}

TEST(AccountLinkControllerTest, AConfirmedSwitchHandsTheAccountOverBeforeItIsReady) {
    Fixture fixture;
    fixture.awaitConfirmation();
    fixture.port->switches.answer(SwitchResult{SwitchResult::Switched{kSession}});

    auto confirmed = fixture.controller->confirmAccountSwitch();
    runUntilIdle();

    // The port has already switched, but the state stays SwitchingAccount until the hand-off is
    // answered, so nobody sees Ready before the account is handed over.
    EXPECT_EQ(fixture.controller->state(), State{State::SwitchingAccount{Provider::google}});
    EXPECT_EQ(fixture.handoffs.waiting(), 1u);
    fixture.handoffs.answer();
    EXPECT_EQ(runToCompletion(std::move(confirmed)), Result::started);
    // The new state is reported before switchStarted, and both come before the port is called.
    // Ready comes last, after the hand-off.
    EXPECT_EQ(*fixture.journal, (testing::CallJournal{"state SWITCHING_ACCOUNT", "switchStarted",
                                                      "switch", "handoff", "state READY"}));
    EXPECT_EQ(fixture.port->switches.calls(), (std::vector<std::tuple<std::string>>{{"a1"}}));
    EXPECT_EQ(std::get<0>(fixture.handoffs.calls().at(0)), kSession);
    EXPECT_EQ(fixture.controller->state(), State{State::Ready{kSession}});
}

TEST(AccountLinkControllerTest, AFailedSwitchDiscardsTheAttempt) {
    Fixture fixture;
    fixture.awaitConfirmation();
    fixture.port->switches.fail(std::runtime_error("x"));

    EXPECT_EQ(runToCompletion(fixture.controller->confirmAccountSwitch()), Result::started);

    EXPECT_EQ(fixture.controller->state(),
              State{State::Failed{AccountLinkFailureReason::authenticationUnavailable}});
    // A switch that throws leaves its attempt open, so the controller has to discard it besides
    // reporting the failure.
    EXPECT_EQ(fixture.port->discards, std::vector<std::string>{"a1"});
}

TEST(AccountLinkControllerTest, LeavingTheForegroundAbandonsAWaitingSwitch) {
    Fixture fixture;
    fixture.awaitConfirmation();

    // The event loop isn't run before the checks, so the new state and the discard must both
    // happen inside this call.
    fixture.controller->setAppActive(false);

    EXPECT_EQ(fixture.states, std::vector<State>{kIdle});
    EXPECT_EQ(fixture.port->discards, std::vector<std::string>{"a1"});
    // With the attempt gone, a late confirmation finds nothing to confirm and must not reach the
    // port.
    EXPECT_EQ(runToCompletion(fixture.controller->confirmAccountSwitch()), Result::ignored);
    EXPECT_EQ(fixture.port->switches.count(), 0u);
}

TEST(AccountLinkControllerTest, ARunningSwitchCompletesInTheBackgroundAndCannotBeCancelled) {
    Fixture fixture;
    fixture.awaitConfirmation();
    auto confirmed = fixture.controller->confirmAccountSwitch();
    runUntilIdle();
    fixture.states.clear();

    // Leaving the foreground merely clears the active flag during a switch, and cancel is ignored.
    // Neither may add a state, so Ready is the only entry expected below.
    fixture.controller->setAppActive(false);
    fixture.controller->cancel();
    fixture.port->switches.answer(SwitchResult{SwitchResult::Switched{kSession}});
    fixture.handoffs.answer();

    EXPECT_EQ(runToCompletion(std::move(confirmed)), Result::started);
    EXPECT_EQ(fixture.states, std::vector<State>{{State::Ready{kSession}}});
    EXPECT_FALSE(fixture.controller->machine().active);
}

TEST(AccountLinkControllerTest, FollowsTheLifecycleAndCountsInactiveAsActive) {
    Fixture fixture;
    auto source = std::make_shared<testing::FakeAppLifecycleSource>(AppLifecyclePhase::inactive);
    // Starts from a false flag so that the first check proves that observing applies the source's
    // current phase, inactive, straight away.
    fixture.controller->setAppActive(false);

    fixture.controller->observeLifecycle(source);
    EXPECT_TRUE(fixture.controller->machine().active);
    source->setPhase(AppLifecyclePhase::active);
    source->setPhase(AppLifecyclePhase::inactive);
    runUntilIdle();
    EXPECT_TRUE(fixture.controller->machine().active);
    source->setPhase(AppLifecyclePhase::background);
    runUntilIdle();

    EXPECT_FALSE(fixture.controller->machine().active);
    // Changes of the active flag while idle are not reported as states.
    EXPECT_TRUE(fixture.states.empty());
}

TEST(AccountLinkControllerTest, ObservingAgainReplacesTheObservation) {
    Fixture fixture;
    auto first = std::make_shared<testing::FakeAppLifecycleSource>();
    auto second = std::make_shared<testing::FakeAppLifecycleSource>();
    fixture.controller->observeLifecycle(first);
    runUntilIdle();

    fixture.controller->observeLifecycle(second);
    runUntilIdle();
    // The first source is no longer observed, so its move to the background must leave the
    // controller active.
    first->setPhase(AppLifecyclePhase::background);
    runUntilIdle();

    EXPECT_EQ(first->streamCount(), 0u);
    EXPECT_EQ(second->streamCount(), 1u);
    EXPECT_TRUE(fixture.controller->machine().active);
}

TEST(AccountLinkControllerTest, TheObservationDoesNotKeepTheControllerAlive) {
    Fixture fixture;
    auto source = std::make_shared<testing::FakeAppLifecycleSource>();
    fixture.controller->observeLifecycle(source);
    runUntilIdle();
    const std::weak_ptr<AccountLinkController> weak = fixture.controller;

    // Drops the fixture's reference; if the observation held a strong one, the controller would
    // never expire and the stream would stay open.
    fixture.controller.reset();
    runUntilIdle();

    EXPECT_TRUE(weak.expired());
    EXPECT_EQ(source->streamCount(), 0u);
}

TEST(AccountLinkControllerTest, ARunningLinkKeepsTheControllerAlive) {
    Fixture fixture;
    auto pending = fixture.controller->link(Provider::apple);
    runUntilIdle();
    const std::weak_ptr<AccountLinkController> weak = fixture.controller;

    fixture.controller.reset();
    // The waiting link holds the controller by itself, so the outcome can still be applied and
    // reported after the owner has let go.
    EXPECT_FALSE(weak.expired());
    fixture.port->links.answer(LinkResult{LinkResult::Linked{{"anon"}}});

    EXPECT_EQ(runToCompletion(std::move(pending)), Result::started);
    EXPECT_EQ(fixture.states.back(), State{State::Ready{{"anon"}}});
    // Once the link has finished, that last reference is gone as well.
    EXPECT_TRUE(weak.expired());
}

}  // namespace account_link_controller_test
}  // namespace quorla::app_logic
