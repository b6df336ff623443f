#include "AppLogic/TaskDetail/TaskScheduleDateTimeLogic.h"

#include <cmath>
#include <tuple>

#include "Domain/Recurrence/RecurrenceLocalDate.h"
#include "Domain/Time/TimeZoneResolution.h"
#include "Domain/Time/ZonedCalendarLogic.h"

namespace quorla::app_logic::TaskScheduleDateTimeLogic {
namespace {

// Two days always reach the next local date: no zone moves its clock back by a day.
constexpr double kNextDaySearchSeconds = 2 * domain::ZonedCalendarLogic::kSecondsPerDay;

bool dateBefore(const domain::RecurrenceLocalDate& a, const domain::RecurrenceLocalDate& b) {
    return std::tie(a.year, a.month, a.day) < std::tie(b.year, b.month, b.day);
}

std::optional<domain::RecurrenceLocalDate> calendarDate(const TaskScheduleZoneCalendar& calendar,
                                                        double seconds,
                                                        const domain::TimeZoneDatabase& database) {
    const auto offset = database.offsetSeconds(calendar.zone, seconds);
    if (!offset) {
        return std::nullopt;
    }
    return domain::ZonedCalendarLogic::civilDateFromSeconds(seconds + *offset);
}

}  // namespace

std::optional<TaskScheduleZoneCalendar> calendar(std::string_view timeZone,
                                                 const domain::TimeZoneDatabase& database) {
    auto zone = domain::resolveTimeZone(timeZone, database);
    if (!zone) {
        return std::nullopt;
    }
    const auto* fixed = std::get_if<domain::FixedOffsetTimeZone>(&*zone);
    if (!fixed) {
        return TaskScheduleZoneCalendar{.zone = std::move(*zone)};
    }
    auto utc = database.fixedOffsetZone(0);
    if (!utc) {
        return std::nullopt;
    }
    return TaskScheduleZoneCalendar{.zone = std::move(*utc),
                                    .extraOffsetSeconds = fixed->secondsEastOfUtc};
}

std::optional<double> startOfNextDay(const TaskScheduleZoneCalendar& calendar, double seconds,
                                     const domain::TimeZoneDatabase& database) {
    double low = std::floor(seconds);
    const auto today = calendarDate(calendar, low, database);
    if (!today) {
        return std::nullopt;
    }
    const auto next = domain::ZonedCalendarLogic::addLocalDays(*today, 1);
    if (!next) {
        return std::nullopt;
    }
    // The date is reached at `high` and not yet at `low`; halve the gap down to one second.
    double high = low + kNextDaySearchSeconds;
    const auto farthest = calendarDate(calendar, high, database);
    if (!farthest || dateBefore(*farthest, *next)) {
        return std::nullopt;
    }
    while (high - low > 1) {
        const double middle = low + std::floor((high - low) / 2);
        const auto date = calendarDate(calendar, middle, database);
        if (!date) {
            return std::nullopt;
        }
        (dateBefore(*date, *next) ? low : high) = middle;
    }
    return high;
}

}  // namespace quorla::app_logic::TaskScheduleDateTimeLogic
