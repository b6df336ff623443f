#include "AppLogic/TaskList/ReviewBannerLogic.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <vector>

namespace quorla::app_logic {
namespace review_banner_test {

constexpr double kBannerNow = 1741348800000;

TEST(ReviewBannerLogicTest, ShowsFromTenCompletionsOnceTheSuppressionEnds) {
    struct Case {
        const char* name;
        std::int64_t count;
        std::optional<double> suppressedUntil;
        double now;
        bool expected;
    };
    const std::vector<Case> cases{
        {"9 completions", 9, std::nullopt, kBannerNow, false},
        {"10 without suppression", 10, std::nullopt, kBannerNow, true},
        {"suppression ends now", 10, kBannerNow, kBannerNow, true},
        {"suppression ended", 25, kBannerNow - 1, kBannerNow, true},
        {"suppressed one millisecond more", 10, kBannerNow + 1, kBannerNow, false},
        {"suppressed, 9 completions", 9, kBannerNow - 1, kBannerNow, false},
        {"NaN suppression", 10, std::nan(""), kBannerNow, false},
        {"NaN now", 10, kBannerNow, std::nan(""), false},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.name);

        EXPECT_EQ(ReviewBannerLogic::shouldShow(row.count, row.suppressedUntil, row.now),
                  row.expected);
    }
}

TEST(ReviewBannerLogicTest, SuppressionAndRateAction) {
    EXPECT_EQ(ReviewBannerLogic::suppressedUntil(kBannerNow, true), kBannerNow + 31536000000);
    EXPECT_EQ(ReviewBannerLogic::suppressedUntil(kBannerNow, false), kBannerNow + 2592000000);
    EXPECT_EQ(ReviewBannerLogic::rateAction(false), ReviewBannerRateAction::requestSystemReview);
    EXPECT_EQ(ReviewBannerLogic::rateAction(true), ReviewBannerRateAction::openStoreReview);
}

}  // namespace review_banner_test
}  // namespace quorla::app_logic
