// How test failures show onboarding states.
#pragma once

#include <ostream>

#include "AppLogic/Onboarding/OnboardingState.h"
#include "AppLogic/testing/Bootstrap/BootstrapPrinting.h"

namespace quorla::app_logic {

// Whatever is not federated prints as ANONYMOUS, so a further alternative would need its own
// branch here.
inline void PrintTo(const OnboardingMethod& method, std::ostream* out) {
    if (const auto* federated = std::get_if<OnboardingMethod::Federated>(&method.value)) {
        *out << domain::toRawValue(federated->provider);
    } else {
        *out << "ANONYMOUS";
    }
}

// The alternatives are tried in turn, and idle is the fallback for whatever is not preparing,
// failed or completed. A completed operation with user id u1 prints as "completed u1"; a failed
// one prints its method, a space and its result.
inline void PrintTo(const OnboardingOperation& operation, std::ostream* out) {
    using Operation = OnboardingOperation;
    if (const auto* preparing = std::get_if<Operation::Preparing>(&operation.value)) {
        *out << "preparing ";
        PrintTo(preparing->method, out);
    } else if (const auto* failed = std::get_if<Operation::Failed>(&operation.value)) {
        *out << "failed ";
        PrintTo(failed->method, out);
        *out << " ";
        PrintTo(failed->result, out);
    } else if (const auto* completed = std::get_if<Operation::Completed>(&operation.value)) {
        *out << "completed " << completed->userID;
    } else {
        *out << "idle";
    }
}

// The operation's text comes last and without a label, so an idle state ends in ", idle}".
inline void PrintTo(const OnboardingState& state, std::ostream* out) {
    *out << "{hasStarted " << state.hasStarted << ", isCompleted " << state.isCompleted
         << ", loginPresented " << state.loginPresented << ", ";
    PrintTo(state.operation, out);
    *out << "}";
}

}  // namespace quorla::app_logic
