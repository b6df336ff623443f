/*
 * Checks how a due is built from a day, a time and a zone, mostly with tables of named rows run
 * under SCOPED_TRACE. Two helpers turn a wall clock reading into an instant and then into the
 * expected Due, so the rows hold readable times instead of raw numbers. The logic takes the
 * current moment as milliseconds in a double, while a Due stores whole seconds. A refused input
 * comes back as a TaskListScheduleError with a code, or as nullopt where the result is optional.
 */
#include "AppLogic/TaskList/TaskQuickDueLogic.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "AppLogic/TaskList/DueCalendar.h"
#include "AppLogic/testing/TaskDetail/WallClockReading.h"

namespace quorla::app_logic {
namespace {

using testing::wallClock;

// The instant `zone` shows the reading at (the reading must exist there).
double instantAt(const DueLocalDateTime& reading, const char* zone) {
    // value() throws when the reading has no instant, so a mistyped row stops the test with an
    // exception instead of comparing a made-up number.
    return dueInstantMilliseconds(reading, zone).value();
}

// The division by 1000 turns milliseconds into the seconds an Instant counts, and its second field
// stays 0. The zone is stored exactly as passed.
domain::Due quickDueAt(const DueLocalDateTime& reading, const char* zone) {
    return domain::ScheduledDue{
        domain::Instant{static_cast<std::int64_t>(instantAt(reading, zone) / 1000), 0},
        domain::IanaTimeZone{zone}};
}

std::expected<domain::Due, TaskListScheduleError> quickFailure(const char* code) {
    return std::unexpected(TaskListScheduleError{code});
}

// The answer depends on whether the target is today in the given zone. Today gives the next whole
// hour, and a full hour moves on too, so 09:00 gives 10:00. Another day gives 09:00.
TEST(TaskQuickDueLogicTest, DefaultTimeIsTheNextWholeHourToday) {
    struct Case {
        const char* name;
        std::string target;
        DueLocalDateTime now;
        std::optional<std::string> expected;
    };
    // At 23:05 the next whole hour would be 24:00, which schedule refuses, so the last hour gives
    // 23:59. "2025-3-7" means the same day as now but is not written the way today is, so it
    // counts as another day and gets 09:00, not 16:00.
    const std::vector<Case> cases{
        {"early morning", "2025-03-07", wallClock(2025, 3, 7, 8, 10), "09:00"},
        {"at nine sharp", "2025-03-07", wallClock(2025, 3, 7, 9, 0), "10:00"},
        {"late evening", "2025-03-07", wallClock(2025, 3, 7, 22, 59), "23:00"},
        {"the last hour", "2025-03-07", wallClock(2025, 3, 7, 23, 5), "23:59"},
        {"another day", "2025-03-08", wallClock(2025, 3, 7, 23, 5), "09:00"},
        {"a date written otherwise", "2025-3-7", wallClock(2025, 3, 7, 15, 0), "09:00"},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.name);

        EXPECT_EQ(TaskQuickDueLogic::defaultTime(row.target, instantAt(row.now, "UTC"), "UTC"),
                  row.expected);
    }
    EXPECT_EQ(TaskQuickDueLogic::defaultTime("2025-03-07", 0, "Mars/Olympus"), std::nullopt);
}

// Several inputs are wrong in more than one way, and the code returned shows which check runs
// first. The written form of the date comes before the time, and the time comes before the
// question whether the day exists.
TEST(TaskQuickDueLogicTest, ScheduleChecksInOrder) {
    struct Case {
        const char* name;
        std::string date;
        std::string time;
        std::string zone;
        std::expected<domain::Due, TaskListScheduleError> expected;
    };
    // "2025-02-30" with "24:00" reports the time, yet with "09:00" it reports the date.
    // "2025-+3-07" passes because it has ten characters and "+3" reads as 3. "europe/berlin" finds
    // its zone but is stored as typed. On 2025-03-30 Berlin clocks jump from 02:00 to 03:00, so
    // 02:30 never occurs there.
    const std::vector<Case> cases{
        {"a due", "2025-03-07", "09:30", "Europe/Berlin",
         quickDueAt(wallClock(2025, 3, 7, 9, 30), "Europe/Berlin")},
        {"a zone kept as typed", "2025-03-07", "09:30", "europe/berlin",
         domain::Due{domain::ScheduledDue{
             domain::Instant{static_cast<std::int64_t>(
                                 instantAt(wallClock(2025, 3, 7, 9, 30), "Europe/Berlin") / 1000),
                             0},
             domain::IanaTimeZone{"europe/berlin"}}}},
        {"a sign inside the date", "2025-+3-07", "09:30", "UTC",
         quickDueAt(wallClock(2025, 3, 7, 9, 30), "UTC")},
        {"nine characters", "2025-2-07", "09:00", "UTC",
         quickFailure("TASK_SCHEDULE_DATE_INVALID")},
        {"no such day", "2025-02-30", "09:00", "UTC", quickFailure("TASK_SCHEDULE_DATE_INVALID")},
        {"month 13", "2025-13-01", "09:00", "UTC", quickFailure("TASK_SCHEDULE_DATE_INVALID")},
        {"two pieces", "2025--0307", "09:00", "UTC", quickFailure("TASK_SCHEDULE_DATE_INVALID")},
        {"a bad date before a bad time", "2025-2-07", "9:00", "Mars/Olympus",
         quickFailure("TASK_SCHEDULE_DATE_INVALID")},
        {"four characters", "2025-02-07", "9:00", "UTC",
         quickFailure("TASK_SCHEDULE_TIME_INVALID")},
        {"hour 24", "2025-02-07", "24:00", "UTC", quickFailure("TASK_SCHEDULE_TIME_INVALID")},
        {"minute 60", "2025-02-07", "10:60", "UTC", quickFailure("TASK_SCHEDULE_TIME_INVALID")},
        {"a bad time before a missing day", "2025-02-30", "24:00", "UTC",
         quickFailure("TASK_SCHEDULE_TIME_INVALID")},
        {"an unknown zone", "2025-02-07", "09:00", "Mars/Olympus",
         quickFailure("TASK_SCHEDULE_TIME_ZONE_INVALID")},
        {"a skipped time", "2025-03-30", "02:30", "Europe/Berlin",
         quickFailure("TASK_SCHEDULE_LOCAL_TIME_INVALID")},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.name);

        EXPECT_EQ(TaskQuickDueLogic::schedule(row.date, row.time, row.zone), row.expected);
    }
}

