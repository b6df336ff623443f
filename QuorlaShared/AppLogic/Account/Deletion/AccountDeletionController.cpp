/*
 * Drives an account deletion by feeding events to a transition function and carrying out the
 * commands it returns. deleteAccount starts with a DeleteAccount event; apply stores the new
 * machine and reports the state change, run performs the command through one of the ports, and its
 * outcome is the next event. The loop ends at the first transition with a result or without a
 * command. machine_ is shared with reset, which can step in while a command is being awaited.
 */
#include "AppLogic/Account/Deletion/AccountDeletionController.h"

#include <optional>
#include <utility>

#include "AppLogic/Account/Deletion/AccountDeletionLogic.h"
#include "AppLogic/Account/StateChangeNotification.h"

namespace quorla::app_logic {

namespace {

using DeletionEvent = AccountDeletionEvent;
using DeletionCommand = AccountDeletionCommand;

}  // namespace

std::shared_ptr<AccountDeletionController> AccountDeletionController::create(
    std::shared_ptr<AccountDeletionAuthPort> auth,
    std::shared_ptr<AccountDeletionRemotePort> remote,
    std::shared_ptr<AccountDeletionLocalPurgePort> local, StateChangeCallback onStateChange) {
    // deleteAccount calls shared_from_this, which needs an owning shared_ptr; this factory
    // provides it.
    return std::shared_ptr<AccountDeletionController>(new AccountDeletionController(
        std::move(auth), std::move(remote), std::move(local), std::move(onStateChange)));
}

AccountDeletionController::AccountDeletionController(
    std::shared_ptr<AccountDeletionAuthPort> auth,
    std::shared_ptr<AccountDeletionRemotePort> remote,
    std::shared_ptr<AccountDeletionLocalPurgePort> local, StateChangeCallback onStateChange)
    : auth_(std::move(auth)),
      remote_(std::move(remote)),
      local_(std::move(local)),
      onStateChange_(std::move(onStateChange)) {}

QCoro::Task<AccountDeletionControllerResult> AccountDeletionController::deleteAccount(
    runtime::CallContext context) {
    // Keeps the controller alive across the suspensions, even if the last outside owner lets go
    // during the run.
    const auto self = shared_from_this();
    DeletionEvent event{DeletionEvent::DeleteAccount{}};
    while (true) {
        const auto transition = apply(event);
        if (transition.result) {
            co_return *transition.result;
        }
        if (transition.commands.empty()) {
            co_return AccountDeletionControllerResult::ignored;
        }
        // run takes the command by value, so its coroutine has a copy of its own that does not
        // depend on `transition`.
        auto outcome = run(transition.commands.front(), context);
        event = co_await std::move(outcome);
    }
}

void AccountDeletionController::reset() {
    // The returned transition is dropped, so no command in it would be carried out. A step that is
    // already being awaited goes on, and its event is then applied to the machine left by the
    // reset.
    apply({DeletionEvent::Reset{}});
}

AccountDeletionTransition AccountDeletionController::apply(const AccountDeletionEvent& event) {
    auto transition = AccountDeletionLogic::transition(machine_, event);
    // The new machine is stored before the notification, so a callback that reads the controller
    // meets the new state. It is copied, not moved, because the whole transition is still
    // returned.
    const auto before = std::exchange(machine_, transition.machine).state;
    notifyStateChange(onStateChange_, before, machine_.state);
    return transition;
}

// Each port failure becomes its step's failure event; the error itself is dropped.
QCoro::Task<AccountDeletionEvent> AccountDeletionController::run(AccountDeletionCommand command,
                                                                 runtime::CallContext context) {
    using Reauthentication = AccountDeletionReauthenticationResult;
    using Remote = AccountDeletionRemoteResult;
    if (std::holds_alternative<DeletionCommand::PrepareLocalPurge>(command.value)) {
        bool succeeded = true;
        try {
            co_await local_->prepareForDeletion(context);
        } catch (...) {
            succeeded = false;
        }
        co_return DeletionEvent{DeletionEvent::LocalPurgePrepared{succeeded}};
    }
    if (std::holds_alternative<DeletionCommand::Reauthenticate>(command.value)) {
        // The failure is set up beforehand, so an exception leaves it in place and only a
        // completed call replaces it.
        Reauthentication result{
            Reauthentication::Failed{AccountDeletionReauthenticationFailureReason::reauthFailed}};
        try {
            result = co_await auth_->reauthenticate(context);
        } catch (...) {
        }
        co_return DeletionEvent{DeletionEvent::Reauthenticated{std::move(result)}};
    }
    if (const auto* request = std::get_if<DeletionCommand::DeleteRemote>(&command.value)) {
        // A throwing port gives no answer from the server, so the failure is marked as retryable;
        // an answer that does arrive brings its own flag.
        Remote result{Remote::Failed{
            .reason = AccountDeletionRemoteFailureReason::dataDeletionFailed, .retryable = true}};
        try {
            result = co_await remote_->deleteAccount(request->idToken, context);
        } catch (...) {
        }
        co_return DeletionEvent{DeletionEvent::RemoteCompleted{std::move(result)}};
    }
    bool succeeded = true;
    if (std::holds_alternative<DeletionCommand::PurgeLocal>(command.value)) {
        try {
            co_await local_->purge(context);
        } catch (...) {
            succeeded = false;
        }
        co_return DeletionEvent{DeletionEvent::LocalPurgeCompleted{succeeded}};
    }
    // SignOut is the command left over after the tests above, so a new kind of command needs its
    // branch before this point or it would sign the user out.
    try {
        co_await auth_->signOut(context);
    } catch (...) {
        succeeded = false;
    }
    co_return DeletionEvent{DeletionEvent::SignOutCompleted{succeeded}};
}

}  // namespace quorla::app_logic
