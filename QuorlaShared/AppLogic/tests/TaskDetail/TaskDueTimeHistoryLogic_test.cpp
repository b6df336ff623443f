/*
 * Covers the short history of due times offered to the user and its JSON form. record takes a
 * time, the current list and the moment of use, and returns a new list of at most ten entries in
 * these tests; once full, it drops entries never chosen before those chosen longest ago.
 * displayTimes orders the list for showing, and time reads the clock time of a due. The encode and
 * decode functions carry the list to JSON text and back.
 */
#include "AppLogic/TaskDetail/TaskDueTimeHistoryLogic.h"

#include <cmath>
#include <limits>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "AppLogic/TaskDetail/TaskDueTimeHistoryEntry.h"

namespace quorla::app_logic {
namespace {

using Entries = std::vector<TaskDueTimeHistoryEntry>;
using Times = std::vector<std::string>;

// Keeps the list order, which the eviction tests below depend on.
Times timesOf(const Entries& entries) {
    Times times;
    for (const auto& entry : entries) {
        times.push_back(entry.time);
    }
    return times;
}

// A due at `seconds` since 1970, kept in `zone`.
domain::Due dueAt(std::int64_t seconds, const char* zone) {
    return domain::ScheduledDue{.at = {.seconds = seconds}, .timeZone = domain::IanaTimeZone(zone)};
}

TEST(TaskDueTimeHistoryLogicTest, RecordingAKnownTimeUpdatesItInPlace) {
    const Entries recorded =
        TaskDueTimeHistoryLogic::record("12:00", TaskDueTimeHistoryLogic::initialEntries(), 1000);

    Entries expected = TaskDueTimeHistoryLogic::initialEntries();
    // 12:00 is the second initial entry. It keeps its place and gains a last use, with no second
    // entry appended.
    expected[1].lastUsedMilliseconds = 1000;
    EXPECT_EQ(recorded, expected);
}

TEST(TaskDueTimeHistoryLogicTest, NeverChosenTimesLeaveFirstEarliestTimeOfDayFirst) {
    Entries entries = TaskDueTimeHistoryLogic::initialEntries();
    // None of these five is in the initial list, so each is appended and the list reaches ten.
    for (const char* time : {"01:00", "02:00", "03:00", "04:00", "05:00"}) {
        entries = TaskDueTimeHistoryLogic::record(time, entries, 100);
    }
    ASSERT_EQ(entries.size(), 10U);

    // An eleventh time pushes one out. The initial entries have no last use and leave first, and
    // the earliest of them goes, which brings 12:00 to the front.
    entries = TaskDueTimeHistoryLogic::record("06:00", entries, 200);
    EXPECT_EQ(timesOf(entries), (Times{"12:00", "15:00", "18:00", "21:00", "01:00", "02:00",
                                       "03:00", "04:00", "05:00", "06:00"}));

    // 12:00 is now the earliest entry never chosen, so it is next to go.
    entries = TaskDueTimeHistoryLogic::record("07:00", entries, 300);
    EXPECT_EQ(timesOf(entries).front(), "15:00");
    EXPECT_EQ(entries.size(), 10U);
}

TEST(TaskDueTimeHistoryLogicTest, AmongChosenTimesTheOldestLeavesThenTheEarlierTimeOfDay) {
    Entries entries;
    // All ten entries have been used: two at moment 5, the others at 62 to 69.
    for (int hour = 10; hour < 20; ++hour) {
        // 10:00 and 11:00 share the oldest use; 10:00 sorts first.
        entries.push_back({.time = std::to_string(hour) + ":00",
                           .lastUsedMilliseconds = hour < 12 ? 5.0 : 50.0 + hour});
    }
    // List order would pick 11:00 first; the time of day decides.
    std::swap(entries[0], entries[1]);

    entries = TaskDueTimeHistoryLogic::record("23:00", entries, 500);
    // 10:00 stood second after the swap and is the one dropped; had 11:00 gone instead, 10:00
    // would be in front.
    EXPECT_EQ(timesOf(entries).front(), "11:00");

    // 11:00 is now alone with the oldest use, so it leaves without a tie.
    entries = TaskDueTimeHistoryLogic::record("22:00", entries, 600);
    EXPECT_EQ(timesOf(entries).front(), "12:00");
}

TEST(TaskDueTimeHistoryLogicTest, RefusedTimesAndMomentsLeaveTheListUnchanged) {
    struct Case {
        const char* name;
        std::string time;
        double at;
    };
    // The first three rows have a valid moment and a bad time, the last two the reverse, so each
    // check is exercised on its own.
    const std::vector<Case> cases{
        {"one-digit hour", "9:00", 1000},
        {"hour 24", "24:00", 1000},
        {"minute 60", "12:60", 1000},
        {"not a number", "08:30", std::nan("")},
        {"infinite", "08:30", std::numeric_limits<double>::infinity()},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.name);

        EXPECT_EQ(TaskDueTimeHistoryLogic::record(
                      row.time, TaskDueTimeHistoryLogic::initialEntries(), row.at),
                  TaskDueTimeHistoryLogic::initialEntries());
    }
}

TEST(TaskDueTimeHistoryLogicTest, DisplayTimesSortByTimeOfDayWhateverTheLastUse) {
    // The latest use belongs to 21:00, yet it is shown last. The two entries for 08:15 both
    // remain, as displayTimes does not merge duplicates.
    const Entries entries{{.time = "21:00", .lastUsedMilliseconds = 9e12},
                          {.time = "08:15", .lastUsedMilliseconds = 1},
                          {.time = "08:15"}};

    EXPECT_EQ(TaskDueTimeHistoryLogic::displayTimes(entries), (Times{"08:15", "08:15", "21:00"}));
}

TEST(TaskDueTimeHistoryLogicTest, ReadsTheDueInTheAskedZoneNotItsOwn) {
    // 2025-01-15 23:30 in Tokyo (UTC+9) is 14:30 UTC.
    const domain::Due tokyo = dueAt(1736951400, "Asia/Tokyo");
    struct Case {
        const char* name;
        domain::Due due;
        std::string zone;
        std::optional<std::string> expected;
    };
    // An unknown zone gives no time at all; there is no fallback to the due's own zone or to UTC.
    const std::vector<Case> cases{
        {"asked in UTC", tokyo, "UTC", "14:30"},
        {"asked in its own zone", tokyo, "Asia/Tokyo", "23:30"},
        {"no due", domain::NoDue{}, "UTC", std::nullopt},
        {"unknown zone", tokyo, "Mars/Olympus", std::nullopt},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.name);

        EXPECT_EQ(TaskDueTimeHistoryLogic::time(row.due, row.zone), row.expected);
    }
}

