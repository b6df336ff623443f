// The values of an account deletion: why it stopped, what the steps answered, what the screen
// shows, and the machine with its events and commands.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "AppLogic/Account/AccountErrorCodes.h"
#include "Domain/Core/RawValue.h"
#include "RPCContract/RPCContractErrorCodes.h"

namespace quorla::app_logic {

// Why a deletion stopped.
enum class AccountDeletionFailureReason {
    // Both re-authentication and the server can report this reason, so it does not tell by itself
    // which step stopped the run.
    authDeletionFailed,
    cancelled,
    dataDeletionFailed,
    deletionInProgress,
    // Like signOutFailed, this has no counterpart in the two narrower enums, so neither conversion
    // yields it.
    localPurgeFailed,
    reauthFailed,
    reauthRequired,
    reauthUnavailable,
    signOutFailed,
    soleOwnerTransferRequired,
};

// Why re-authentication failed.
enum class AccountDeletionReauthenticationFailureReason {
    // Given for an Apple user when the sign-in brought no authorization code, or when a different
    // user or none is signed in after the revocation.
    authDeletionFailed,
    cancelled,
    reauthFailed,
    // Given when the user is not anonymous and has neither an Apple nor a Google provider.
    reauthUnavailable,
};

// Why the server did not delete the account.
enum class AccountDeletionRemoteFailureReason {
    // The enumerators are numbered differently from the wider enum: reauthRequired is 0 here and 6
    // there. A cast between the two would therefore pick the wrong case;
    // accountDeletionFailureReason goes by raw value.
    reauthRequired,
    soleOwnerTransferRequired,
    authDeletionFailed,
    dataDeletionFailed,
    deletionInProgress,
};

// How one run ended.
enum class AccountDeletionControllerResult { failed, ignored, succeeded };

}  // namespace quorla::app_logic

// The specializations stand outside quorla::app_logic because a template can only be specialized
// in a namespace that encloses its own. This table must contain each raw value of the two narrower
// ones below, since accountDeletionFailureReason dereferences the lookup without testing it. A
// reason added to a narrower enum needs its counterpart here with the same string.
template <>
struct quorla::domain::RawValues<quorla::app_logic::AccountDeletionFailureReason> {
    using enum quorla::app_logic::AccountDeletionFailureReason;
    static constexpr auto cases =
        std::to_array<RawValueCase<quorla::app_logic::AccountDeletionFailureReason>>({
            {authDeletionFailed, quorla::rpc_contract::kAuthDeletionFailed},
            {cancelled, quorla::app_logic::kCancelled},
            {dataDeletionFailed, quorla::rpc_contract::kDataDeletionFailed},
            {deletionInProgress, quorla::rpc_contract::kDeletionInProgress},
            {localPurgeFailed, quorla::app_logic::kLocalPurgeFailed},
            {reauthFailed, quorla::app_logic::kReauthFailed},
            {reauthRequired, quorla::rpc_contract::kReauthRequired},
            {reauthUnavailable, quorla::app_logic::kReauthUnavailable},
            {signOutFailed, quorla::app_logic::kSignOutFailed},
            {soleOwnerTransferRequired, quorla::rpc_contract::kSoleOwnerTransferRequired},
        });
    static constexpr bool codedInJson = false;
};

template <>
struct quorla::domain::RawValues<quorla::app_logic::AccountDeletionReauthenticationFailureReason> {
    using enum quorla::app_logic::AccountDeletionReauthenticationFailureReason;
    // The same constants as in the wider table, which is what makes the conversion work: cancelled
    // becomes kCancelled and is found again as AccountDeletionFailureReason::cancelled.
    static constexpr auto cases = std::to_array<
        RawValueCase<quorla::app_logic::AccountDeletionReauthenticationFailureReason>>({
        {authDeletionFailed, quorla::rpc_contract::kAuthDeletionFailed},
        {cancelled, quorla::app_logic::kCancelled},
        {reauthFailed, quorla::app_logic::kReauthFailed},
        {reauthUnavailable, quorla::app_logic::kReauthUnavailable},
    });
    static constexpr bool codedInJson = false;
};

