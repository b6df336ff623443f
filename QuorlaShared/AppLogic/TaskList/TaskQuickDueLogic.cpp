/*
 * Turns a day choice, date and time texts or a phrase candidate into a scheduled due. create,
 * scheduleOn and fromCandidate each settle a date text and a time text, and all of them end in
 * schedule, which parses both texts and builds the due. A failure travels back as an error code,
 * and the callers hand on the code from schedule unchanged. Nothing is kept between calls.
 */
#include "AppLogic/TaskList/TaskQuickDueLogic.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <vector>

#include "AppLogic/TaskDetail/TaskDetailErrorCodes.h"
#include "AppLogic/TaskList/DueCalendar.h"
#include "AppLogic/TaskList/TaskListTodayLogic.h"
#include "Domain/Text/GraphemeLogic.h"
#include "Domain/Time/DueLogic.h"
#include "Domain/Time/Instant.h"

namespace quorla::app_logic::TaskQuickDueLogic {
namespace {

// Both lengths are compared with grapheme counts, not byte counts.
constexpr std::size_t kDateCharacters = 10;
constexpr std::size_t kTimeCharacters = 5;
constexpr std::int64_t kEarliestDefaultHour = 9;

std::unexpected<TaskListScheduleError> scheduleError(const char* code) {
    return std::unexpected(TaskListScheduleError{code});
}

// A piece as a decimal integer of ASCII digits with an optional leading sign.
std::optional<std::int64_t> decimalInteger(std::string_view piece) {
    // std::from_chars accepts a leading minus but no plus, so the plus is taken off first. Without
    // the second test "+-5" would then be read as -5.
    if (piece.starts_with('+')) {
        piece.remove_prefix(1);
        if (piece.starts_with('-')) {
            return std::nullopt;
        }
    }
    std::int64_t value = 0;
    const auto [end, error] = std::from_chars(piece.data(), piece.data() + piece.size(), value);
    // Parsing stops at the first character that is no digit, so only the end test refuses "12a". A
    // number too large for 64 bits sets the error.
    if (piece.empty() || error != std::errc{} || end != piece.data() + piece.size()) {
        return std::nullopt;
    }
    return value;
}

// The integers among the pieces of `text` between `separator`s, empty pieces dropped.
std::vector<std::int64_t> integerPieces(std::string_view text, char separator) {
    std::vector<std::int64_t> integers;
    std::size_t start = 0;
    while (start <= text.size()) {
        // Without another separator find returns npos, and the clamp makes the last piece run to
        // the end of the text. It also keeps the step below from wrapping round to 0 and looping
        // for ever.
        const std::size_t end = std::min(text.find(separator, start), text.size());
        // A piece that is no integer is skipped without notice, so "2025-x-07" yields two values.
        // Callers must therefore check how many they got.
        if (const auto value = decimalInteger(text.substr(start, end - start))) {
            integers.push_back(*value);
        }
        start = end + 1;
    }
    return integers;
}

}  // namespace

std::expected<domain::Due, TaskListScheduleError> create(QuickDueDay day,
                                                         const domain::Due& currentDue,
                                                         double nowMilliseconds,
                                                         std::string_view deviceTimeZone,
                                                         const domain::TimeZoneDatabase& database) {
    const auto now = dueLocalDateTime(nowMilliseconds, deviceTimeZone, database);
    if (!now) {
        return scheduleError(kTaskScheduleTimeZoneInvalid);
    }
    // Tomorrow is worked out from the local reading, not by adding 24 hours to now. From 23:30,
    // with a 23-hour day ahead, 24 hours would end at 00:30 two dates later.
    const auto target = day == QuickDueDay::today ? now : dueAddingDays(1, *now);
    if (!target) {
        return scheduleError(kTaskScheduleTimeZoneInvalid);
    }
    return scheduleOn(dueDateString(*target), currentDue, nowMilliseconds, deviceTimeZone,
                      database);
}

std::expected<domain::Due, TaskListScheduleError> scheduleOn(
    std::string_view targetDate, const domain::Due& currentDue, double nowMilliseconds,
    std::string_view deviceTimeZone, const domain::TimeZoneDatabase& database) {
    std::optional<std::string> time;
    // A scheduled due never consults now, so the result may already be past: a task due at 08:00
    // and moved to today at 15:00 becomes due today at 08:00.
    if (const auto* scheduled = std::get_if<domain::ScheduledDue>(&currentDue)) {
        // The task keeps its time of day as this device shows it, whatever zone it was set in.
        const auto reading = dueLocalDateTime(TaskListTodayLogic::milliseconds(scheduled->at),
                                              deviceTimeZone, database);
        // A failed reading leaves the time empty, and the check shared by both branches below
        // reports it.
        if (reading) {
            time = dueTimeString(*reading);
        }
    } else {
        time = defaultTime(targetDate, nowMilliseconds, deviceTimeZone, database);
    }
    if (!time) {
        return scheduleError(kTaskScheduleLocalTimeInvalid);
    }
    return schedule(targetDate, *time, deviceTimeZone, database);
}

std::optional<std::string> defaultTime(std::string_view targetDate, double nowMilliseconds,
                                       std::string_view deviceTimeZone,
                                       const domain::TimeZoneDatabase& database) {
    const auto now = dueLocalDateTime(nowMilliseconds, deviceTimeZone, database);
    if (!now) {
        return std::nullopt;
    }
    // The dates are compared as text, so a date in any spelling other than that of dueDateString
    // counts as another day.
    if (targetDate != dueDateString(*now)) {
        return "09:00";
    }
    // At 06:20 the next hour is 7 and is raised to 9, giving 09:00. At 14:00 or 14:10 it is 15:00.
    // At 23:05 it would be 24, which is no hour of today, so the last minute of the day is used.
    const std::int64_t nextHour = now->hour + 1;
    if (nextHour > 23) {
        return "23:59";
    }
    return dueTimeString({.hour = std::max(nextHour, kEarliestDefaultHour), .minute = 0});
}

std::expected<domain::Due, TaskListScheduleError> schedule(
    std::string_view date, std::string_view time, std::string_view deviceTimeZone,
    const domain::TimeZoneDatabase& database) {
    const std::vector<std::int64_t> dateParts = integerPieces(date, '-');
    // The two tests complete each other: "2025-3-7" has three integers but only 8 characters,
    // while "2025/03/07" has 10 characters but yields no integer.
    if (domain::GraphemeLogic::countGraphemes(date) != kDateCharacters || dateParts.size() != 3) {
        return scheduleError(kTaskScheduleDateInvalid);
    }
    const std::vector<std::int64_t> timeParts = integerPieces(time, ':');
    // The count must be tested before the parts are indexed. The lower bounds matter too, because
    // "-1:30" has 5 characters and yields two integers.
    if (domain::GraphemeLogic::countGraphemes(time) != kTimeCharacters || timeParts.size() != 2 ||
        timeParts[0] < 0 || timeParts[0] > 23 || timeParts[1] < 0 || timeParts[1] > 59) {
        return scheduleError(kTaskScheduleTimeInvalid);
    }
    const DueLocalDateTime reading{.year = dateParts[0],
                                   .month = dateParts[1],
                                   .day = dateParts[2],
                                   .hour = timeParts[0],
                                   .minute = timeParts[1]};
    // Converting to UTC and back proves that the day exists, since a date like February 30 cannot
    // come back as itself. UTC skips no local times, so the device zone plays no part yet. An
    // empty reading also compares unequal and is refused.
    const auto asUtc = dueUTCMilliseconds(reading);
    if (!asUtc || dueLocalDateTime(*asUtc, "UTC", database) != reading) {
        return scheduleError(kTaskScheduleDateInvalid);
    }
    auto zone = domain::DueLogic::createIanaTimeZone(std::string(deviceTimeZone), database);
    if (!zone || !dueCalendar(deviceTimeZone, database)) {
        return scheduleError(kTaskScheduleTimeZoneInvalid);
    }
    // The UTC value above served only to check the date. The due's instant is computed afresh in
    // the device zone.
    const auto instantMilliseconds = dueInstantMilliseconds(reading, deviceTimeZone, database);
    if (!instantMilliseconds) {
        return scheduleError(kTaskScheduleLocalTimeInvalid);
    }
    // Milliseconds become seconds here: 2025-03-07 at 09:30 in UTC is 1741339800000 and is handed
    // on as 1741339800.
    const auto instant = domain::InstantLogic::createInstant(*instantMilliseconds / 1000, 0);
    if (!instant) {
        return scheduleError(kTaskScheduleLocalTimeInvalid);
    }
    // The due carries the device zone, so rescheduling a task that was set in another zone
    // replaces that zone.
    return domain::Due{domain::ScheduledDue{.at = *instant, .timeZone = std::move(*zone)}};
}

std::expected<domain::Due, TaskListScheduleError> fromCandidate(
    const domain::DuePhraseCandidate& candidate, double nowMilliseconds,
    std::string_view deviceTimeZone, const domain::TimeZoneDatabase& database) {
    // Now is read only when the candidate has no time. The default is missing only when now has no
    // reading in the zone, hence the zone error here, where scheduleOn reports a local-time error
    // for the same failure.
    const auto time = candidate.time
                          ? candidate.time
                          : defaultTime(candidate.date, nowMilliseconds, deviceTimeZone, database);
    if (!time) {
        return scheduleError(kTaskScheduleTimeZoneInvalid);
    }
    return schedule(candidate.date, *time, deviceTimeZone, database);
}

bool isOverdue(const domain::Due& due, double nowMilliseconds) {
    const auto* scheduled = std::get_if<domain::ScheduledDue>(&due);
    return scheduled && TaskListTodayLogic::milliseconds(scheduled->at) < nowMilliseconds;
}

std::optional<double> todayBoundarySeconds(double nowMilliseconds, std::string_view deviceTimeZone,
                                           const domain::TimeZoneDatabase& database) {
    return TaskListTodayLogic::endOfDay(nowMilliseconds, deviceTimeZone, database);
}

std::optional<DuePhraseClock> clock(double nowMilliseconds, std::string_view deviceTimeZone,
                                    const domain::TimeZoneDatabase& database) {
    const auto now = dueLocalDateTime(nowMilliseconds, deviceTimeZone, database);
    if (!now) {
        return std::nullopt;
    }
    // Minutes and date come from one reading, so they cannot fall on different sides of midnight.
    // 14:05 gives 14 * 60 + 5 = 845.
    return DuePhraseClock{.nowMinutes = now->hour * 60 + now->minute,
                          .today = {.day = now->day,
                                    .isoWeekday = TaskScheduleDateTimeLogic::isoWeekday(*now),
                                    .month = now->month,
                                    .year = now->year}};
}

}  // namespace quorla::app_logic::TaskQuickDueLogic
