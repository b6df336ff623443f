// The dues a task list sets without the schedule editor: the one-click dues for today and
// tomorrow, a due from date and time texts or from a recognised due phrase, the default time of
// day, the overdue test and the clock handed to due-phrase recognition. Now and the device zone
// always come in as arguments.
#pragma once

#include <expected>
#include <optional>
#include <string>
#include <string_view>

#include "AppLogic/TaskList/TaskListDueEnvironment.h"
#include "Domain/DuePhrase/Engine/DuePhraseCandidate.h"
#include "Domain/Time/Due.h"
#include "Domain/Time/SystemTimeZoneDatabase.h"
#include "Domain/Time/TimeZoneDatabase.h"

namespace quorla::app_logic::TaskQuickDueLogic {

// Today's or tomorrow's date in the device zone at the current due's wall-clock time there (a
// task without due takes defaultTime). "TASK_SCHEDULE_TIME_ZONE_INVALID" without a reading of now
// or of tomorrow, "TASK_SCHEDULE_LOCAL_TIME_INVALID" without a time, else as `schedule`.
[[nodiscard]] std::expected<domain::Due, TaskListScheduleError> create(
    QuickDueDay day, const domain::Due& currentDue, double nowMilliseconds,
    std::string_view deviceTimeZone,
    const domain::TimeZoneDatabase& database = domain::systemTimeZoneDatabase());

// A due on `targetDate` (a dueDateString) at the current due's wall-clock time in the device zone,
// or at defaultTime for a task without due; no time gives "TASK_SCHEDULE_LOCAL_TIME_INVALID",
// else as `schedule`. The time rule of every quick choice.
[[nodiscard]] std::expected<domain::Due, TaskListScheduleError> scheduleOn(
    std::string_view targetDate, const domain::Due& currentDue, double nowMilliseconds,
    std::string_view deviceTimeZone,
    const domain::TimeZoneDatabase& database = domain::systemTimeZoneDatabase());

// "09:00" for a day other than today; for today the next whole hour but not before 09:00, and
// "23:59" during the hour 23. None without a reading of now.
[[nodiscard]] std::optional<std::string> defaultTime(
    std::string_view targetDate, double nowMilliseconds, std::string_view deviceTimeZone,
    const domain::TimeZoneDatabase& database = domain::systemTimeZoneDatabase());

// A due at `date` ("2025-03-07", exactly 10 characters) and `time` ("09:30", exactly 5) in the
// zone. The first failing check decides: "TASK_SCHEDULE_DATE_INVALID" (the date's shape),
// "TASK_SCHEDULE_TIME_INVALID" (the time's shape or range), "TASK_SCHEDULE_DATE_INVALID" (no such
// day), "TASK_SCHEDULE_TIME_ZONE_INVALID", "TASK_SCHEDULE_LOCAL_TIME_INVALID" (a skipped time or
// an instant out of range).
[[nodiscard]] std::expected<domain::Due, TaskListScheduleError> schedule(
    std::string_view date, std::string_view time, std::string_view deviceTimeZone,
    const domain::TimeZoneDatabase& database = domain::systemTimeZoneDatabase());

// The candidate's date at its time, else at defaultTime (none gives
// "TASK_SCHEDULE_TIME_ZONE_INVALID"), through `schedule`.
[[nodiscard]] std::expected<domain::Due, TaskListScheduleError> fromCandidate(
    const domain::DuePhraseCandidate& candidate, double nowMilliseconds,
    std::string_view deviceTimeZone,
    const domain::TimeZoneDatabase& database = domain::systemTimeZoneDatabase());

// True only for a scheduled due strictly before now.
[[nodiscard]] bool isOverdue(const domain::Due& due, double nowMilliseconds);

// The end of today in seconds, as TaskListTodayLogic::endOfDay.
[[nodiscard]] std::optional<double> todayBoundarySeconds(
    double nowMilliseconds, std::string_view deviceTimeZone,
    const domain::TimeZoneDatabase& database = domain::systemTimeZoneDatabase());

// Minutes since local midnight and the local date with its ISO weekday (Monday 1 to Sunday 7);
// none without a reading of now.
[[nodiscard]] std::optional<DuePhraseClock> clock(
    double nowMilliseconds, std::string_view deviceTimeZone,
    const domain::TimeZoneDatabase& database = domain::systemTimeZoneDatabase());

}  // namespace quorla::app_logic::TaskQuickDueLogic
