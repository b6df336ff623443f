// When the banner that asks the user to rate the application shows, how long it stays away, and
// what its rate button does. The counters are the review-banner store's; these rules only read
// them.
#pragma once

#include <cstdint>
#include <optional>

namespace quorla::app_logic {

// The operating system's own rating prompt, or the application's page in the store.
enum class ReviewBannerRateAction { requestSystemReview, openStoreReview };

}  // namespace quorla::app_logic

namespace quorla::app_logic::ReviewBannerLogic {

// From 10 completions on: shown without a suppression, else from the suppression's millisecond on
// (false when either compared value is NaN).
[[nodiscard]] bool shouldShow(std::int64_t completionCount,
                              std::optional<double> suppressedUntilMilliseconds,
                              double nowMilliseconds);

// Now plus 365 days once rated, plus 30 days when put off.
[[nodiscard]] double suppressedUntil(double nowMilliseconds, bool rated);

// The system prompt until it has been requested once, then the store page.
[[nodiscard]] ReviewBannerRateAction rateAction(bool hasRequestedSystemReview);

}  // namespace quorla::app_logic::ReviewBannerLogic