template <>
struct quorla::domain::RawValues<quorla::app_logic::AccountDeletionRemoteFailureReason> {
    using enum quorla::app_logic::AccountDeletionRemoteFailureReason;
    // These strings all come from the RPC contract; a changed constant there changes this table
    // and the wider one together.
    static constexpr auto cases =
        std::to_array<RawValueCase<quorla::app_logic::AccountDeletionRemoteFailureReason>>({
            {reauthRequired, quorla::rpc_contract::kReauthRequired},
            {soleOwnerTransferRequired, quorla::rpc_contract::kSoleOwnerTransferRequired},
            {authDeletionFailed, quorla::rpc_contract::kAuthDeletionFailed},
            {dataDeletionFailed, quorla::rpc_contract::kDataDeletionFailed},
            {deletionInProgress, quorla::rpc_contract::kDeletionInProgress},
        });
    static constexpr bool codedInJson = false;
};

template <>
struct quorla::domain::RawValues<quorla::app_logic::AccountDeletionControllerResult> {
    using enum quorla::app_logic::AccountDeletionControllerResult;
    static constexpr auto cases =
        std::to_array<RawValueCase<quorla::app_logic::AccountDeletionControllerResult>>({
            {failed, "FAILED"},
            {ignored, "IGNORED"},
            {succeeded, "SUCCEEDED"},
        });
    static constexpr bool codedInJson = false;
};

namespace quorla::app_logic {

// The case of the same name.
[[nodiscard]] AccountDeletionFailureReason accountDeletionFailureReason(
    AccountDeletionReauthenticationFailureReason reauthenticationReason);
// For example, deletionInProgress turns into kDeletionInProgress and from there into the wider
// deletionInProgress.
[[nodiscard]] AccountDeletionFailureReason accountDeletionFailureReason(
    AccountDeletionRemoteFailureReason remoteReason);

// A fresh ID token of the user, or why re-authentication failed.
struct AccountDeletionReauthenticationResult {
    struct Authenticated {
        // AccountDeletionAuthentication answers with this alternative only when the token is not
        // empty.
        std::string idToken;
        bool operator==(const Authenticated&) const = default;
    };
    struct Failed {
        AccountDeletionReauthenticationFailureReason reason =
            AccountDeletionReauthenticationFailureReason::reauthFailed;
        bool operator==(const Failed&) const = default;
    };

    // Authenticated comes first, so a default-constructed result means success with an empty
    // token. Code that wants to start from a failure has to name it, as
    // AccountDeletionController::run does.
    std::variant<Authenticated, Failed> value;

    bool operator==(const AccountDeletionReauthenticationResult&) const = default;
};

// The server's answer to a deletion request. `FailedWithNotice` is a failure whose notice has
// already reached the user.
struct AccountDeletionRemoteResult {
    struct Failed {
        AccountDeletionRemoteFailureReason reason =
            AccountDeletionRemoteFailureReason::dataDeletionFailed;
        // The controller sets this to true when the remote call throws instead of answering.
        bool retryable = false;
        bool operator==(const Failed&) const = default;
    };
    struct FailedWithNotice {
        AccountDeletionRemoteFailureReason reason =
            AccountDeletionRemoteFailureReason::dataDeletionFailed;
        bool retryable = false;
        bool operator==(const FailedWithNotice&) const = default;
    };
    struct Accepted {
        bool operator==(const Accepted&) const = default;
    };
    struct Deleted {
        bool operator==(const Deleted&) const = default;
    };

    // With Failed first, a default-constructed answer is a dataDeletionFailed that cannot be
    // retried, not a success.
    std::variant<Failed, FailedWithNotice, Accepted, Deleted> value;

    bool operator==(const AccountDeletionRemoteResult&) const = default;
};

// What the screen shows; `retryable` tells it whether to offer the deletion again.
struct AccountDeletionState {
    struct Idle {
        bool operator==(const Idle&) const = default;
    };
    struct Deleting {
        bool operator==(const Deleting&) const = default;
    };
    struct Failed {
        AccountDeletionFailureReason reason = AccountDeletionFailureReason::dataDeletionFailed;
        bool retryable = false;
        bool operator==(const Failed&) const = default;
    };
    // Carries the same data as Failed but is a type of its own, so the two compare unequal
    // although status() gives "FAILED" for both.
    struct FailedWithNotice {
        AccountDeletionFailureReason reason = AccountDeletionFailureReason::dataDeletionFailed;
        bool retryable = false;
        bool operator==(const FailedWithNotice&) const = default;
    };
    struct Succeeded {
        bool operator==(const Succeeded&) const = default;
    };

