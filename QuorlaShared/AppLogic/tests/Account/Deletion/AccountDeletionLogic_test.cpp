/*
 * Checks the pure decision logic of account deletion, with no ports or event loop. The transition
 * function takes a machine and an event and returns the next machine, the commands to carry out
 * and, when a run ends, its result. The outcome of a command comes back as the next event, so the
 * rows of the table can be read as links of one run. Smaller tests cover when the app returns to
 * its start and how reasons and states are named.
 */
#include "AppLogic/Account/Deletion/AccountDeletionLogic.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace quorla::app_logic {
namespace account_deletion_logic_test {

using State = AccountDeletionState;
using Event = AccountDeletionEvent;
using Command = AccountDeletionCommand;
using Result = AccountDeletionControllerResult;
using Remote = AccountDeletionRemoteResult;
using RemoteReason = AccountDeletionRemoteFailureReason;
using Reason = AccountDeletionFailureReason;
using Reauthentication = AccountDeletionReauthenticationResult;
using ReauthReason = AccountDeletionReauthenticationFailureReason;
using AccountDeletionLogic::transition;

const State kDeleting{State::Deleting{}};

// The defaults describe a run that has not got far: no token, no server request and no purge. Rows
// name only the values that differ from this.
AccountDeletionMachine machine(State state, std::optional<std::string> idToken = std::nullopt,
                               int remoteAttempt = 0, bool purgeFailed = false,
                               bool purgeAttempted = false) {
    return {.state = std::move(state),
            .idToken = std::move(idToken),
            .remoteAttempt = remoteAttempt,
            .localPurgeFailed = purgeFailed,
            .localPurgeAttempted = purgeAttempted};
}

// A step in the middle of a run has exactly one command to carry out and no result yet.
AccountDeletionTransition running(AccountDeletionMachine next, Command command) {
    return {.machine = std::move(next), .commands = {std::move(command)}, .result = std::nullopt};
}

// The opposite of running(): with a result there is no further command, so the run stops here.
AccountDeletionTransition ending(AccountDeletionMachine next, Result result) {
    return {.machine = std::move(next), .commands = {}, .result = result};
}

State failed(Reason reason, bool retryable) {
    return {State::Failed{.reason = reason, .retryable = retryable}};
}

// Compares complete transitions, so an unexpected change to the token, the attempt counter or a
// purge flag fails a row even if state and command are right. Two rules run through the table. The
// token is dropped when a run ends, whether it succeeds or fails, but the attempt counter and the
// purge flags stay. The purge flags, set once a purge has finished, decide where a later deletion
// picks up.
TEST(AccountDeletionLogicTest, TransitionTable) {
    struct Case {
        const char* name;
        // The machine before the event. It need not be reached by playing earlier events, so each
        // row stands on its own.
        AccountDeletionMachine machine;
        Event event;
        AccountDeletionTransition expected;
    };
    // A machine with a server request under way. The attempt counts requests already sent, so the
    // first one runs with 1 and the machine is at 0 until the user has re-authenticated.
    const auto requesting = [](int attempt) { return machine(kDeleting, "t", attempt); };
    // Not retryable according to the server, yet the logic repeats the request itself; the
    // automatic repeat depends on the reason and the attempt, not on this flag.
    const Event inProgress{Event::RemoteCompleted{
        {Remote::Failed{.reason = RemoteReason::deletionInProgress, .retryable = false}}}};
    // Carries a notice and the opposite flag, to show that neither changes the automatic repeat.
    // Both matter only once the run ends, when they pass into the final state.
    const Event inProgressWithNotice{Event::RemoteCompleted{
        {Remote::FailedWithNotice{.reason = RemoteReason::deletionInProgress, .retryable = true}}}};
    // Repeats work like this: deletionInProgress at attempt 1 sends the same token again as
    // attempt 2, then as attempt 3, and the third such answer ends the run with the counter left
    // at 3. Without a token it ends at once. A new deletion looks at the purge flags: a failed
    // purge leads to PurgeLocal, a completed one to SignOut, and no purge yet to a fresh start,
    // which takes the counter from 2 back to 0. A failed purge still signs out, and its failure is
    // reported only afterwards.
    const std::vector<Case> cases{
        {"delete while deleting",
         requesting(2),
         {Event::DeleteAccount{}},
         ending(requesting(2), Result::ignored)},
        {"delete from idle",
         machine(State{State::Idle{}}),
         {Event::DeleteAccount{}},
         running(machine(kDeleting), {Command::PrepareLocalPurge{}})},
        {"delete after an early failure starts afresh",
         machine(failed(Reason::reauthFailed, true), std::nullopt, 2),
         {Event::DeleteAccount{}},
         running(machine(kDeleting), {Command::PrepareLocalPurge{}})},
        {"delete after a failed purge",
         machine(failed(Reason::localPurgeFailed, true), std::nullopt, 1, true, true),
         {Event::DeleteAccount{}},
         running(machine(kDeleting, std::nullopt, 1, true, true), {Command::PurgeLocal{}})},
        {"delete after a purge",
         machine(State{State::Succeeded{}}, std::nullopt, 1, false, true),
         {Event::DeleteAccount{}},
         running(machine(kDeleting, std::nullopt, 1, false, true), {Command::SignOut{}})},
        {"prepared",
         machine(kDeleting),
         {Event::LocalPurgePrepared{true}},
         running(machine(kDeleting), {Command::Reauthenticate{}})},
        {"preparation failed",
         machine(kDeleting),
         {Event::LocalPurgePrepared{false}},
         ending(machine(failed(Reason::dataDeletionFailed, true)), Result::failed)},
        {"authenticated",
         machine(kDeleting),
         {Event::Reauthenticated{{Reauthentication::Authenticated{"t"}}}},
         running(requesting(1), {Command::DeleteRemote{"t"}})},
        {"re-authentication unavailable",
         machine(kDeleting),
         {Event::Reauthenticated{{Reauthentication::Failed{ReauthReason::reauthUnavailable}}}},
         ending(machine(failed(Reason::reauthUnavailable, false)), Result::failed)},
        {"re-authentication cancelled",
         machine(kDeleting),
         {Event::Reauthenticated{{Reauthentication::Failed{ReauthReason::cancelled}}}},
         ending(machine(failed(Reason::cancelled, true)), Result::failed)},
        {"in progress once", requesting(1), inProgress,
         running(requesting(2), {Command::DeleteRemote{"t"}})},
        {"in progress twice, with a notice", requesting(2), inProgressWithNotice,
         running(requesting(3), {Command::DeleteRemote{"t"}})},
        {"in progress a third time", requesting(3), inProgressWithNotice,
         ending(machine(State{State::FailedWithNotice{.reason = Reason::deletionInProgress,
                                                      .retryable = true}},
                        std::nullopt, 3),
                Result::failed)},
        {"in progress without a token", machine(kDeleting, std::nullopt, 1), inProgress,
         ending(machine(failed(Reason::deletionInProgress, false), std::nullopt, 1),
                Result::failed)},
        {"refused",
         requesting(1),
         {Event::RemoteCompleted{{Remote::Failed{.reason = RemoteReason::soleOwnerTransferRequired,
                                                 .retryable = false}}}},
         ending(machine(failed(Reason::soleOwnerTransferRequired, false), std::nullopt, 1),
                Result::failed)},
        {"refused with a notice",
         requesting(1),
         {Event::RemoteCompleted{{Remote::FailedWithNotice{.reason = RemoteReason::reauthRequired,
                                                           .retryable = false}}}},
         ending(machine(State{State::FailedWithNotice{.reason = Reason::reauthRequired,
                                                      .retryable = false}},
                        std::nullopt, 1),
                Result::failed)},
        {"accepted",
         requesting(1),
         {Event::RemoteCompleted{{Remote::Accepted{}}}},
         running(requesting(1), {Command::PurgeLocal{}})},
        {"deleted",
         requesting(2),
         {Event::RemoteCompleted{{Remote::Deleted{}}}},
         running(requesting(2), {Command::PurgeLocal{}})},
        {"purged",
         requesting(1),
         {Event::LocalPurgeCompleted{true}},
         running(machine(kDeleting, "t", 1, false, true), {Command::SignOut{}})},
        {"purge failed",
         requesting(1),
         {Event::LocalPurgeCompleted{false}},
         running(machine(kDeleting, "t", 1, true, true), {Command::SignOut{}})},
        {"signed out",
         machine(kDeleting, "t", 1, false, true),
         {Event::SignOutCompleted{true}},
         ending(machine(State{State::Succeeded{}}, std::nullopt, 1, false, true),
                Result::succeeded)},
        {"signed out after a failed purge",
         machine(kDeleting, "t", 1, true, true),
         {Event::SignOutCompleted{true}},
         ending(machine(failed(Reason::localPurgeFailed, true), std::nullopt, 1, true, true),
                Result::failed)},
        {"sign-out failed",
         machine(kDeleting, "t", 1, false, true),
         {Event::SignOutCompleted{false}},
         ending(machine(failed(Reason::signOutFailed, true), std::nullopt, 1, false, true),
                Result::failed)},
        {"reset while deleting",
         requesting(1),
         {Event::Reset{}},
         {.machine = requesting(1), .commands = {}, .result = std::nullopt}},
        {"reset after a purge",
         machine(failed(Reason::signOutFailed, true), std::nullopt, 1, true, true),
         {Event::Reset{}},
         {.machine = machine(State{State::Idle{}}, std::nullopt, 1, true, true),
          .commands = {},
          .result = std::nullopt}},
        {"reset after an early failure",
         machine(failed(Reason::reauthFailed, true), std::nullopt, 2),
         {Event::Reset{}},
         {.machine = AccountDeletionMachine{}, .commands = {}, .result = std::nullopt}},
    };
    // A reset during a run changes nothing. After a purge it sets the state to Idle but keeps the
    // counter and flags, so that what has been done is not forgotten; before a purge it gives back
    // a default machine.
    for (const auto& each : cases) {
        // Adds the row's name to a failure message, since all rows share the one assertion below.
        SCOPED_TRACE(each.name);
        EXPECT_EQ(transition(each.machine, each.event), each.expected);
    }
}

// Result and state are both needed: the same localPurgeFailed state gives true for a failed run
// and false for an ignored request, which did not end a run itself.
TEST(AccountDeletionLogicTest, OnlySuccessOrAFailedPurgeReturnsToBootstrap) {
    struct Case {
        const char* name;
        Result result;
        State state;
        bool expected;
    };
    // The retryable flag makes no difference, but the kind of state does: localPurgeFailed counts
    // as Failed and not as FailedWithNotice. A failed sign-out does not return to the start
    // either.
    const std::vector<Case> cases{
        {"succeeded", Result::succeeded, {State::Succeeded{}}, true},
        {"purge failed", Result::failed, failed(Reason::localPurgeFailed, true), true},
        {"purge failed, not retryable", Result::failed, failed(Reason::localPurgeFailed, false),
         true},
        {"purge failed with a notice",
         Result::failed,
         {State::FailedWithNotice{.reason = Reason::localPurgeFailed, .retryable = true}},
         false},
        {"sign-out failed", Result::failed, failed(Reason::signOutFailed, true), false},
        {"ignored", Result::ignored, failed(Reason::localPurgeFailed, true), false},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.name);
        EXPECT_EQ(AccountDeletionCompletionLogic::returnsToBootstrap(each.result, each.state),
                  each.expected);
    }
}

