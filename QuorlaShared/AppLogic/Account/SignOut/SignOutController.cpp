/*
 * Drives a sign-out as a loop between pure decisions and the ports that do the work. An event goes
 * through `apply`, which stores the next machine and reports the state; the command that comes
 * back goes through `run`, and its outcome is the next event. The loop ends when a transition
 * carries a result. The machine is what stays between attempts, so a new attempt continues from
 * the flags the last one left in it.
 */
#include "AppLogic/Account/SignOut/SignOutController.h"

#include <exception>
#include <utility>

#include "AppLogic/Account/SignOut/SignOutLogic.h"
#include "AppLogic/Account/StateChangeNotification.h"
#include "AppLogic/RPCPolicy/RPCNoticeHandledError.h"

namespace quorla::app_logic {

std::shared_ptr<SignOutController> SignOutController::create(
    std::shared_ptr<SignOutAuthPort> auth,
    std::shared_ptr<SignOutPushRegistrationPort> pushRegistration,
    std::shared_ptr<AccountDeletionLocalPurgePort> local, StateChangeCallback onStateChange,
    std::function<void()> onSignOutStarted) {
    // The private constructor is out of reach for `make_shared`. Ownership by a shared_ptr from
    // the start is what lets `signOut` call `shared_from_this`.
    return std::shared_ptr<SignOutController>(
        new SignOutController(std::move(auth), std::move(pushRegistration), std::move(local),
                              std::move(onStateChange), std::move(onSignOutStarted)));
}

SignOutController::SignOutController(std::shared_ptr<SignOutAuthPort> auth,
                                     std::shared_ptr<SignOutPushRegistrationPort> pushRegistration,
                                     std::shared_ptr<AccountDeletionLocalPurgePort> local,
                                     StateChangeCallback onStateChange,
                                     std::function<void()> onSignOutStarted)
    : auth_(std::move(auth)),
      pushRegistration_(std::move(pushRegistration)),
      local_(std::move(local)),
      onSignOutStarted_(std::move(onSignOutStarted)),
      onStateChange_(std::move(onStateChange)) {}

QCoro::Task<SignOutControllerResult> SignOutController::signOut(runtime::CallContext context) {
    const auto self = shared_from_this();
    SignOutEvent event{SignOutEvent::SignOut{}};
    // When every step succeeds, four commands run, and the fifth `apply`, given
    // `SignOutCompleted{true}`, returns `succeeded`.
    while (true) {
        const auto transition = apply(event);
        if (transition.result) {
            co_return *transition.result;
        }
        // Keeps `front()` below away from an empty list.
        if (transition.commands.empty()) {
            co_return SignOutControllerResult::ignored;
        }
        auto outcome = run(transition.commands.front(), context);
        event = co_await std::move(outcome);
    }
}

void SignOutController::reset() {
    apply({SignOutEvent::Reset{}});
}

SignOutTransition SignOutController::apply(const SignOutEvent& event) {
    const auto before = machine_.state;
    auto transition = SignOutLogic::transition(machine_, event);
    // Stored before either callback runs, so a callback that calls `signOut` again meets a machine
    // already signing out and gets `ignored`.
    machine_ = transition.machine;
    const auto signingOut = SignOutState{SignOutState::SigningOut{}};
    // Comparing with `before` keeps the started callback quiet for a second sign-out request
    // during an attempt, whose state is `SigningOut` on both sides.
    if (std::holds_alternative<SignOutEvent::SignOut>(event.value) && before != signingOut &&
        machine_.state == signingOut && onSignOutStarted_) {
        onSignOutStarted_();
    }
    // Read again: the started callback may have changed it.
    notifyStateChange(onStateChange_, before, machine_.state);
    return transition;
}

// Each port failure becomes its step's failure event; beyond whether the server-call layer showed
// a notice, the error is dropped.
QCoro::Task<SignOutEvent> SignOutController::run(SignOutCommand command,
                                                 runtime::CallContext context) {
    // Stays null when the port call returns normally, so one check after the `try` gives the
    // step's outcome.
    std::exception_ptr failure;
    try {
        switch (command) {
            case SignOutCommand::prepareLocalPurge:
                co_await local_->prepareForDeletion(context);
                break;
            case SignOutCommand::unregisterDevice:
                co_await pushRegistration_->unregisterDevice(context);
                break;
            case SignOutCommand::purgeLocal:
                co_await local_->purge(context);
                break;
            case SignOutCommand::signOut:
                co_await auth_->signOut(context);
                break;
        }
    } catch (...) {
        failure = std::current_exception();
    }
    const bool succeeded = !failure;
    switch (command) {
        case SignOutCommand::prepareLocalPurge:
            co_return SignOutEvent{SignOutEvent::LocalPurgePrepared{succeeded}};
        case SignOutCommand::unregisterDevice:
            // Besides success, this event carries whether a notice was shown, because the logic
            // picks `Failed` or `FailedWithNotice` from it.
            co_return SignOutEvent{SignOutEvent::PushRegistrationRemoved{
                .succeeded = succeeded, .noticeHandled = RPCErrorPresentation::isHandled(failure)}};
        case SignOutCommand::purgeLocal:
            co_return SignOutEvent{SignOutEvent::LocalPurgeCompleted{succeeded}};
        case SignOutCommand::signOut:
            break;
    }
    co_return SignOutEvent{SignOutEvent::SignOutCompleted{succeeded}};
}

}  // namespace quorla::app_logic
