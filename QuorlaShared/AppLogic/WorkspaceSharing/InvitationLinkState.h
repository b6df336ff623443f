// The pending invitation and what has been asked of the application for it.
#pragma once

#include <optional>
#include <string>
#include <variant>

#include "AppLogic/WorkspaceSharing/PendingWorkspaceInvitation.h"

namespace quorla::app_logic {

// The situation of the account as the root shell reports it.
enum class InvitationLinkSession {
    // The onboarding screens are shown: no account to join with yet.
    onboarding,
    // Start-up checks, sign-in or the account's local data are not finished.
    loading,
    // Ready, with an account that must be linked to Apple or Google before it can join.
    anonymousReady,
    linkedReady,
};

struct InvitationLinkContinuation {
    // The join screen has been requested for `token`.
    struct Joining {
        std::string token;

        bool operator==(const Joining&) const = default;
    };
    // Nothing requested yet, or the request was withdrawn.
    struct Waiting {
        bool operator==(const Waiting&) const = default;
    };
    // The account-link screen has been requested, because the account is anonymous.
    struct AccountLink {
        bool operator==(const AccountLink&) const = default;
    };

    std::variant<Joining, Waiting, AccountLink> value;

    bool operator==(const InvitationLinkContinuation&) const = default;
};

// At most one invitation waits at a time. Without one the continuation is `Waiting`, and
// `Joining` always names the pending token (the transitions keep both from a state that has them).
struct InvitationLinkState {
    std::optional<PendingWorkspaceInvitation> pending{};
    InvitationLinkContinuation continuation;

    bool operator==(const InvitationLinkState&) const = default;
};

}  // namespace quorla::app_logic
