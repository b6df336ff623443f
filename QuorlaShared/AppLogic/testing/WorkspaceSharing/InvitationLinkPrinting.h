// How test failures show invitation link resolutions, states and transitions.
#pragma once

#include <ostream>
#include <variant>

#include "AppLogic/WorkspaceSharing/InvitationLinkResolution.h"
#include "AppLogic/WorkspaceSharing/InvitationLinkTransition.h"

namespace quorla::app_logic {

// GoogleTest finds PrintTo by argument-dependent lookup, so these overloads must stay in the
// namespace of the printed types, not in its `testing` namespace.
inline void PrintTo(const InvitationLinkResolution& resolution, std::ostream* out) {
    if (const auto* token = std::get_if<InvitationLinkResolution::Token>(&resolution.value)) {
        *out << "token " << token->token;
    } else if (std::holds_alternative<InvitationLinkResolution::Invalid>(resolution.value)) {
        *out << "invalid";
    } else {
        *out << "unhandled";
    }
}

// The last branch takes whatever is neither Joining nor AccountLink, so a new alternative would
// print as "waiting" until it gets its own branch.
inline void PrintTo(const InvitationLinkContinuation& continuation, std::ostream* out) {
    using Continuation = InvitationLinkContinuation;
    if (const auto* joining = std::get_if<Continuation::Joining>(&continuation.value)) {
        *out << "joining " << joining->token;
    } else if (std::holds_alternative<Continuation::AccountLink>(continuation.value)) {
        *out << "accountLink";
    } else {
        *out << "waiting";
    }
}

// With nothing pending and a waiting continuation this prints "{pending none, waiting}".
inline void PrintTo(const InvitationLinkState& state, std::ostream* out) {
    *out << "{pending ";
    if (state.pending) {
        *out << state.pending->token << " received at " << state.pending->receivedAt;
    } else {
        *out << "none";
    }
    *out << ", ";
    // Picks the continuation overload above, which therefore has to be declared before this
    // function.
    PrintTo(state.continuation, out);
    *out << "}";
}

// Tokens are printed for both opening and expiry, so a failure shows which link was meant, as in
// "expired abc".
inline void PrintTo(const InvitationLinkAction& action, std::ostream* out) {
    using Action = InvitationLinkAction;
    if (const auto* openJoin = std::get_if<Action::OpenJoin>(&action.value)) {
        *out << "openJoin " << openJoin->token;
    } else if (const auto* expired = std::get_if<Action::Expired>(&action.value)) {
        *out << "expired " << expired->token;
    } else if (std::holds_alternative<Action::OpenAccountLink>(action.value)) {
        *out << "openAccountLink";
    } else {
        *out << "none";
    }
}

// Joins state and action on one line, such as "{pending none, waiting} with none".
inline void PrintTo(const InvitationLinkTransition& transition, std::ostream* out) {
    PrintTo(transition.state, out);
    *out << " with ";
    PrintTo(transition.action, out);
}

}  // namespace quorla::app_logic
