// How test failures show bootstrap results and states.
#pragma once

#include <ostream>

#include "AppLogic/Bootstrap/BootstrapState.h"

namespace quorla::app_logic {

// "READY u1", "RETRYABLE OFFLINE", "BLOCKED 2.0.0 https://...", "FAILED CONFIGURATION".
inline void PrintTo(const BootstrapResult& result, std::ostream* out) {
    *out << result.status();
    // Ready and Blocked print their own data. The reason is dereferenced only once both are ruled
    // out, because the remaining results are the ones expected to carry one.
    if (const auto* ready = std::get_if<BootstrapResult::Ready>(&result.value)) {
        *out << " " << ready->userID;
    } else if (const auto* blocked = std::get_if<BootstrapResult::Blocked>(&result.value)) {
        *out << " " << blocked->policy.minimumSupportedAppVersion << " "
             << blocked->policy.storeUrl;
    } else {
        *out << " " << *result.reason();
    }
}

// A completed state reuses the result's printer, so a ready result for u1 shows as "completed
// READY u1".
inline void PrintTo(const BootstrapState& state, std::ostream* out) {
    if (const auto* completed = std::get_if<BootstrapState::Completed>(&state.value)) {
        *out << "completed ";
        PrintTo(completed->result, out);
    } else {
        *out << "LOADING";
    }
}

}  // namespace quorla::app_logic
