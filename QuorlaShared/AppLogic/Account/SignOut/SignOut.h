// The values of signing out: the step that failed, what the screen shows, and the machine with
// its events and commands.
#pragma once

#include <array>
#include <optional>
#include <string_view>
#include <variant>
#include <vector>

#include "AppLogic/Account/AccountErrorCodes.h"
#include "AppLogic/Account/Deletion/AccountDeletion.h"
#include "Domain/Core/RawValue.h"

namespace quorla::app_logic {

// The step that failed: the push unregistration, the preparation or the purge of the local data,
// or the authentication service's sign-out.
enum class SignOutFailureReason { pushUnregistrationFailed, localPurgeFailed, signOutFailed };

// The steps of a sign-out, in the order a fresh attempt runs them.
enum class SignOutCommand { prepareLocalPurge, unregisterDevice, purgeLocal, signOut };

}  // namespace quorla::app_logic

template <>
struct quorla::domain::RawValues<quorla::app_logic::SignOutFailureReason> {
    using enum quorla::app_logic::SignOutFailureReason;
    static constexpr auto cases =
        std::to_array<RawValueCase<quorla::app_logic::SignOutFailureReason>>({
            {pushUnregistrationFailed, quorla::app_logic::kPushUnregistrationFailed},
            {localPurgeFailed, quorla::app_logic::kLocalPurgeFailed},
            {signOutFailed, quorla::app_logic::kSignOutFailed},
        });
    static constexpr bool codedInJson = false;
};

namespace quorla::app_logic {

// How one sign-out call ended: the outcomes of a deletion run, "FAILED", "IGNORED", "SUCCEEDED".
using SignOutControllerResult = AccountDeletionControllerResult;

// What the screen shows. `FailedWithNotice` is a failure whose notice the server-call layer has
// already shown.
struct SignOutState {
    struct Failed {
        SignOutFailureReason reason = SignOutFailureReason::signOutFailed;
        bool operator==(const Failed&) const = default;
    };
    struct FailedWithNotice {
        SignOutFailureReason reason = SignOutFailureReason::pushUnregistrationFailed;
        bool operator==(const FailedWithNotice&) const = default;
    };
    struct Idle {
        bool operator==(const Idle&) const = default;
    };
    struct SigningOut {
        bool operator==(const SigningOut&) const = default;
    };
    struct Succeeded {
        bool operator==(const Succeeded&) const = default;
    };

    std::variant<Failed, FailedWithNotice, Idle, SigningOut, Succeeded> value;

    // "FAILED" (both failures), "IDLE", "SIGNING_OUT" or "SUCCEEDED".
    [[nodiscard]] std::string_view status() const;

    // The reason the screen still has to show a notice for: only that of a plain failure.
    [[nodiscard]] std::optional<SignOutFailureReason> failureNoticeReason() const;

    bool operator==(const SignOutState&) const = default;
};

// `localPurgeAttempted` (a purge ran to its end) stays set for the machine's life;
// `localPurgeFailed` is the latest purge's failure and implies it.
struct SignOutMachine {
    SignOutState state{SignOutState::Idle{}};
    bool localPurgeFailed = false;
    bool localPurgeAttempted = false;

    bool operator==(const SignOutMachine&) const = default;
};

struct SignOutEvent {
    struct LocalPurgePrepared {
        bool succeeded = false;
        bool operator==(const LocalPurgePrepared&) const = default;
    };
    struct PushRegistrationRemoved {
        bool succeeded = false;
        bool noticeHandled = false;
        bool operator==(const PushRegistrationRemoved&) const = default;
    };
    struct LocalPurgeCompleted {
        bool succeeded = false;
        bool operator==(const LocalPurgeCompleted&) const = default;
    };
    struct SignOutCompleted {
        bool succeeded = false;
        bool operator==(const SignOutCompleted&) const = default;
    };
    // The user asks to sign out.
    struct SignOut {
        bool operator==(const SignOut&) const = default;
    };
    // The outcome of an attempt has been shown.
    struct Reset {
        bool operator==(const Reset&) const = default;
    };

    std::variant<LocalPurgePrepared, PushRegistrationRemoved, LocalPurgeCompleted, SignOutCompleted,
                 SignOut, Reset>
        value;

    bool operator==(const SignOutEvent&) const = default;
};

// At most one command; a result when the attempt is over or the event was ignored, never both.
struct SignOutTransition {
    SignOutMachine machine;
    std::vector<SignOutCommand> commands;
    std::optional<SignOutControllerResult> result;

    bool operator==(const SignOutTransition&) const = default;
};

}  // namespace quorla::app_logic