    // The order is tied to the table in status(), which is read by index; a new or moved
    // alternative must be matched there. Idle comes first, so a default-constructed state, and
    // with it a new machine, is idle.
    std::variant<Idle, Deleting, Failed, FailedWithNotice, Succeeded> value;

    // "IDLE", "DELETING", "FAILED" (both failures) or "SUCCEEDED".
    [[nodiscard]] std::string_view status() const;

    bool operator==(const AccountDeletionState&) const = default;
};

// The whole memory of a deletion. `idToken` is the token of the last re-authentication, sent with
// every request of the run; `localPurgeAttempted` means the server side is already done.
struct AccountDeletionMachine {
    AccountDeletionState state;
    std::optional<std::string> idToken;
    int remoteAttempt = 0;
    bool localPurgeFailed = false;
    bool localPurgeAttempted = false;

    // The token and the counters take part in the comparison: two machines showing the same state
    // still differ if their tokens do.
    bool operator==(const AccountDeletionMachine&) const = default;
};

// What the transition function is fed. DeleteAccount and Reset are requests made to the
// controller; each of the others reports the outcome of one command, for example
// LocalPurgePrepared that of PrepareLocalPurge.
struct AccountDeletionEvent {
    struct DeleteAccount {
        bool operator==(const DeleteAccount&) const = default;
    };
    struct LocalPurgePrepared {
        // False when the local port threw. As the default is false too, an event built without a
        // value reports a failure.
        bool succeeded = false;
        bool operator==(const LocalPurgePrepared&) const = default;
    };
    struct Reauthenticated {
        AccountDeletionReauthenticationResult result;
        bool operator==(const Reauthenticated&) const = default;
    };
    struct RemoteCompleted {
        AccountDeletionRemoteResult result;
        bool operator==(const RemoteCompleted&) const = default;
    };
    struct LocalPurgeCompleted {
        bool succeeded = false;
        bool operator==(const LocalPurgeCompleted&) const = default;
    };
    struct SignOutCompleted {
        bool succeeded = false;
        bool operator==(const SignOutCompleted&) const = default;
    };
    struct Reset {
        bool operator==(const Reset&) const = default;
    };

    // DeleteAccount comes first, so a default-constructed event is a request to start a deletion.
    std::variant<DeleteAccount, LocalPurgePrepared, Reauthenticated, RemoteCompleted,
                 LocalPurgeCompleted, SignOutCompleted, Reset>
        value;

    bool operator==(const AccountDeletionEvent&) const = default;
};

// One step for the controller to carry out. Its run method answers each command with a single
// event, which goes back into the transition function.
struct AccountDeletionCommand {
    struct PrepareLocalPurge {
        bool operator==(const PrepareLocalPurge&) const = default;
    };
    struct Reauthenticate {
        bool operator==(const Reauthenticate&) const = default;
    };
    struct DeleteRemote {
        // The token travels in the command, so the code that sends the request need not read the
        // machine.
        std::string idToken;
        bool operator==(const DeleteRemote&) const = default;
    };
    struct PurgeLocal {
        bool operator==(const PurgeLocal&) const = default;
    };
    struct SignOut {
        bool operator==(const SignOut&) const = default;
    };

    // AccountDeletionController::run tests for the first four alternatives and treats whatever
    // remains as SignOut, so a new command also needs a branch there.
    std::variant<PrepareLocalPurge, Reauthenticate, DeleteRemote, PurgeLocal, SignOut> value;

    bool operator==(const AccountDeletionCommand&) const = default;
};

// At most one command; a result only when the run is over or the request was ignored.
struct AccountDeletionTransition {
    // The complete successor, not a change to apply: the controller overwrites its own machine
    // with it.
    AccountDeletionMachine machine;
    // The controller runs the front element only, so a second command would be lost.
    std::vector<AccountDeletionCommand> commands;
    // Looked at before the commands: once it is set the run ends, and a command next to it is not
    // carried out.
    std::optional<AccountDeletionControllerResult> result;

    bool operator==(const AccountDeletionTransition&) const = default;
};

}  // namespace quorla::app_logic