TEST(TaskQuickDueLogicTest, QuickDuesKeepTheWallClockTimeOnThisDevice) {
    // The day before Berlin's change to summer time, so "tomorrow" spans a day of 23 hours and
    // adding 24 hours would miss the expected wall clock time.
    const double now = instantAt(wallClock(2025, 3, 29, 10, 0), "Europe/Berlin");
    struct Case {
        const char* name;
        QuickDueDay day;
        domain::Due current;
        std::expected<domain::Due, TaskListScheduleError> expected;
    };
    // An existing due lends its time as read in the device's zone: 22:00 in Tokyo is 13:00 UTC,
    // hence 14:00 in Berlin. Without a due the default time applies: 11:00 today, since now is
    // 10:00, and 09:00 tomorrow.
    const std::vector<Case> cases{
        {"tomorrow at the task's time", QuickDueDay::tomorrow,
         quickDueAt(wallClock(2025, 3, 29, 14, 30), "Europe/Berlin"),
         quickDueAt(wallClock(2025, 3, 30, 14, 30), "Europe/Berlin")},
        {"tomorrow into the skipped hour", QuickDueDay::tomorrow,
         quickDueAt(wallClock(2025, 3, 29, 2, 30), "Europe/Berlin"),
         quickFailure("TASK_SCHEDULE_LOCAL_TIME_INVALID")},
        {"the time as this device shows it", QuickDueDay::today,
         quickDueAt(wallClock(2025, 3, 29, 22, 0), "Asia/Tokyo"),
         quickDueAt(wallClock(2025, 3, 29, 14, 0), "Europe/Berlin")},
        {"today without due", QuickDueDay::today, domain::Due{},
         quickDueAt(wallClock(2025, 3, 29, 11, 0), "Europe/Berlin")},
        {"tomorrow without due", QuickDueDay::tomorrow, domain::Due{},
         quickDueAt(wallClock(2025, 3, 30, 9, 0), "Europe/Berlin")},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.name);

        EXPECT_EQ(TaskQuickDueLogic::create(row.day, row.current, now, "Europe/Berlin"),
                  row.expected);
    }
    EXPECT_EQ(TaskQuickDueLogic::create(QuickDueDay::today, domain::Due{}, now, "Mars/Olympus"),
              quickFailure("TASK_SCHEDULE_TIME_ZONE_INVALID"));
    // A NaN moment has no local date, and it reports the time zone code even though "UTC" is a
    // valid zone.
    EXPECT_EQ(TaskQuickDueLogic::create(QuickDueDay::today, domain::Due{}, std::nan(""), "UTC"),
              quickFailure("TASK_SCHEDULE_TIME_ZONE_INVALID"));
}

