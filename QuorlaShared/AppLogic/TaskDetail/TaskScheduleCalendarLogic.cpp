/*
 * Answers calendar questions from arguments alone and keeps no state; picking and clearing return
 * changed copies of the fields. A day is stored as date text, so selectedDay and displayedDay
 * parse it and select writes it with dateString. Today comes from reading the clock in a zone
 * through localDateTime, and the caller passes that day on to isSelectable and firstAvailableDay,
 * which only compare days.
 */
#include "AppLogic/TaskDetail/TaskScheduleCalendarLogic.h"

#include "AppLogic/TaskDetail/TaskScheduleDateTimeLogic.h"

namespace quorla::app_logic::TaskScheduleCalendarLogic {
namespace {

// The upper bound keeps the written year at four digits: 10000 would become "10000-01-01", which
// parseDate refuses.
constexpr std::int64_t kEarliestSelectableYear = 100;
constexpr std::int64_t kLatestSelectableYear = 9999;

std::optional<TaskScheduleDay> dayOfNow(double nowMilliseconds, std::string_view timeZone,
                                        const domain::TimeZoneDatabase& database) {
    const auto local =
        TaskScheduleDateTimeLogic::localDateTime(nowMilliseconds, timeZone, database);
    if (!local) {
        return std::nullopt;
    }
    return TaskScheduleDay{.year = local->year, .month = local->month, .day = local->day};
}

}  // namespace

std::optional<TaskScheduleDay> selectedDay(const TaskScheduleFormFields& fields) {
    if (!fields.enabled) {
        return std::nullopt;
    }
    return TaskScheduleDateTimeLogic::parseDate(fields.date);
}

std::optional<TaskScheduleDay> displayedDay(const TaskScheduleFormFields& fields) {
    return TaskScheduleDateTimeLogic::parseDate(fields.date);
}

TaskScheduleFormFields select(const TaskScheduleDay& day, const TaskScheduleFormFields& fields,
                              std::string_view deviceTimeZone) {
    if (day.year < kEarliestSelectableYear || day.year > kLatestSelectableYear) {
        return fields;
    }
    std::string text = TaskScheduleDateTimeLogic::dateString(
        {.year = day.year, .month = day.month, .day = day.day, .hour = 0, .minute = 0});
    // Reading the text back is the test that the day exists: 31 April becomes "2025-04-31" and
    // fails, as April has 30 days.
    if (!TaskScheduleDateTimeLogic::parseDate(text)) {
        return fields;
    }
    TaskScheduleFormFields selected = fields;
    selected.date = std::move(text);
    selected.enabled = true;
    // Asks the fields as passed in, because `selected` is already enabled at this point.
    if (!fields.enabled) {
        selected.timeZone = std::string(deviceTimeZone);
    }
    return selected;
}

std::optional<TaskScheduleDay> today(const TaskScheduleFormFields& fields, double nowMilliseconds,
                                     std::string_view deviceTimeZone,
                                     const domain::TimeZoneDatabase& database) {
    const std::string_view zone =
        fields.enabled ? std::string_view(fields.timeZone) : deviceTimeZone;
    if (auto day = dayOfNow(nowMilliseconds, zone, database)) {
        return day;
    }
    return dayOfNow(nowMilliseconds, deviceTimeZone, database);
}

bool isSelectable(const TaskScheduleDay& day, const std::optional<TaskScheduleDay>& today,
                  const std::optional<TaskScheduleDay>& opened) {
    if (!today || day >= *today) {
        return true;
    }
    // An empty `opened` equals no day, so without an opened day everything before today is
    // refused.
    return opened == day;
}

std::optional<TaskScheduleDay> firstAvailableDay(const std::optional<TaskScheduleDay>& today,
                                                 const std::optional<TaskScheduleDay>& opened) {
    if (!today) {
        return std::nullopt;
    }
    // Opened on 1 March with today 7 March, this gives 1 March, yet isSelectable still refuses 2
    // to 6 March; the result is no promise about the days after it.
    if (opened && *opened < *today) {
        return opened;
    }
    return today;
}

TaskScheduleFormFields clear(TaskScheduleFormFields fields) {
    fields.enabled = false;
    return fields;
}

}  // namespace quorla::app_logic::TaskScheduleCalendarLogic
