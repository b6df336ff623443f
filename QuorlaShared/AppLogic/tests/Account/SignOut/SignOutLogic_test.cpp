/*
 * Checks the pure sign-out state machine: transition takes a machine and an event and returns the
 * next machine, the commands to run and, when an attempt ends or an event is ignored, a result. No
 * ports or event loop are involved, so each row of the table is one independent call. The small
 * builders spell out the shapes an expected transition takes, and comparing whole transitions also
 * catches a stray command or a changed flag.
 */
#include "AppLogic/Account/SignOut/SignOutLogic.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

namespace quorla::app_logic {
namespace sign_out_logic_test {

using State = SignOutState;
using Event = SignOutEvent;
using Command = SignOutCommand;
using Result = SignOutControllerResult;
using Reason = SignOutFailureReason;
using SignOutLogic::transition;

const State kSigningOut{State::SigningOut{}};
const State kIdle{State::Idle{}};

// Both flags default to false, which describes a machine on which no purge was tried yet.
SignOutMachine machine(State state, bool purgeFailed = false, bool purgeAttempted = false) {
    return {.state = std::move(state),
            .localPurgeFailed = purgeFailed,
            .localPurgeAttempted = purgeAttempted};
}

// The attempt goes on: exactly one command to run next, and no result yet.
SignOutTransition running(SignOutMachine next, Command command) {
    return {.machine = std::move(next), .commands = {command}, .result = std::nullopt};
}

// Nothing further to run, and the result is what the caller of signOut receives. Ignored events
// use this shape too, with the machine unchanged.
SignOutTransition ending(SignOutMachine next, Result result) {
    return {.machine = std::move(next), .commands = {}, .result = result};
}

// Neither a command nor a result, as for a reset, which answers nobody.
SignOutTransition quiet(SignOutMachine next) {
    return {.machine = std::move(next), .commands = {}, .result = std::nullopt};
}

State failed(Reason reason) {
    return {State::Failed{reason}};
}

// The normal path is prepareLocalPurge, unregisterDevice, purgeLocal, signOut, with each step's
// outcome event yielding the next command. Failure of either of the first two ends the attempt,
// while a failed purge only sets its flag and goes on.
TEST(SignOutLogicTest, TransitionTable) {
    struct Case {
        const char* name;
        SignOutMachine machine;
        Event event;
        SignOutTransition expected;
    };
    const Event signOut{Event::SignOut{}};
    // A new attempt picks its first command from the flags: no purge attempted gives
    // prepareLocalPurge, attempted and failed gives purgeLocal, attempted and not failed gives
    // signOut. The failure flag also decides the end: a successful sign-out with it set becomes
    // Failed with localPurgeFailed, whereas a failed sign-out reports signOutFailed whatever the
    // flag says. Step outcomes that arrive outside SigningOut are ignored, so a late one cannot
    // revive a finished attempt.
    const std::vector<Case> cases{
        {"sign out while signing out", machine(kSigningOut, true, true), signOut,
         ending(machine(kSigningOut, true, true), Result::ignored)},
        {"sign out afresh", machine(failed(Reason::pushUnregistrationFailed)), signOut,
         running(machine(kSigningOut), Command::prepareLocalPurge)},
        {"sign out after a failed purge", machine(failed(Reason::localPurgeFailed), true, true),
         signOut, running(machine(kSigningOut, true, true), Command::purgeLocal)},
        {"sign out after a purge", machine(State{State::Succeeded{}}, false, true), signOut,
         running(machine(kSigningOut, false, true), Command::signOut)},
        {"reset while signing out",
         machine(kSigningOut, true, true),
         {Event::Reset{}},
         quiet(machine(kSigningOut, true, true))},
        {"reset keeps the purge's failure",
         machine(failed(Reason::signOutFailed), true, true),
         {Event::Reset{}},
         quiet(machine(kIdle, true, true))},
        {"reset without a purge drops a stray failure flag",
         machine(kIdle, true, false),
         {Event::Reset{}},
         quiet(machine(kIdle, false, false))},
        {"prepared",
         machine(kSigningOut),
         {Event::LocalPurgePrepared{true}},
         running(machine(kSigningOut), Command::unregisterDevice)},
        {"preparation failed",
         machine(kSigningOut),
         {Event::LocalPurgePrepared{false}},
         ending(machine(failed(Reason::localPurgeFailed)), Result::failed)},
        {"unregistered",
         machine(kSigningOut),
         {Event::PushRegistrationRemoved{.succeeded = true, .noticeHandled = true}},
         running(machine(kSigningOut), Command::purgeLocal)},
        {"unregistration failed with a notice",
         machine(kSigningOut),
         {Event::PushRegistrationRemoved{.succeeded = false, .noticeHandled = true}},
         ending(machine(State{State::FailedWithNotice{Reason::pushUnregistrationFailed}}),
                Result::failed)},
        {"unregistration failed",
         machine(kSigningOut),
         {Event::PushRegistrationRemoved{.succeeded = false, .noticeHandled = false}},
         ending(machine(failed(Reason::pushUnregistrationFailed)), Result::failed)},
        {"purged",
         machine(kSigningOut, true, true),
         {Event::LocalPurgeCompleted{true}},
         running(machine(kSigningOut, false, true), Command::signOut)},
        {"purge failed",
         machine(kSigningOut),
         {Event::LocalPurgeCompleted{false}},
         running(machine(kSigningOut, true, true), Command::signOut)},
        {"signed out",
         machine(kSigningOut, false, true),
         {Event::SignOutCompleted{true}},
         ending(machine(State{State::Succeeded{}}, false, true), Result::succeeded)},
        {"signed out after a failed purge",
         machine(kSigningOut, true, true),
         {Event::SignOutCompleted{true}},
         ending(machine(failed(Reason::localPurgeFailed), true, true), Result::failed)},
        {"sign-out failed",
         machine(kSigningOut, true, true),
         {Event::SignOutCompleted{false}},
         ending(machine(failed(Reason::signOutFailed), true, true), Result::failed)},
        {"a step outcome while idle",
         machine(kIdle),
         {Event::LocalPurgeCompleted{true}},
         ending(machine(kIdle), Result::ignored)},
        {"a step outcome after a failure",
         machine(failed(Reason::signOutFailed), false, true),
         {Event::SignOutCompleted{true}},
         ending(machine(failed(Reason::signOutFailed), false, true), Result::ignored)},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.name);
        EXPECT_EQ(transition(each.machine, each.event), each.expected);
    }
}

// Failed and FailedWithNotice share the status FAILED, so callers that must decide about a notice
// need failureNoticeReason; the status alone cannot tell them apart.
TEST(SignOutLogicTest, OnlyAPlainFailureAsksTheScreenForANotice) {
    struct Case {
        State state;
        std::string_view status;
        // Set only for the plain Failed row; every other state has no reason to give.
        std::optional<Reason> noticeReason;
    };
    const std::vector<Case> cases{
        {failed(Reason::pushUnregistrationFailed), "FAILED", Reason::pushUnregistrationFailed},
        {{State::FailedWithNotice{Reason::pushUnregistrationFailed}}, "FAILED", std::nullopt},
        {kIdle, "IDLE", std::nullopt},
        {kSigningOut, "SIGNING_OUT", std::nullopt},
        {{State::Succeeded{}}, "SUCCEEDED", std::nullopt},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.status);
        EXPECT_EQ(each.state.status(), each.status);
        EXPECT_EQ(each.state.failureNoticeReason(), each.noticeReason);
    }
    // Raw values match exactly, case included: the lower-case spelling gives no reason instead of
    // a near match.
    EXPECT_EQ(domain::fromRawValue<Reason>("SIGN_OUT_FAILED"), Reason::signOutFailed);
    EXPECT_EQ(domain::fromRawValue<Reason>("sign_out_failed"), std::nullopt);
}

}  // namespace sign_out_logic_test
}  // namespace quorla::app_logic
