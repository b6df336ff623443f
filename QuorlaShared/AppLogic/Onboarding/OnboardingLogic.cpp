/*
 * Computes each onboarding state from the previous one and an event; the state comes in by value
 * and goes back unchanged when the event does not apply. `begin` opens onboarding, `start` moves
 * the operation to preparing, and `finish` accepts a result only from there.
 */
#include "AppLogic/Onboarding/OnboardingLogic.h"

namespace quorla::app_logic::OnboardingLogic {
namespace {

using Operation = OnboardingOperation;

bool isPreparing(const OnboardingState& state, const OnboardingMethod& method) {
    const auto* preparing = std::get_if<Operation::Preparing>(&state.operation.value);
    return preparing && preparing->method == method;
}

}  // namespace

OnboardingState begin(OnboardingState state, bool initialPreparationRequired) {
    if (initialPreparationRequired && !state.isCompleted && !state.hasStarted) {
        state.hasStarted = true;
    }
    return state;
}

bool shouldPresent(const OnboardingState& state) {
    return state.hasStarted && !state.isCompleted;
}

OnboardingState start(OnboardingState state, const OnboardingMethod& method) {
    if (shouldPresent(state) && !state.operation.isLoading()) {
        state.operation = {Operation::Preparing{method}};
    }
    return state;
}

OnboardingState finish(OnboardingState state, const OnboardingMethod& method,
                       const std::optional<BootstrapResult>& result) {
    // Also drops a result that arrives after a sign-out has reset the operation to idle.
    if (!isPreparing(state, method)) {
        return state;
    }
    if (!result) {
        state.operation = {Operation::Idle{}};
    } else if (const auto* ready = std::get_if<BootstrapResult::Ready>(&result->value)) {
        state.isCompleted = true;
        state.loginPresented = false;
        state.operation = {Operation::Completed{ready->userID}};
    } else {
        // The method is kept beside the result so that a retry knows what to start again. A failed
        // operation is not loading, so `start` accepts it.
        state.operation = {Operation::Failed{.method = method, .result = *result}};
    }
    return state;
}

OnboardingState presentLogin(OnboardingState state, bool presented) {
    if (!shouldPresent(state) || (presented && state.operation.isLoading())) {
        return state;
    }
    state.loginPresented = presented;
    // Resetting a running preparation to idle would make `finish` discard its result.
    if (!state.operation.isLoading()) {
        state.operation = {Operation::Idle{}};
    }
    return state;
}

OnboardingState returnAfterSignOut() {
    return {.hasStarted = true, .isCompleted = false, .loginPresented = false, .operation = {}};
}

}  // namespace quorla::app_logic::OnboardingLogic
