// How test failures show launch results and gate states.
#pragma once

#include <ostream>

#include "AppLogic/ClientUpdate/ClientUpdateGateState.h"
#include "AppLogic/ClientUpdate/LaunchAppResult.h"

namespace quorla::app_logic {

// The braces set the policy off as one unit inside the longer lines of the printers below, which
// both call this overload.
inline void PrintTo(const ClientUpdatePolicy& policy, std::ostream* out) {
    *out << "{" << policy.minimumSupportedAppVersion << ", " << policy.storeUrl << "}";
}

// An update requirement prints its policy and a failure its reason; whatever is left prints as
// plain "supported".
inline void PrintTo(const LaunchAppResult& result, std::ostream* out) {
    if (const auto* required = std::get_if<LaunchAppResult::UpdateRequired>(&result.value)) {
        *out << "updateRequired ";
        PrintTo(required->policy, out);
    } else if (const auto* failure = std::get_if<LaunchAppResult::Failed>(&result.value)) {
        *out << "failed " << failure->reason;
    } else {
        *out << "supported";
    }
}

// The status comes first for every state. Blocked adds the policy and RecoveryFailed its reason,
// while a state with neither shows the status alone.
inline void PrintTo(const ClientUpdateGateState& state, std::ostream* out) {
    *out << state.status();
    if (const auto* blocked = std::get_if<ClientUpdateGateState::Blocked>(&state.value)) {
        *out << " ";
        PrintTo(blocked->policy, out);
    } else if (const auto* failed =
                   std::get_if<ClientUpdateGateState::RecoveryFailed>(&state.value)) {
        *out << " " << failed->reason;
    }
}

}  // namespace quorla::app_logic
