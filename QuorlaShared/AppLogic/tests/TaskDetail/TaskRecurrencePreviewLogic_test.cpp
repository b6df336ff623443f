/*
 * Checks the recurrence preview for one fixed rule, daily at 09:00 in Tokyo, first as structured
 * appearances and then as localized text. Both paths start from the same rule and from a boundary
 * just before the first appearance, so expected values are whole days added to one known instant.
 * The last test shows that formatting reports rule errors and time zone errors through one
 * variant.
 */
#include "AppLogic/TaskDetail/TaskRecurrencePreviewLogic.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "AppLogic/testing/TaskList/IcuDateText.h"

namespace quorla::app_logic {
namespace {

using Rule = domain::RecurrenceRuleValue<domain::IanaTimeZone>;

// Daily at 09:00 in Tokyo (00:00 UTC) from 2025-02-07.
const Rule kDailyInTokyo{domain::ScheduledDailyRecurrenceValue<domain::IanaTimeZone>{
    .anchorDate = {7, 2, 2025},
    .every = 1,
    .localTime = {9, 0},
    .timeZone = domain::IanaTimeZone{"Asia/Tokyo"}}};
// 2025-02-07T00:00Z, the first appearance.
constexpr std::int64_t kFirstSeconds = 1738886400;
// One second early, so the first appearance lies strictly after the boundary and has to be listed.
const domain::Instant kPreviewBoundary{kFirstSeconds - 1, 0};

TEST(TaskRecurrencePreviewLogicTest, AppearancesAfterTheBoundary) {
    const auto two =
        TaskRecurrencePreviewLogic::create(kDailyInTokyo, kPreviewBoundary, 2, std::nullopt);

    ASSERT_TRUE(two.has_value());
    EXPECT_EQ(
        *two,
        (std::vector<domain::RecurrenceAppearance>{
            {domain::Instant{kFirstSeconds, 0}, domain::IanaTimeZone{"Asia/Tokyo"}},
            {domain::Instant{kFirstSeconds + 86400, 0}, domain::IanaTimeZone{"Asia/Tokyo"}}}));
    // A count of six is refused outright with an error, not cut down to a shorter list.
    EXPECT_EQ(TaskRecurrencePreviewLogic::create(kDailyInTokyo, kPreviewBoundary, 6, std::nullopt),
              (std::expected<std::vector<domain::RecurrenceAppearance>, domain::DomainError>(
                  std::unexpected(domain::DomainError{"RECURRENCE_PREVIEW_COUNT_INVALID"}))));
}

TEST(TaskRecurrencePreviewLogicTest, TextsInTheDeviceZone) {
    const auto texts = TaskRecurrencePreviewLogic::format(kDailyInTokyo, kPreviewBoundary, "en-XA",
                                                          "America/New_York");

    ASSERT_TRUE(texts.has_value());
    // Fatal on purpose, because the loop below indexes entries 0 to 4.
    ASSERT_EQ(texts->size(), 5u);
    for (std::size_t day = 0; day < 5; ++day) {
        SCOPED_TRACE(day);
        // New York is five hours behind UTC in February.
        const double wallClock =
            (static_cast<double>(kFirstSeconds) + static_cast<double>(day) * 86400 - 5 * 3600) *
            1000;

        // Day 0 is 00:00 UTC on 7 February, so the text must read 19:00 on the 6th.
        EXPECT_EQ((*texts)[day], testing::icuShortDateTimeText("en", wallClock));
    }
}

TEST(TaskRecurrencePreviewLogicTest, FailuresOfTheDomainAndOfFormatting) {
    using Failure = std::variant<domain::DomainError, TaskScheduleFormError>;
    Rule corrupt = kDailyInTokyo;
    // An interval of zero would never advance, and the domain error must come through format
    // unchanged.
    std::get<domain::ScheduledDailyRecurrenceValue<domain::IanaTimeZone>>(corrupt.value).every = 0;

    EXPECT_EQ(TaskRecurrencePreviewLogic::format(corrupt, kPreviewBoundary, "en", "UTC").error(),
              Failure(domain::DomainError{"RECURRENCE_INTERVAL_INVALID"}));
    EXPECT_EQ(
        TaskRecurrencePreviewLogic::format(kDailyInTokyo, kPreviewBoundary, "en", "Mars/Olympus")
            .error(),
        Failure(TaskScheduleFormError{.code = "TASK_SCHEDULE_TIME_ZONE_INVALID"}));
}

}  // namespace
}  // namespace quorla::app_logic