TEST(AccountDeletionLogicTest, ReasonsConvertByNameAndStatesNameTheirStatus) {
    // Goes through every case of the enum, so a reason added later without a counterpart of the
    // same name is caught here.
    for (const auto reason : domain::allCases<ReauthReason>()) {
        // Compares raw values because the two enums are different types; a conversion that mixed
        // up two reasons would give different names.
        EXPECT_EQ(domain::toRawValue(accountDeletionFailureReason(reason)),
                  domain::toRawValue(reason));
    }
    // The same rule for the server's reasons, which go through an overload of the same function.
    for (const auto reason : domain::allCases<RemoteReason>()) {
        EXPECT_EQ(domain::toRawValue(accountDeletionFailureReason(reason)),
                  domain::toRawValue(reason));
    }
    // The raw value is the upper-case name with underscores, not the spelling of the enumerator.
    EXPECT_EQ(domain::fromRawValue<Reason>("SOLE_OWNER_TRANSFER_REQUIRED"),
              Reason::soleOwnerTransferRequired);
    // Parsing is case-sensitive, and an unknown name gives an empty optional rather than a
    // fallback reason.
    EXPECT_EQ(domain::fromRawValue<Reason>("cancelled"), std::nullopt);
    EXPECT_EQ(State{State::Idle{}}.status(), "IDLE");
    EXPECT_EQ(kDeleting.status(), "DELETING");
    EXPECT_EQ(failed(Reason::cancelled, true).status(), "FAILED");
    // Shares its status with a plain Failed, so the status text alone does not tell whether there
    // is a notice.
    EXPECT_EQ((State{State::FailedWithNotice{}}.status()), "FAILED");
    EXPECT_EQ(State{State::Succeeded{}}.status(), "SUCCEEDED");
}

}  // namespace account_deletion_logic_test
}  // namespace quorla::app_logic
