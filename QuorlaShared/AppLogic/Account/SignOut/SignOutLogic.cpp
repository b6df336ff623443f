/*
 * Maps a machine and an event to the next machine plus a command to run, a result, or neither.
 * Nothing is stored or awaited here: the caller keeps the returned machine, runs the command and
 * brings its outcome back as the next event. `localPurgeAttempted` and `localPurgeFailed` outlive
 * an attempt and decide at which step the next one enters the sequence.
 */
#include "AppLogic/Account/SignOut/SignOutLogic.h"

#include <type_traits>
#include <utility>

namespace quorla::app_logic::SignOutLogic {

namespace {

using State = SignOutState;
using Event = SignOutEvent;
using Result = SignOutControllerResult;

SignOutTransition ignored(const SignOutMachine& machine) {
    return {.machine = machine, .commands = {}, .result = Result::ignored};
}

SignOutTransition next(SignOutMachine machine, SignOutCommand command) {
    return {.machine = std::move(machine), .commands = {command}, .result = std::nullopt};
}

SignOutTransition ended(SignOutMachine machine, State state, Result result) {
    machine.state = std::move(state);
    return {.machine = std::move(machine), .commands = {}, .result = result};
}

SignOutTransition startAttempt(const SignOutMachine& machine) {
    // An attempt that failed while preparing or unregistering never set this flag, so the next one
    // starts again at the first step, with a new machine whose purge flags have their defaults.
    if (!machine.localPurgeAttempted) {
        return next({.state = {State::SigningOut{}}}, SignOutCommand::prepareLocalPurge);
    }
    auto resumed = machine;
    resumed.state = {State::SigningOut{}};
    return next(std::move(resumed),
                machine.localPurgeFailed ? SignOutCommand::purgeLocal : SignOutCommand::signOut);
}

// The outcome of a step; only meaningful while signing out.
SignOutTransition stepCompleted(const SignOutMachine& machine, const Event& event) {
    return std::visit(
        [&machine](const auto& each) -> SignOutTransition {
            using E = std::decay_t<decltype(each)>;
            if constexpr (std::is_same_v<E, Event::LocalPurgePrepared>) {
                if (each.succeeded) {
                    return next(machine, SignOutCommand::unregisterDevice);
                }
                // Ends before any command has touched the push registration or the local data.
                return ended(machine, {State::Failed{SignOutFailureReason::localPurgeFailed}},
                             Result::failed);
            } else if constexpr (std::is_same_v<E, Event::PushRegistrationRemoved>) {
                if (each.succeeded) {
                    return next(machine, SignOutCommand::purgeLocal);
                }
                constexpr auto reason = SignOutFailureReason::pushUnregistrationFailed;
                return ended(machine,
                             each.noticeHandled ? State{State::FailedWithNotice{reason}}
                                                : State{State::Failed{reason}},
                             Result::failed);
            } else if constexpr (std::is_same_v<E, Event::LocalPurgeCompleted>) {
                auto purged = machine;
                // Recorded rather than ended here: the sign-out still runs, and the flag decides
                // the final result once it has completed.
                purged.localPurgeFailed = !each.succeeded;
                purged.localPurgeAttempted = true;
                return next(std::move(purged), SignOutCommand::signOut);
            } else if constexpr (std::is_same_v<E, Event::SignOutCompleted>) {
                if (!each.succeeded) {
                    return ended(machine, {State::Failed{SignOutFailureReason::signOutFailed}},
                                 Result::failed);
                }
                // The user is signed out, yet the attempt counts as failed. Both flags are true by
                // now, so the next attempt runs `purgeLocal` and then `signOut`; if that purge
                // succeeds, the flag is cleared and the attempt can end in `Succeeded`.
                if (machine.localPurgeFailed) {
                    return ended(machine, {State::Failed{SignOutFailureReason::localPurgeFailed}},
                                 Result::failed);
                }
                return ended(machine, {State::Succeeded{}}, Result::succeeded);
            } else {
                // `SignOut` and `Reset` are handled in `transition`; the branch is there because
                // the visitor must compile for each alternative.
                return ignored(machine);
            }
        },
        event.value);
}

}  // namespace

SignOutTransition transition(const SignOutMachine& machine, const SignOutEvent& event) {
    const bool signingOut = std::holds_alternative<State::SigningOut>(machine.state.value);
    if (std::holds_alternative<Event::SignOut>(event.value)) {
        return signingOut ? ignored(machine) : startAttempt(machine);
    }
    // During an attempt the machine comes back unchanged, with neither command nor result, so the
    // running steps go on undisturbed.
    if (std::holds_alternative<Event::Reset>(event.value)) {
        auto idle = machine;
        if (!signingOut) {
            idle.state = {State::Idle{}};
            idle.localPurgeFailed = machine.localPurgeFailed && machine.localPurgeAttempted;
        }
        return {.machine = std::move(idle), .commands = {}, .result = std::nullopt};
    }
    // An outcome that arrives when no attempt runs changes nothing.
    return signingOut ? stepCompleted(machine, event) : ignored(machine);
}

}  // namespace quorla::app_logic::SignOutLogic
