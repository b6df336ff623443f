/*
 * Computes the changes of the account-link machine without side effects: `transition` picks a
 * handler by event type, and the handler returns a new machine with the commands the caller has to
 * run. Starting a link, confirming a switch and abandoning an attempt each raise the generation.
 * Commands carry that number out and outcomes bring it back, and an outcome moves the state only
 * if the numbers match. Success leads from linking straight to ready, or through confirmation,
 * switching and hand-off.
 */
#include "AppLogic/Account/Link/AccountLinkLogic.h"

#include <utility>

namespace quorla::app_logic::AccountLinkLogic {

namespace {

using State = AccountLinkState;
using Event = AccountLinkEvent;
using Command = AccountLinkCommand;
using Result = AccountLinkActionResult;

AccountLinkTransition noChange(const AccountLinkMachine& machine) {
    return {.machine = machine, .commands = {}, .actionResult = Result::ignored};
}

// Reports `ignored` even when the state moves; `startLink` and `confirmAccountSwitch` overwrite
// that with `started`. Passing the current state emits commands without changing it.
AccountLinkTransition moveTo(AccountLinkMachine machine, State state,
                             std::vector<Command> commands = {}) {
    machine.state = std::move(state);
    return {.machine = std::move(machine),
            .commands = std::move(commands),
            .actionResult = Result::ignored};
}

bool isIdleOrFailed(const State& state) {
    return std::holds_alternative<State::Idle>(state.value) ||
           std::holds_alternative<State::Failed>(state.value);
}

// An attempt abandoned by the user or by leaving the foreground: linking, a failure or a waiting
// confirmation go back to idle under a new generation, discarding the waiting credential. Other
// states are kept.
AccountLinkTransition abandon(AccountLinkMachine machine) {
    std::vector<Command> commands;
    if (const auto* awaiting =
            std::get_if<State::AwaitingAccountSwitchConfirmation>(&machine.state.value)) {
        // Collected before `moveTo` replaces the state that holds the identifier.
        commands.push_back({Command::DiscardAttempt{awaiting->attemptID}});
    } else if (!std::holds_alternative<State::Linking>(machine.state.value) &&
               !std::holds_alternative<State::Failed>(machine.state.value)) {
        // Idle, switching and ready end here. The generation stays, so a running switch still
        // matches its outcome, and a flag just changed by `appActive` is kept.
        return noChange(machine);
    }
    // Makes a link that is still running stale: started as generation 3, its outcome comes back as
    // 3 and no longer matches 4.
    machine.generation += 1;
    return moveTo(std::move(machine), {State::Idle{}}, std::move(commands));
}

AccountLinkTransition startLink(const AccountLinkMachine& machine, const Event::Link& event) {
    if (!machine.active || !isIdleOrFailed(machine.state)) {
        return noChange(machine);
    }
    auto next = machine;
    // The machine and the command must carry the same raised number: from 4, both get 5.
    next.generation += 1;
    auto transition =
        moveTo(next, {State::Linking{event.provider}},
               {{Command::Link{.provider = event.provider, .generation = next.generation}}});
    transition.actionResult = Result::started;
    return transition;
}

AccountLinkTransition linkCompleted(const AccountLinkMachine& machine,
                                    const Event::LinkCompleted& event) {
    using LinkResult = FederatedAccountLinkResult;
    const auto* existing = std::get_if<LinkResult::ExistingAccount>(&event.result.value);
    if (!machine.active || event.generation != machine.generation) {
        // A late result may have left a credential kept at the port. It can no longer be
        // confirmed, so it is discarded while the current state stays.
        if (existing) {
            return moveTo(machine, machine.state, {{Command::DiscardAttempt{existing->attemptID}}});
        }
        return noChange(machine);
    }
    if (const auto* linked = std::get_if<LinkResult::Linked>(&event.result.value)) {
        return moveTo(machine, {State::Ready{linked->session}});
    }
    if (existing) {
        return moveTo(machine,
                      {State::AwaitingAccountSwitchConfirmation{.attemptID = existing->attemptID,
                                                                .provider = existing->provider}});
    }
    if (const auto* failed = std::get_if<LinkResult::Failed>(&event.result.value)) {
        return moveTo(machine, {State::Failed{accountLinkFailureReason(failed->reason)}});
    }
    // Only a cancelled link is left, which returns to idle without a failure.
    return moveTo(machine, {State::Idle{}});
}

AccountLinkTransition switchCompleted(const AccountLinkMachine& machine,
                                      const Event::SwitchCompleted& event) {
    using SwitchResult = ExistingAccountSwitchResult;
    // The active flag is not tested: a switch that finished in the background has already changed
    // the signed-in account and must still be handed off.
    if (event.generation != machine.generation) {
        return noChange(machine);
    }
    if (const auto* switched = std::get_if<SwitchResult::Switched>(&event.result.value)) {
        // The state stays switching until the hand-off event arrives. Cancelling, leaving the
        // foreground or asking for a new link does not raise the generation meanwhile, so that
        // event still matches.
        return moveTo(machine, machine.state,
                      {{Command::HandoffAccount{.session = switched->session,
                                                .generation = machine.generation}}});
    }
    // Failure and cancellation both give up the kept attempt, so trying again needs a new link.
    const std::vector<Command> discard{{Command::DiscardAttempt{event.attemptID}}};
    if (const auto* failed = std::get_if<SwitchResult::Failed>(&event.result.value)) {
        return moveTo(machine, {State::Failed{accountLinkFailureReason(failed->reason)}}, discard);
    }
    return moveTo(machine, {State::Idle{}}, discard);
}

AccountLinkTransition appActive(const AccountLinkMachine& machine, bool active) {
    // A repeated background report must not reach `abandon`: it would clear a failure that a
    // switch reported while the application was away.
    if (active == machine.active) {
        return noChange(machine);
    }
    auto next = machine;
    next.active = active;
    if (active) {
        return moveTo(next, next.state);
    }
    // A running switch and a ready account are not given up when the application leaves: for
    // them, and for idle, only the flag changes.
    return abandon(std::move(next));
}

AccountLinkTransition confirmAccountSwitch(const AccountLinkMachine& machine) {
    const auto* awaiting =
        std::get_if<State::AwaitingAccountSwitchConfirmation>(&machine.state.value);
    if (!machine.active || !awaiting) {
        return noChange(machine);
    }
    auto next = machine;
    // A link accepted as generation 5 makes its switch 6. From here on the identifier travels in
    // the command, since the new state is given only the provider.
    next.generation += 1;
    auto transition = moveTo(next, {State::SwitchingAccount{awaiting->provider}},
                             {{Command::SwitchAccount{.attemptID = awaiting->attemptID,
                                                      .generation = next.generation}}});
    transition.actionResult = Result::started;
    return transition;
}

}  // namespace

AccountLinkTransition transition(const AccountLinkMachine& machine, const AccountLinkEvent& event) {
    return std::visit(
        [&machine](const auto& each) -> AccountLinkTransition {
            using E = std::decay_t<decltype(each)>;
            if constexpr (std::is_same_v<E, Event::Link>) {
                return startLink(machine, each);
            } else if constexpr (std::is_same_v<E, Event::LinkCompleted>) {
                return linkCompleted(machine, each);
            } else if constexpr (std::is_same_v<E, Event::LinkFailed>) {
                // This event carries no reason, so a link that threw is shown as
                // `authenticationUnavailable`.
                if (!machine.active || each.generation != machine.generation) {
                    return noChange(machine);
                }
                return moveTo(machine,
                              {State::Failed{AccountLinkFailureReason::authenticationUnavailable}});
            } else if constexpr (std::is_same_v<E, Event::SwitchCompleted>) {
                return switchCompleted(machine, each);
            } else if constexpr (std::is_same_v<E, Event::SwitchFailed>) {
                if (each.generation != machine.generation) {
                    return noChange(machine);
                }
                return moveTo(machine,
                              {State::Failed{AccountLinkFailureReason::authenticationUnavailable}},
                              {{Command::DiscardAttempt{each.attemptID}}});
            } else if constexpr (std::is_same_v<E, Event::AccountSwitchHandedOff>) {
                if (each.generation != machine.generation) {
                    return noChange(machine);
                }
                return moveTo(machine, {State::Ready{each.session}});
            } else if constexpr (std::is_same_v<E, Event::AppActive>) {
                return appActive(machine, each.active);
            } else if constexpr (std::is_same_v<E, Event::LifecyclePhaseChanged>) {
                // Passing over inactive means that a brief interruption does not abandon the
                // attempt.
                if (each.phase == AppLifecyclePhase::inactive) {
                    return noChange(machine);
                }
                return appActive(machine, each.phase == AppLifecyclePhase::active);
            } else if constexpr (std::is_same_v<E, Event::ConfirmAccountSwitch>) {
                return confirmAccountSwitch(machine);
            } else {
                // `Cancel` lands here, as would any event type without a branch of its own.
                return abandon(machine);
            }
        },
        event.value);
}

}  // namespace quorla::app_logic::AccountLinkLogic
