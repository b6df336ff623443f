// The pure rules that turn a region code and the user's stored choice into the consent in force,
// and say when the user is to be asked.
#pragma once

#include <optional>
#include <string>

#include "AppLogic/Analytics/AnalyticsConsent.h"

namespace quorla::app_logic::AnalyticsConsentPolicy {

// The region's default. The code is trimmed of the 25 blanks U+0009 to U+000D, U+0020, U+00A0,
// U+1680, U+2000 to U+200A, U+2028, U+2029, U+202F, U+205F, U+3000 and U+FEFF at both ends and
// upper-cased with the full Unicode mapping ("ß" gives "SS"); it is valid when it then is exactly
// two bytes "A" to "Z". A valid code outside optInRegionCodes() is {true, optOut, regionDefault};
// an opt-in region, and any invalid or absent code, is {false, optIn, regionDefault}.
[[nodiscard]] ResolvedAnalyticsConsent resolveInitial(const std::optional<std::string>& regionCode);

// The region default without a choice; with one, its `enabled` under the region's mode, source
// userChoice. The choice's version is not looked at (the storage has dropped other versions).
[[nodiscard]] ResolvedAnalyticsConsent resolve(const std::optional<std::string>& regionCode,
                                               const std::optional<AnalyticsConsentChoice>& choice);

// True exactly for mode optIn with source regionDefault, whatever `enabled` says.
[[nodiscard]] bool shouldPrompt(const ResolvedAnalyticsConsent& consent);

}  // namespace quorla::app_logic::AnalyticsConsentPolicy
