// The three introductions of the onboarding screen, in the order they are shown.
#pragma once

#include <array>
#include <optional>

#include "AppLogic/Onboarding/OnboardingState.h"
#include "Domain/Core/RawValue.h"

namespace quorla::ui {

// Raw values "sharing", "cloud", "reminders"; `domain::allCases<OnboardingPage>()` is the page
// order, and `domain::fromRawValue` accepts exactly these texts, letter case included.
enum class OnboardingPage { sharing, cloud, reminders };

}  // namespace quorla::ui

template <>
struct quorla::domain::RawValues<quorla::ui::OnboardingPage> {
    using enum quorla::ui::OnboardingPage;
    static constexpr auto cases = std::to_array<RawValueCase<quorla::ui::OnboardingPage>>({
        {sharing, "sharing"},
        {cloud, "cloud"},
        {reminders, "reminders"},
    });
    static constexpr bool codedInJson = false;
};

namespace quorla::ui::OnboardingPages {

// The page a screen first shows: reminders (where the start button is) while a start runs, or
// when the last or running operation is an anonymous start; sharing otherwise. Never cloud.
[[nodiscard]] OnboardingPage initialPage(app_logic::OnboardingPreparationState preparation,
                                         const app_logic::OnboardingOperation& operation);

// The page after `page`; none after the last.
[[nodiscard]] std::optional<OnboardingPage> next(OnboardingPage page);

}  // namespace quorla::ui::OnboardingPages
