// What moves a pending invitation on, and what the application must do after each move.
#pragma once

#include <string>
#include <variant>

#include "AppLogic/WorkspaceSharing/InvitationLinkState.h"

namespace quorla::app_logic {

struct InvitationLinkEvent {
    // A link with a valid token arrived.
    struct Received {
        std::string token;

        bool operator==(const Received&) const = default;
    };
    // The session may have changed or time has passed: evaluate again.
    struct SessionChanged {
        bool operator==(const SessionChanged&) const = default;
    };
    // The server accepted the pending invitation.
    struct Accepted {
        bool operator==(const Accepted&) const = default;
    };
    // The user abandoned the invitation.
    struct Cancelled {
        bool operator==(const Cancelled&) const = default;
    };

    std::variant<Received, SessionChanged, Accepted, Cancelled> value;

    bool operator==(const InvitationLinkEvent&) const = default;
};

struct InvitationLinkAction {
    // Show the join screen for `token`.
    struct OpenJoin {
        std::string token;

        bool operator==(const OpenJoin&) const = default;
    };
    // The invitation with `token` was dropped: it reached the retention limit.
    struct Expired {
        std::string token;

        bool operator==(const Expired&) const = default;
    };
    struct None {
        bool operator==(const None&) const = default;
    };
    // Ask the user to link the anonymous account before joining.
    struct OpenAccountLink {
        bool operator==(const OpenAccountLink&) const = default;
    };

    std::variant<OpenJoin, Expired, None, OpenAccountLink> value;

    bool operator==(const InvitationLinkAction&) const = default;
};

struct InvitationLinkTransition {
    InvitationLinkState state;
    InvitationLinkAction action;

    bool operator==(const InvitationLinkTransition&) const = default;
};

}  // namespace quorla::app_logic
