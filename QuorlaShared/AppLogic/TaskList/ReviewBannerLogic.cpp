/*
 * Gates the rating banner on a completion count and an optional suppression end, and works out
 * that end as a millisecond time which a later shouldShow call compares with its own now.
 */
#include "AppLogic/TaskList/ReviewBannerLogic.h"

namespace quorla::app_logic::ReviewBannerLogic {
namespace {

// The count itself qualifies: 9 completions keep the banner away whatever the suppression says, 10
// let the suppression decide.
constexpr std::int64_t kCompletionsBeforeAsking = 10;
// 365 days of 86,400,000 ms each; the put-off span below is 30 such days.
constexpr double kRatedSuppressionMilliseconds = 31536000000;
constexpr double kPutOffSuppressionMilliseconds = 2592000000;

}  // namespace

bool shouldShow(std::int64_t completionCount, std::optional<double> suppressedUntilMilliseconds,
                double nowMilliseconds) {
    if (completionCount < kCompletionsBeforeAsking) {
        return false;
    }
    // A comparison with NaN is false, so an unreadable time keeps the banner away.
    return !suppressedUntilMilliseconds || nowMilliseconds >= *suppressedUntilMilliseconds;
}

double suppressedUntil(double nowMilliseconds, bool rated) {
    return nowMilliseconds +
           (rated ? kRatedSuppressionMilliseconds : kPutOffSuppressionMilliseconds);
}

ReviewBannerRateAction rateAction(bool hasRequestedSystemReview) {
    return hasRequestedSystemReview ? ReviewBannerRateAction::openStoreReview
                                    : ReviewBannerRateAction::requestSystemReview;
}

}  // namespace quorla::app_logic::ReviewBannerLogic
