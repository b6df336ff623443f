/*
 * Checks the pure transition function of account linking, which takes a machine and an event and
 * returns the next machine, the commands to run and the result of the action. A table covers user
 * actions, outcomes of links and switches and changes of the app's phase, each compared as a whole
 * with the expected transition. Generations tie an outcome to the action that asked for it, so
 * late outcomes can be told apart. The remaining tests cover status names, the discard flag and
 * the conversion of reasons.
 */
#include "AppLogic/Account/Link/AccountLinkLogic.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace quorla::app_logic {
namespace account_link_logic_test {

using State = AccountLinkState;
using Event = AccountLinkEvent;
using Command = AccountLinkCommand;
using Result = AccountLinkActionResult;
using LinkResult = FederatedAccountLinkResult;
using SwitchResult = ExistingAccountSwitchResult;
using Provider = FederatedAuthProvider;
using Reason = AccountLinkFailureReason;
using AccountLinkLogic::transition;

// The generation the machine is in by default. An event with kG, 5, is current, one with kG - 1,
// 4, is old, and a new action or a cancellation moves on to kG + 1, 6.
constexpr std::int64_t kG = 5;
const FederatedAccountSession kSession{"existing"};
const State kIdle{State::Idle{}};
const State kLinking{State::Linking{Provider::google}};
const State kAwaiting{
    State::AwaitingAccountSwitchConfirmation{.attemptID = "a1", .provider = Provider::google}};
const State kSwitching{State::SwitchingAccount{Provider::google}};
const State kReady{State::Ready{kSession}};
const State kFailed{State::Failed{Reason::network}};

AccountLinkMachine at(State state, bool active = true, std::int64_t generation = kG) {
    return {.state = std::move(state), .active = active, .generation = generation};
}

// An event that doesn't apply leaves the machine as it is, generation included, and issues no
// command.
AccountLinkTransition unchanged(const AccountLinkMachine& machine) {
    return {.machine = machine, .commands = {}, .actionResult = Result::ignored};
}

// The result defaults to ignored because only an accepted link or confirmation reports started.
// Outcomes, cancellations and phase changes report ignored even when they change the machine.
AccountLinkTransition to(AccountLinkMachine machine, std::vector<Command> commands = {},
                         Result result = Result::ignored) {
    return {.machine = std::move(machine), .commands = std::move(commands), .actionResult = result};
}

Command discard(std::string attemptID) {
    return {Command::DiscardAttempt{std::move(attemptID)}};
}

TEST(AccountLinkLogicTest, TransitionTable) {
    struct Case {
        const char* name;
        AccountLinkMachine machine;
        Event event;
        AccountLinkTransition expected;
    };
    // A link is accepted from idle or after a failure, and only while active. It raises the
    // generation from 5 to 6, and the command carries the 6 so that its outcome can be matched
    // later.
    const Event linkApple{Event::Link{Provider::apple}};
    // A link outcome is applied only if its generation is current and the app is active. Otherwise
    // it is dropped, except that an existing account still yields a command to discard its
    // attempt, since nobody will confirm it.
    const auto completed = [](std::int64_t generation, LinkResult result) {
        return Event{Event::LinkCompleted{.generation = generation, .result = std::move(result)}};
    };
    // The attempt ID comes with the event because the SwitchingAccount state doesn't hold one. A
    // failed or cancelled switch uses it to discard "a1", and an old outcome does nothing at all.
    const auto switchDone = [](std::int64_t generation, SwitchResult result) {
        return Event{Event::SwitchCompleted{
            .generation = generation, .attemptID = "a1", .result = std::move(result)}};
    };
    // Uses "a2" and apple, unlike the "a1" and google of the prepared states, so a match proves
    // that the values were taken from the outcome.
    const LinkResult existing{
        LinkResult::ExistingAccount{.attemptID = "a2", .provider = Provider::apple}};
    // Going to the background drops a link, a failure or a waiting switch to idle and raises the
    // generation, so a link outcome that arrives later counts as old. A running switch, a ready
    // account and idle keep their state and generation and lose just the active flag.
    const Event background{Event::LifecyclePhaseChanged{AppLifecyclePhase::background}};
    // A successful switch doesn't lead to Ready directly: it asks for a hand-off under the same
    // generation, and only the finished hand-off makes the account ready. Both steps work in the
    // background, unlike link outcomes. Confirming needs a waiting switch and an active app, and
    // raises the generation to 6. Cancelling works while linking, while awaiting and after a
    // failure, even in the background, but not during a switch or once ready.
    const std::vector<Case> cases{
        {"link from idle", at(kIdle), linkApple,
         to(at({State::Linking{Provider::apple}}, true, kG + 1),
            {{Command::Link{.provider = Provider::apple, .generation = kG + 1}}}, Result::started)},
        {"link from a failure", at(kFailed), linkApple,
         to(at({State::Linking{Provider::apple}}, true, kG + 1),
            {{Command::Link{.provider = Provider::apple, .generation = kG + 1}}}, Result::started)},
        {"link while linking", at(kLinking), linkApple, unchanged(at(kLinking))},
        {"link while awaiting", at(kAwaiting), linkApple, unchanged(at(kAwaiting))},
        {"link while switching", at(kSwitching), linkApple, unchanged(at(kSwitching))},
        {"link when ready", at(kReady), linkApple, unchanged(at(kReady))},
        {"link in the background", at(kIdle, false), linkApple, unchanged(at(kIdle, false))},
        {"linked", at(kLinking), completed(kG, {LinkResult::Linked{kSession}}), to(at(kReady))},
        {"existing account", at(kLinking), completed(kG, existing),
         to(at({State::AwaitingAccountSwitchConfirmation{.attemptID = "a2",
                                                         .provider = Provider::apple}}))},
        {"link failed", at(kLinking),
         completed(kG, {LinkResult::Failed{FederatedAccountLinkFailureReason::configuration}}),
         to(at({State::Failed{Reason::configuration}}))},
        {"link cancelled", at(kLinking), completed(kG, {LinkResult::Cancelled{}}), to(at(kIdle))},
        {"old existing account", at(kIdle), completed(kG - 1, existing),
         to(at(kIdle), {discard("a2")})},
        {"existing account in the background", at(kLinking, false), completed(kG, existing),
         to(at(kLinking, false), {discard("a2")})},
        {"old link outcome", at(kIdle), completed(kG - 1, {LinkResult::Linked{kSession}}),
         unchanged(at(kIdle))},
        {"link threw",
         at(kLinking),
         {Event::LinkFailed{kG}},
         to(at({State::Failed{Reason::authenticationUnavailable}}))},
        {"old link threw", at(kIdle), {Event::LinkFailed{kG - 1}}, unchanged(at(kIdle))},
        {"link threw in the background",
         at(kLinking, false),
         {Event::LinkFailed{kG}},
         unchanged(at(kLinking, false))},
        {"switched, in the background too", at(kSwitching, false),
         switchDone(kG, {SwitchResult::Switched{kSession}}),
         to(at(kSwitching, false),
            {{Command::HandoffAccount{.session = kSession, .generation = kG}}})},
        {"switch failed", at(kSwitching),
         switchDone(kG, {SwitchResult::Failed{FederatedAccountLinkFailureReason::network}}),
         to(at({State::Failed{Reason::network}}), {discard("a1")})},
        {"switch cancelled", at(kSwitching), switchDone(kG, {SwitchResult::Cancelled{}}),
         to(at(kIdle), {discard("a1")})},
        {"old switch outcome", at(kSwitching), switchDone(kG - 1, {SwitchResult::Cancelled{}}),
         unchanged(at(kSwitching))},
        {"switch threw",
         at(kSwitching, false),
         {Event::SwitchFailed{.generation = kG, .attemptID = "a1"}},
         to(at({State::Failed{Reason::authenticationUnavailable}}, false), {discard("a1")})},
        {"old switch threw",
         at(kSwitching),
         {Event::SwitchFailed{.generation = kG - 1, .attemptID = "a1"}},
         unchanged(at(kSwitching))},
        {"handed off, in the background too",
         at(kSwitching, false),
         {Event::AccountSwitchHandedOff{.generation = kG, .session = kSession}},
         to(at(kReady, false))},
        {"old hand-off",
         at(kSwitching),
         {Event::AccountSwitchHandedOff{.generation = kG - 1, .session = kSession}},
         unchanged(at(kSwitching))},
        {"active again", at(kAwaiting, false), {Event::AppActive{true}}, to(at(kAwaiting))},
        {"active while active", at(kLinking), {Event::AppActive{true}}, unchanged(at(kLinking))},
        {"leaving while linking",
         at(kLinking),
         {Event::AppActive{false}},
         to(at(kIdle, false, kG + 1))},
        {"leaving after a failure", at(kFailed), background, to(at(kIdle, false, kG + 1))},
        {"leaving while awaiting", at(kAwaiting), background,
         to(at(kIdle, false, kG + 1), {discard("a1")})},
        {"leaving while switching", at(kSwitching), background, to(at(kSwitching, false))},
        {"leaving when ready", at(kReady), background, to(at(kReady, false))},
        {"leaving when idle", at(kIdle), {Event::AppActive{false}}, to(at(kIdle, false))},
        {"inactive phase",
         at(kLinking),
         {Event::LifecyclePhaseChanged{AppLifecyclePhase::inactive}},
         unchanged(at(kLinking))},
        {"active phase",
         at(kIdle, false),
         {Event::LifecyclePhaseChanged{AppLifecyclePhase::active}},
         to(at(kIdle))},
        {"confirm",
         at(kAwaiting),
         {Event::ConfirmAccountSwitch{}},
         to(at(kSwitching, true, kG + 1),
            {{Command::SwitchAccount{.attemptID = "a1", .generation = kG + 1}}}, Result::started)},
        {"confirm in the background",
         at(kAwaiting, false),
         {Event::ConfirmAccountSwitch{}},
         unchanged(at(kAwaiting, false))},
        {"confirm when idle", at(kIdle), {Event::ConfirmAccountSwitch{}}, unchanged(at(kIdle))},
        {"cancel while linking", at(kLinking), {Event::Cancel{}}, to(at(kIdle, true, kG + 1))},
        {"cancel after a failure",
         at(kFailed, false),
         {Event::Cancel{}},
         to(at(kIdle, false, kG + 1))},
        {"cancel while awaiting",
         at(kAwaiting),
         {Event::Cancel{}},
         to(at(kIdle, true, kG + 1), {discard("a1")})},
        {"cancel while switching", at(kSwitching), {Event::Cancel{}}, unchanged(at(kSwitching))},
        {"cancel when ready", at(kReady), {Event::Cancel{}}, unchanged(at(kReady))},
        {"cancel when idle", at(kIdle), {Event::Cancel{}}, unchanged(at(kIdle))},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.name);
        // Compares machine, commands and result together, so an unexpected extra command fails a
        // case just as a wrong state does.
        EXPECT_EQ(transition(each.machine, each.event), each.expected);
    }
}