TEST(TaskDueTimeHistoryEntryTest, WritesTheLastUseOnlyWhenPresentAsPlainDigits) {
    const Entries entries{{.time = "09:00"},
                          {.time = "08:30", .lastUsedMilliseconds = 1736951400123}};

    // The last use is a double, but a whole number must be written without exponent or fraction.
    // An absent one leaves out its key instead of writing null.
    EXPECT_EQ(encodeTaskDueTimeHistory(entries),
              R"([{"time":"09:00"},{"time":"08:30","lastUsedMilliseconds":1736951400123}])");
    EXPECT_EQ(encodeTaskDueTimeHistory({}), "[]");
    // JSON has no number for NaN, so one such entry makes the whole encoding fail.
    EXPECT_EQ(encodeTaskDueTimeHistory({{.time = "09:00", .lastUsedMilliseconds = std::nan("")}}),
              std::nullopt);
}

TEST(TaskDueTimeHistoryEntryTest, ReadsTheElementsThatDecodeAndSkipsTheOthers) {
    struct Case {
        const char* name;
        std::string bytes;
        std::optional<Entries> expected;
    };
    // A bad element costs only itself: the first row keeps 07:00 and drops the number and the
    // object without a time. When the text is not JSON or its root is not an array, the result is
    // nullopt, which differs from an empty list.
    const std::vector<Case> cases{
        {"broken elements", R"([{"time":"07:00"}, 5, {"x":1}])", Entries{{.time = "07:00"}}},
        {"empty array", "[]", Entries{}},
        {"last use read, other keys ignored",
         R"([{"lastUsedMilliseconds":12.5,"time":"07:00","extra":true}])",
         Entries{{.time = "07:00", .lastUsedMilliseconds = 12.5}}},
        {"null last use reads as absent", R"([{"time":"07:00","lastUsedMilliseconds":null}])",
         Entries{{.time = "07:00"}}},
        {"last use of another type", R"([{"time":"07:00","lastUsedMilliseconds":"1"}])", Entries{}},
        {"time not a string", R"([{"time":700}])", Entries{}},
        {"object", R"({"time":"07:00"})", std::nullopt},
        {"not JSON", "[{", std::nullopt},
        {"nothing", "", std::nullopt},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.name);

        EXPECT_EQ(decodeTaskDueTimeHistory(row.bytes), row.expected);
    }
}

TEST(TaskDueTimeHistoryEntryTest, WrittenEntriesReadBack) {
    const Entries entries{{.time = "09:00"}, {.time = "08:30", .lastUsedMilliseconds = 1.5}};

    // The dereference needs an encoding that succeeded, which holds because the one last use here
    // is finite. Its fraction must survive the round trip.
    EXPECT_EQ(decodeTaskDueTimeHistory(*encodeTaskDueTimeHistory(entries)), entries);
}

}  // namespace
}  // namespace quorla::app_logic
