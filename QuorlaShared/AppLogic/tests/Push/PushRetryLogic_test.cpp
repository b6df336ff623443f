/*
 * Pins the text codes of the push error and the table of retry delays, including both extremes of
 * the failure count.
 */
#include <array>
#include <cstdint>
#include <limits>
#include <optional>
#include <string_view>

#include <gtest/gtest.h>

#include "AppLogic/Push/PushRetryLogic.h"
#include "AppLogic/Push/PushWorkerError.h"
#include "Domain/Core/RawValue.h"

namespace quorla::app_logic {
namespace {

TEST(PushWorkerErrorTest, ReadsExactlyItsFourCodes) {
    EXPECT_EQ(domain::allRawValues<PushWorkerError>(),
              (std::array<std::string_view, 4>{"APPLIED_EFFECT_FAILED", "INVALID_RESPONSE",
                                               "LOCAL_OUTBOX", "PUSH_FAILED"}));
    EXPECT_EQ(domain::fromRawValue<PushWorkerError>("LOCAL_OUTBOX"), PushWorkerError::localOutbox);
    // Wrong case, an empty text and a trailing space are all refused, so the match is exact.
    for (const char* text : {"local_outbox", "", "PUSH_FAILED "}) {
        SCOPED_TRACE(text);
        EXPECT_EQ(domain::fromRawValue<PushWorkerError>(text), std::nullopt);
    }
}

TEST(PushRetryLogicTest, DoublesTheBackOffFromFiveSecondsUpToTheCap) {
    struct Case {
        std::int64_t failures;
        double delay;
    };
    // The delay is 5000 doubled for each failure after the first: six failures give 160000, and
    // seven would give 320000 but are held at 300000. Counts below one get the first delay, and
    // the largest count must reach the cap without overflowing.
    for (const auto& row :
         {Case{std::numeric_limits<std::int64_t>::min(), 5000}, Case{-1, 5000}, Case{0, 5000},
          Case{1, 5000}, Case{2, 10000}, Case{3, 20000}, Case{4, 40000}, Case{5, 80000},
          Case{6, 160000}, Case{7, 300000}, Case{8, 300000},
          Case{std::numeric_limits<std::int64_t>::max(), 300000}}) {
        SCOPED_TRACE(row.failures);
        EXPECT_EQ(PushRetryLogic::delayMilliseconds(row.failures), row.delay);
    }
}

}  // namespace
}  // namespace quorla::app_logic