TEST(AccountLinkLogicTest, StatesNameTheirStatusAndOnlyAWaitingSwitchDiscardsData) {
    // One state of each kind; the names are part of the contract, since the controller's journal
    // is built from them too.
    const std::vector<std::pair<State, std::string_view>> states{
        {kIdle, "IDLE"},
        {kLinking, "LINKING"},
        {kAwaiting, "AWAITING_ACCOUNT_SWITCH_CONFIRMATION"},
        {kSwitching, "SWITCHING_ACCOUNT"},
        {kReady, "READY"},
        {kFailed, "FAILED"},
    };
    for (const auto& [state, status] : states) {
        SCOPED_TRACE(status);
        EXPECT_EQ(state.status(), status);
        // The flag is true for the waiting switch alone and turns false again as soon as the
        // switch is running.
        EXPECT_EQ(state.discardAnonymousData(), state == kAwaiting);
    }
}

TEST(AccountLinkLogicTest, ReasonsConvertByName) {
    // Goes through the enum's own list of cases, so a reason added there is checked without a
    // change here. Comparing raw values requires both enums to spell a shared reason alike.
    for (const auto reason : domain::allCases<FederatedAccountLinkFailureReason>()) {
        EXPECT_EQ(domain::toRawValue(accountLinkFailureReason(reason)), domain::toRawValue(reason));
    }
    EXPECT_EQ(domain::fromRawValue<Result>("STARTED"), Result::started);
    // Raw values are case-sensitive, and an unknown spelling gives no value instead of a default.
    EXPECT_EQ(domain::fromRawValue<Result>("started"), std::nullopt);
}

}  // namespace account_link_logic_test
}  // namespace quorla::app_logic
