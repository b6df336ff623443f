/*
 * Turns a machine and one event into the next machine with either one command, a result, or
 * neither. Nothing is carried out here: the caller runs the command and feeds its outcome back as
 * the next event. A full run goes through PrepareLocalPurge, Reauthenticate, DeleteRemote,
 * PurgeLocal and SignOut. The machine carries the token, the request count and two purge flags
 * between these steps. A failed local purge does not stop the chain; it is remembered and reported
 * after the sign-out.
 */
#include "AppLogic/Account/Deletion/AccountDeletionLogic.h"

#include <type_traits>
#include <utility>

namespace quorla::app_logic {

namespace AccountDeletionLogic {

namespace {

using State = AccountDeletionState;
using Event = AccountDeletionEvent;
using Command = AccountDeletionCommand;
using Result = AccountDeletionControllerResult;
using RemoteResult = AccountDeletionRemoteResult;

// The run goes on: one command and an empty result.
AccountDeletionTransition next(AccountDeletionMachine machine, Command command) {
    return {.machine = std::move(machine), .commands = {std::move(command)}, .result = {}};
}

// The run is over, or the request was ignored: no command, so the caller has nothing left to feed
// back.
AccountDeletionTransition ended(AccountDeletionMachine machine, Result result) {
    return {.machine = std::move(machine), .commands = {}, .result = result};
}

bool isDeleting(const AccountDeletionMachine& machine) {
    return std::holds_alternative<State::Deleting>(machine.state.value);
}

// The run ends in `failure` and forgets its token.
AccountDeletionTransition fail(AccountDeletionMachine machine, State failure) {
    // Only the state and the token change. The purge flags survive the failure, and from them the
    // next `deleteAccount` knows where to resume.
    machine.state = std::move(failure);
    machine.idToken.reset();
    return ended(std::move(machine), Result::failed);
}

AccountDeletionTransition deleteAccount(const AccountDeletionMachine& machine) {
    // The machine goes back unchanged, so a second request cannot disturb the run in progress.
    if (isDeleting(machine)) {
        return ended(machine, Result::ignored);
    }
    auto resumed = machine;
    resumed.state = {State::Deleting{}};
    // A purge is commanded only after the server accepted or completed the deletion, so a resumed
    // run skips the preparation, the re-authentication and the server request.
    if (machine.localPurgeAttempted) {
        return next(std::move(resumed), machine.localPurgeFailed ? Command{Command::PurgeLocal{}}
                                                                 : Command{Command::SignOut{}});
    }
    // Starting from a default machine drops the request count and anything else an earlier failed
    // run left behind.
    AccountDeletionMachine fresh;
    fresh.state = {State::Deleting{}};
    return next(std::move(fresh), {Command::PrepareLocalPurge{}});
}

AccountDeletionTransition reauthenticated(const AccountDeletionMachine& machine,
                                          const AccountDeletionReauthenticationResult& result) {
    using Reauthentication = AccountDeletionReauthenticationResult;
    if (const auto* authenticated = std::get_if<Reauthentication::Authenticated>(&result.value)) {
        auto requesting = machine;
        requesting.idToken = authenticated->idToken;
        // Counts the request commanded on the next line, so the count is the number of requests
        // sent so far, not the number of repeats.
        requesting.remoteAttempt = 1;
        return next(std::move(requesting), {Command::DeleteRemote{authenticated->idToken}});
    }
    const auto reason = std::get<Reauthentication::Failed>(result.value).reason;
    return fail(machine,
                {State::Failed{
                    .reason = accountDeletionFailureReason(reason),
                    .retryable = reason !=
                                 AccountDeletionReauthenticationFailureReason::reauthUnavailable}});
}

AccountDeletionTransition remoteCompleted(const AccountDeletionMachine& machine,
                                          const RemoteResult& result) {
    // An accepted deletion counts as much as a finished one: local data is removed without waiting
    // for the server to complete its work.
    if (std::holds_alternative<RemoteResult::Accepted>(result.value) ||
        std::holds_alternative<RemoteResult::Deleted>(result.value)) {
        return next(machine, {Command::PurgeLocal{}});
    }
    const auto* failed = std::get_if<RemoteResult::Failed>(&result.value);
    const auto* withNotice = std::get_if<RemoteResult::FailedWithNotice>(&result.value);
    const auto reason = failed ? failed->reason : withNotice->reason;
    const bool retryable = failed ? failed->retryable : withNotice->retryable;
    // A deletion in progress is asked again with the same token, whatever `retryable` says.
    if (reason == AccountDeletionRemoteFailureReason::deletionInProgress &&
        machine.remoteAttempt < remoteAttemptLimit && machine.idToken) {
        auto again = machine;
        again.remoteAttempt += 1;
        return next(std::move(again), {Command::DeleteRemote{*machine.idToken}});
    }
    const auto wider = accountDeletionFailureReason(reason);
    if (failed) {
        return fail(machine, {State::Failed{.reason = wider, .retryable = retryable}});
    }
    return fail(machine, {State::FailedWithNotice{.reason = wider, .retryable = retryable}});
}

AccountDeletionTransition signOutCompleted(const AccountDeletionMachine& machine, bool succeeded) {
    // Checked before the purge flag, so when both steps failed the reason shown is
    // `signOutFailed`. `localPurgeFailed` stays set, and the next run therefore starts with the
    // purge again.
    if (!succeeded) {
        return fail(machine, {State::Failed{.reason = AccountDeletionFailureReason::signOutFailed,
                                            .retryable = true}});
    }
    // The sign-out went through but the purge before it did not, so the run still ends as failed.
    // This is the failure `returnsToBootstrap` looks for.
    if (machine.localPurgeFailed) {
        return fail(machine,
                    {State::Failed{.reason = AccountDeletionFailureReason::localPurgeFailed,
                                   .retryable = true}});
    }
    auto done = machine;
    done.state = {State::Succeeded{}};
    done.idToken.reset();
    return ended(std::move(done), Result::succeeded);
}

AccountDeletionTransition reset(const AccountDeletionMachine& machine) {
    if (isDeleting(machine)) {
        return {.machine = machine, .commands = {}, .result = {}};
    }
    if (!machine.localPurgeAttempted) {
        return {.machine = {}, .commands = {}, .result = {}};
    }
    // Only the state returns to idle. The purge flags are kept, since a default machine would make
    // the next run ask the server again.
    auto idle = machine;
    idle.state = {State::Idle{}};
    return {.machine = std::move(idle), .commands = {}, .result = {}};
}

}  // namespace

AccountDeletionTransition transition(const AccountDeletionMachine& machine,
                                     const AccountDeletionEvent& event) {
    return std::visit(
        [&machine](const auto& each) -> AccountDeletionTransition {
            using E = std::decay_t<decltype(each)>;
            if constexpr (std::is_same_v<E, Event::DeleteAccount>) {
                return deleteAccount(machine);
            } else if constexpr (std::is_same_v<E, Event::LocalPurgePrepared>) {
                if (each.succeeded) {
                    return next(machine, {Command::Reauthenticate{}});
                }
                return fail(machine, {State::Failed{
                                         .reason = AccountDeletionFailureReason::dataDeletionFailed,
                                         .retryable = true}});
            } else if constexpr (std::is_same_v<E, Event::Reauthenticated>) {
                return reauthenticated(machine, each.result);
            } else if constexpr (std::is_same_v<E, Event::RemoteCompleted>) {
                return remoteCompleted(machine, each.result);
            } else if constexpr (std::is_same_v<E, Event::LocalPurgeCompleted>) {
                auto purged = machine;
                // Set whether or not the purge worked; `localPurgeFailed` tells the two apart. On
                // a repeated purge that works, the flag from the earlier run is cleared here.
                purged.localPurgeAttempted = true;
                purged.localPurgeFailed = !each.succeeded;
                return next(std::move(purged), {Command::SignOut{}});
            } else if constexpr (std::is_same_v<E, Event::SignOutCompleted>) {
                return signOutCompleted(machine, each.succeeded);
            } else {
                // Every event type not named above lands here, so a new one needs its own branch
                // before this or it acts as a reset.
                return reset(machine);
            }
        },
        event.value);
}

}  // namespace AccountDeletionLogic

namespace AccountDeletionCompletionLogic {

bool returnsToBootstrap(AccountDeletionControllerResult result, const AccountDeletionState& state) {
    if (result == AccountDeletionControllerResult::succeeded) {
        return true;
    }
    // Null for every state but `Failed`, including `FailedWithNotice`. A run that failed with
    // `signOutFailed` answers false, and so does an ignored request whatever the state.
    const auto* failed = std::get_if<AccountDeletionState::Failed>(&state.value);
    return result == AccountDeletionControllerResult::failed && failed &&
           failed->reason == AccountDeletionFailureReason::localPurgeFailed;
}

}  // namespace AccountDeletionCompletionLogic

}  // namespace quorla::app_logic
