/*
 * Builds the two start methods and tells loading from the rest: an operation loads only while it
 * is preparing, so a failed one leaves the way open for another start.
 */
#include "AppLogic/Onboarding/OnboardingState.h"

namespace quorla::app_logic {

OnboardingMethod OnboardingMethod::federated(FederatedAuthProvider provider) {
    return {Federated{provider}};
}

OnboardingMethod OnboardingMethod::anonymous() {
    return {Anonymous{}};
}

bool canStart(OnboardingPreparationState state) {
    return state != OnboardingPreparationState::loading;
}

bool isLoading(OnboardingPreparationState state) {
    return state == OnboardingPreparationState::loading;
}

bool OnboardingOperation::isLoading() const {
    return std::holds_alternative<Preparing>(value);
}

}  // namespace quorla::app_logic
