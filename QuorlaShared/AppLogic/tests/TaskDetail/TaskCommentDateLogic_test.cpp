/*
 * Checks the text that shows when a comment was created, whose template depends on how the
 * creation day relates to the current day in the device's zone. Wall-clock readings in one fixed
 * zone are turned into instants, formatted, and compared with what ICU gives for the expected
 * template. Input that cannot be read gives no text.
 */
#include "AppLogic/TaskDetail/TaskCommentDateLogic.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "AppLogic/TaskDetail/TaskScheduleDateTimeLogic.h"
#include "AppLogic/testing/TaskDetail/WallClockReading.h"
#include "AppLogic/testing/TaskList/IcuDateText.h"

namespace quorla::app_logic {
namespace {

using testing::wallClock;

constexpr char kZone[] = "Asia/Tokyo";
// Nine hours, or 32400000 milliseconds. A constant is enough because Tokyo has no daylight saving
// time on the dates used here.
constexpr double kTokyoOffsetMilliseconds = 9 * 3600 * 1000;

double tokyoMilliseconds(const TaskScheduleDateTimeLogic::LocalDateTime& local) {
    return TaskScheduleDateTimeLogic::milliseconds(local, kZone).value();
}

domain::Instant instantAt(double milliseconds) {
    // floor and not a cast, which would round times before 1970 towards zero: -1500 ms must become
    // second -2, not -1.
    return domain::Instant{.seconds = static_cast<std::int64_t>(std::floor(milliseconds / 1000)),
                           .nanoseconds = 0};
}

TEST(TaskCommentDateLogicTest, ChoosesTheTemplateByTheDeviceZonesCalendar) {
    struct Case {
        const char* name;
        TaskScheduleDateTimeLogic::LocalDateTime created;
        TaskScheduleDateTimeLogic::LocalDateTime now;
        const char* skeleton;
    };
    // The calendar decides, not the time elapsed. Two minutes across midnight already add month
    // and day, and two minutes across New Year add the year, while almost 24 hours within one day
    // show the time alone. A creation time in the future follows the same rule.
    const std::vector<Case> cases{
        {"earlier the same day", wallClock(2025, 3, 4, 0, 1), wallClock(2025, 3, 4, 23, 59), "jmm"},
        {"23:59 read at 00:01 the next day", wallClock(2025, 3, 4, 23, 59),
         wallClock(2025, 3, 5, 0, 1), "MMddjmm"},
        {"across New Year", wallClock(2024, 12, 31, 23, 59), wallClock(2025, 1, 1, 0, 1),
         "yyyyMMddjmm"},
        {"a comment from the future the next year", wallClock(2026, 1, 1, 9, 0),
         wallClock(2025, 12, 31, 9, 0), "yyyyMMddjmm"},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.name);
        const double created = tokyoMilliseconds(row.created);

        // The expected text is built from milliseconds shifted by the zone offset: 23:59 in Tokyo
        // is 14:59 in UTC, and the shift brings the reading back to 23:59.
        EXPECT_EQ(TaskCommentDateLogic::formatCreatedAt(instantAt(created), "en", kZone,
                                                        tokyoMilliseconds(row.now)),
                  testing::icuTemplateText("en", row.skeleton, created + kTokyoOffsetMilliseconds));
    }
}

TEST(TaskCommentDateLogicTest, PseudoLocaleAndWhatCannotBeRead) {
    const double created = tokyoMilliseconds(wallClock(2025, 3, 4, 23, 59));
    const double now = tokyoMilliseconds(wallClock(2025, 3, 5, 0, 1));
    const domain::Instant instant = instantAt(created);

    // The pseudo-locale must read exactly like plain English.
    EXPECT_EQ(TaskCommentDateLogic::formatCreatedAt(instant, "en-XA", kZone, now),
              TaskCommentDateLogic::formatCreatedAt(instant, "en", kZone, now));
    EXPECT_EQ(TaskCommentDateLogic::formatCreatedAt(instant, "de", kZone, now),
              testing::icuTemplateText("de", "MMddjmm", created + kTokyoOffsetMilliseconds));
    // An unknown zone, a current time that is not a number and an instant beyond the representable
    // range each give an empty result instead of an exception.
    EXPECT_EQ(TaskCommentDateLogic::formatCreatedAt(instant, "en", "Mars/Olympus", now),
              std::nullopt);
    EXPECT_EQ(TaskCommentDateLogic::formatCreatedAt(instant, "en", kZone,
                                                    std::numeric_limits<double>::quiet_NaN()),
              std::nullopt);
    EXPECT_EQ(
        TaskCommentDateLogic::formatCreatedAt(
            domain::Instant{.seconds = std::numeric_limits<std::int64_t>::max(), .nanoseconds = 0},
            "en", kZone, now),
        std::nullopt);
}

}  // namespace
}  // namespace quorla::app_logic
