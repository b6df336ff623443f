// Which public image to show for an onboarding guide, a locale and a platform.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "AppLogic/OnboardingGuide/PublicOnboardingGuideAsset.h"
#include "Domain/Task/Task.h"

namespace quorla::app_logic::OnboardingGuideLogic {

// `ios` for "ios", `android` for "android"; none for anything else (case-sensitive, untrimmed).
[[nodiscard]] std::optional<OnboardingGuidePlatform> resolvePlatform(
    const std::optional<std::string>& text);

// The locale as assets are matched: white space and U+FEFF trimmed from both ends, "_" made "-",
// lower-cased ("zh_Hant " -> "zh-hant").
[[nodiscard]] std::string normalizedLocale(std::string_view locale);

// The first asset, in list order, for the guide's key (exact bytes) and version (exact value), the
// platform and the first candidate locale that has one: the normalised locale, its language (up
// to the first "-"), then "en". Assets whose `publicURL` is not a plain https address (user,
// password, query or fragment) are passed over. None when no candidate finds one.
[[nodiscard]] std::optional<PublicOnboardingGuideAsset> resolve(
    const std::vector<PublicOnboardingGuideAsset>& assets,
    const domain::OnboardingGuideReference& guide, std::string_view locale,
    OnboardingGuidePlatform platform);

}  // namespace quorla::app_logic::OnboardingGuideLogic
