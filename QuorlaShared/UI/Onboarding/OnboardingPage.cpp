/*
 * Chooses the page that onboarding opens on and the page that follows a given one, from the
 * arguments alone.
 */
#include "UI/Onboarding/OnboardingPage.h"

#include <variant>

namespace quorla::ui::OnboardingPages {

using app_logic::OnboardingOperation;

OnboardingPage initialPage(app_logic::OnboardingPreparationState preparation,
                           const OnboardingOperation& operation) {
    // Loading is tested first and wins over the operation: even a federated start opens on
    // reminders while it loads.
    if (preparation == app_logic::OnboardingPreparationState::loading) {
        return OnboardingPage::reminders;
    }
    // Stays null when the operation is neither preparing nor failed, which leads to sharing.
    const app_logic::OnboardingMethod* method = nullptr;
    if (const auto* preparing = std::get_if<OnboardingOperation::Preparing>(&operation.value)) {
        method = &preparing->method;
    } else if (const auto* failed = std::get_if<OnboardingOperation::Failed>(&operation.value)) {
        method = &failed->method;
    }
    // An anonymous start that runs or failed comes back to the page of its button.
    if (method != nullptr &&
        std::holds_alternative<app_logic::OnboardingMethod::Anonymous>(method->value)) {
        return OnboardingPage::reminders;
    }
    return OnboardingPage::sharing;
}

std::optional<OnboardingPage> next(OnboardingPage page) {
    constexpr auto pages = domain::allCases<OnboardingPage>();
    // The bound leaves out the last page, which has no successor: with three pages only indices 0
    // and 1 are tried.
    for (std::size_t index = 0; index + 1 < pages.size(); ++index) {
        if (pages[index] == page) {
            return pages[index + 1];
        }
    }
    return std::nullopt;
}

}  // namespace quorla::ui::OnboardingPages
