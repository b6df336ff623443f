/*
 * Turns requests and lifecycle changes into events, stores the machine that the pure logic returns
 * for them, and runs the resulting commands against the authentication port. `perform` and
 * `execute` call each other: the outcome of a port call becomes a new event, until a transition
 * yields no more commands. Cancelling and lifecycle changes go through `applyAndDiscard`, which
 * never suspends. Both paths share `machine_`, so it can change while a port call is pending; the
 * generation in commands and outcomes tells which are out of date.
 */
#include "AppLogic/Account/Link/AccountLinkController.h"

#include <utility>

#include "AppLogic/Account/Link/AccountLinkLogic.h"
#include "AppLogic/Account/StateChangeNotification.h"
#include "Runtime/CancellationError.h"

namespace quorla::app_logic {

namespace {

using LinkEvent = AccountLinkEvent;
using LinkCommand = AccountLinkCommand;

}  // namespace

std::shared_ptr<AccountLinkController> AccountLinkController::create(
    std::shared_ptr<FederatedAccountAuthPort> auth, AccountSwitchedCallback onAccountSwitched,
    StateChangeCallback onStateChange, std::function<void()> onAccountSwitchStarted) {
    // The constructor is private, so `std::make_shared` cannot reach it.
    return std::shared_ptr<AccountLinkController>(
        new AccountLinkController(std::move(auth), std::move(onAccountSwitched),
                                  std::move(onStateChange), std::move(onAccountSwitchStarted)));
}

AccountLinkController::AccountLinkController(std::shared_ptr<FederatedAccountAuthPort> auth,
                                             AccountSwitchedCallback onAccountSwitched,
                                             StateChangeCallback onStateChange,
                                             std::function<void()> onAccountSwitchStarted)
    : auth_(std::move(auth)),
      onAccountSwitched_(std::move(onAccountSwitched)),
      onAccountSwitchStarted_(std::move(onAccountSwitchStarted)),
      onStateChange_(std::move(onStateChange)) {}

AccountLinkController::~AccountLinkController() {
    if (lifecycleTask_) {
        lifecycleTask_->cancel();
    }
}

QCoro::Task<AccountLinkActionResult> AccountLinkController::link(FederatedAuthProvider provider,
                                                                 runtime::CallContext context) {
    // Kept in the coroutine frame, this reference stops the controller from being destroyed while
    // a port call is suspended.
    const auto self = shared_from_this();
    // g++ 12 destroys a braced temporary inside a co_await operand twice: name the task first.
    auto performed = perform({LinkEvent::Link{provider}}, std::move(context));
    co_return co_await std::move(performed);
}

QCoro::Task<AccountLinkActionResult> AccountLinkController::confirmAccountSwitch(
    runtime::CallContext context) {
    const auto self = shared_from_this();
    auto performed = perform({LinkEvent::ConfirmAccountSwitch{}}, std::move(context));
    co_return co_await std::move(performed);
}

void AccountLinkController::cancel() {
    applyAndDiscard({LinkEvent::Cancel{}});
}

void AccountLinkController::setAppActive(bool active) {
    applyAndDiscard({LinkEvent::AppActive{active}});
}

void AccountLinkController::observeLifecycle(const std::shared_ptr<AppLifecycleSource>& source) {
    if (lifecycleTask_) {
        lifecycleTask_->cancel();
    }
    // The stream is taken before the phase is read, so no change falls between the two.
    auto phases = source->phases();
    // An inactive phase read here sets the flag to active, whereas one arriving later through the
    // stream changes nothing.
    applyAndDiscard(
        {LinkEvent::AppActive{source->currentPhase() != AppLifecyclePhase::background}});
    lifecycleTask_ =
        runtime::spawn([weak = weak_from_this(), phases = std::move(phases)](
                           runtime::CancellationToken token) mutable -> QCoro::Task<void> {
            while (true) {
                std::optional<AppLifecyclePhase> phase;
                try {
                    phase = co_await phases.next(token);
                } catch (const runtime::CancellationError&) {
                    co_return;
                }
                // An empty phase means the stream has ended. A phase that arrives after
                // cancellation is dropped, so a replaced observation cannot alter the machine.
                if (!phase || token.isCancelled()) {
                    co_return;
                }
                // Locked for one event only: a strong reference held across the next wait would
                // keep the controller alive, and its destructor, which cancels this task, would
                // not run.
                if (const auto self = weak.lock()) {
                    self->applyAndDiscard({LinkEvent::LifecyclePhaseChanged{*phase}});
                }
            }
        });
}

AccountLinkTransition AccountLinkController::apply(const AccountLinkEvent& event) {
    auto transition = AccountLinkLogic::transition(machine_, event);
    // The new machine is stored before the callback runs, so a callback that reads `state()` sees
    // the new state. It is copied, not moved, because the caller still needs `transition` whole.
    const auto before = std::exchange(machine_, transition.machine).state;
    notifyStateChange(onStateChange_, before, machine_.state);
    return transition;
}

void AccountLinkController::applyAndDiscard(const AccountLinkEvent& event) {
    // The loop binds to a member of the returned temporary, which keeps the whole transition
    // alive. Commands other than discards are dropped silently, so an event that can yield them
    // must go through `perform`.
    for (const auto& command : apply(event).commands) {
        if (const auto* discard = std::get_if<LinkCommand::DiscardAttempt>(&command.value)) {
            auth_->discardPendingAccountSwitch(discard->attemptID);
        }
    }
}

QCoro::Task<AccountLinkActionResult> AccountLinkController::perform(AccountLinkEvent event,
                                                                    runtime::CallContext context) {
    // The result returned is that of this first transition: an accepted link reports `started`
    // even if it fails later, because the results of nested calls are dropped.
    const auto transition = apply(event);
    for (const auto& command : transition.commands) {
        co_await execute(command, context);
    }
    co_return transition.actionResult;
}

// The command is taken by value because the pointers below point into it and are used after
// suspension.
QCoro::Task<void> AccountLinkController::execute(AccountLinkCommand command,
                                                 runtime::CallContext context) {
    if (const auto* link = std::get_if<LinkCommand::Link>(&command.value)) {
        std::optional<FederatedAccountLinkResult> result;
        // A throw, cancellation included, leaves the result empty and becomes `LinkFailed`. The
        // outcome is applied after the handler because `co_await` is not allowed inside one.
        try {
            result = co_await auth_->linkAnonymousAccount(link->provider, context);
        } catch (...) {
            result.reset();
        }
        // The generation comes from the command, not from `machine_`: if a cancel raised it from 5
        // to 6 during the call, the outcome still says 5 and is recognised as stale.
        LinkEvent outcome = result
                                ? LinkEvent{LinkEvent::LinkCompleted{.generation = link->generation,
                                                                     .result = std::move(*result)}}
                                : LinkEvent{LinkEvent::LinkFailed{link->generation}};
        co_await perform(std::move(outcome), context);
    } else if (const auto* switchAccount =
                   std::get_if<LinkCommand::SwitchAccount>(&command.value)) {
        // Runs once the state is already switching, but before the port is asked to sign in to the
        // other account.
        if (onAccountSwitchStarted_) {
            onAccountSwitchStarted_();
        }
        std::optional<ExistingAccountSwitchResult> result;
        try {
            result = co_await auth_->switchToExistingAccount(switchAccount->attemptID, context);
        } catch (...) {
            result.reset();
        }
        LinkEvent outcome =
            result ? LinkEvent{LinkEvent::SwitchCompleted{.generation = switchAccount->generation,
                                                          .attemptID = switchAccount->attemptID,
                                                          .result = std::move(*result)}}
                   : LinkEvent{LinkEvent::SwitchFailed{.generation = switchAccount->generation,
                                                       .attemptID = switchAccount->attemptID}};
        co_await perform(std::move(outcome), context);
    } else if (const auto* handoff = std::get_if<LinkCommand::HandoffAccount>(&command.value)) {
        try {
            co_await onAccountSwitched_(handoff->session);
        } catch (...) {
            // The switch has happened whatever the owner's hand-off did.
        }
        auto performed =
            perform({LinkEvent::AccountSwitchHandedOff{.generation = handoff->generation,
                                                       .session = handoff->session}},
                    context);
        co_await std::move(performed);
    } else if (const auto* discard = std::get_if<LinkCommand::DiscardAttempt>(&command.value)) {
        auth_->discardPendingAccountSwitch(discard->attemptID);
    }
}

}  // namespace quorla::app_logic
