// The pure transitions of onboarding.
#pragma once

#include <optional>

#include "AppLogic/Bootstrap/BootstrapResult.h"
#include "AppLogic/Onboarding/OnboardingState.h"

namespace quorla::app_logic::OnboardingLogic {

// Starts onboarding when initial preparation is required and it has neither started nor
// completed; otherwise changes nothing.
[[nodiscard]] OnboardingState begin(OnboardingState state, bool initialPreparationRequired);

// Onboarding is on screen while it has started and not completed.
[[nodiscard]] bool shouldPresent(const OnboardingState& state);

// Prepares `method` while onboarding runs and no other start is preparing; a start before the
// beginning, after completion or during another start changes nothing.
[[nodiscard]] OnboardingState start(OnboardingState state, const OnboardingMethod& method);

// Applies only while `method` itself is preparing (an Apple result never ends a Google start):
// no result (an abandoned sign-in) is idle; ready completes onboarding and hides the login; any
// other result is a failure of the method that keeps the flags.
[[nodiscard]] OnboardingState finish(OnboardingState state, const OnboardingMethod& method,
                                     const std::optional<BootstrapResult>& result);

// While onboarding runs, shows or hides the sign-in choice and clears a finished start's outcome.
// Showing it during a preparation changes nothing; hiding it then keeps the preparation.
[[nodiscard]] OnboardingState presentLogin(OnboardingState state, bool presented);

// After a sign-out: started, not completed, login hidden, idle, whatever came before.
[[nodiscard]] OnboardingState returnAfterSignOut();

}  // namespace quorla::app_logic::OnboardingLogic