TEST(TaskQuickDueLogicTest, DueFromARecognisedPhrase) {
    const double now = instantAt(wallClock(2025, 6, 10, 8, 0), "UTC");
    const domain::DuePhraseCandidate withTime{
        .date = "2025-06-11", .end = 0, .ranges = {}, .start = 0, .time = "18:15"};
    const domain::DuePhraseCandidate withoutTime{
        .date = "2025-06-10", .end = 0, .ranges = {}, .start = 0, .time = std::nullopt};

    EXPECT_EQ(TaskQuickDueLogic::fromCandidate(withTime, now, "UTC"),
              quickDueAt(wallClock(2025, 6, 11, 18, 15), "UTC"));
    // A phrase without a time falls back to the default time. Its date is today and now is 08:00,
    // so the next whole hour is 09:00.
    EXPECT_EQ(TaskQuickDueLogic::fromCandidate(withoutTime, now, "UTC"),
              quickDueAt(wallClock(2025, 6, 10, 9, 0), "UTC"));
    EXPECT_EQ(TaskQuickDueLogic::fromCandidate(withoutTime, now, "Mars/Olympus"),
              quickFailure("TASK_SCHEDULE_TIME_ZONE_INVALID"));
}

TEST(TaskQuickDueLogicTest, ClockOverdueAndBoundary) {
    struct Case {
        const char* name;
        DueLocalDateTime now;
        std::int64_t isoWeekday;
    };
    // ISO weekdays run from 1 for Monday to 7 for Sunday. Midnight on 1970-01-01 in Tokyo is still
    // 1969-12-31 15:00 UTC, a negative instant, so the date and weekday must come from local time
    // and must also hold before 1970.
    const std::vector<Case> cases{
        {"Thursday 1970-01-01", wallClock(1970, 1, 1, 0, 0), 4},
        {"Sunday", wallClock(2025, 3, 9, 23, 59), 7},
        {"Monday", wallClock(2025, 3, 10, 7, 5), 1},
        {"Wednesday before 1970", wallClock(1969, 12, 31, 12, 0), 3},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.name);

        // Minutes count from local midnight, for example 7 * 60 + 5 = 425 for Monday at 07:05.
        EXPECT_EQ(TaskQuickDueLogic::clock(instantAt(row.now, "Asia/Tokyo"), "Asia/Tokyo"),
                  (DuePhraseClock{.nowMinutes = row.now.hour * 60 + row.now.minute,
                                  .today = {.day = row.now.day,
                                            .isoWeekday = row.isoWeekday,
                                            .month = row.now.month,
                                            .year = row.now.year}}));
    }
    EXPECT_EQ(TaskQuickDueLogic::clock(0, "Mars/Olympus"), std::nullopt);

    // The due lies at 100 seconds, which is 100000 milliseconds. It is overdue only strictly after
    // that moment, so half a millisecond later counts and the exact moment does not.
    const domain::Due due{
        domain::ScheduledDue{domain::Instant{100, 0}, domain::IanaTimeZone{"UTC"}}};
    EXPECT_FALSE(TaskQuickDueLogic::isOverdue(due, 100000));
    EXPECT_TRUE(TaskQuickDueLogic::isOverdue(due, 100000.5));
    EXPECT_FALSE(TaskQuickDueLogic::isOverdue(domain::Due{}, 1e15));
    // The boundary is the start of the next local day, given in seconds although the moment passed
    // in is in milliseconds.
    EXPECT_EQ(TaskQuickDueLogic::todayBoundarySeconds(
                  instantAt(wallClock(2025, 3, 7, 12, 0), "UTC"), "UTC"),
              instantAt(wallClock(2025, 3, 8, 0, 0), "UTC") / 1000);
}

}  // namespace
}  // namespace quorla::app_logic
