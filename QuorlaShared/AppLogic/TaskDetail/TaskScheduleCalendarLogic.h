// The rules of the schedule editor's month calendar: which day is selected and which is today,
// which days may be picked, and what picking a day does to the schedule fields.
#pragma once

#include <optional>
#include <string_view>

#include "AppLogic/TaskDetail/TaskScheduleFormFields.h"
#include "Domain/Time/SystemTimeZoneDatabase.h"
#include "Domain/Time/TimeZoneDatabase.h"

namespace quorla::app_logic::TaskScheduleCalendarLogic {

// The day of the fields' date while they are enabled; none otherwise or for a date that is no day.
[[nodiscard]] std::optional<TaskScheduleDay> selectedDay(const TaskScheduleFormFields& fields);

// The day of the fields' date, enabled or not; none leaves the month shown to the caller.
[[nodiscard]] std::optional<TaskScheduleDay> displayedDay(const TaskScheduleFormFields& fields);

// The fields with `day` as their date and switched on; time and offsets kept, the zone kept when
// they were enabled and `deviceTimeZone` otherwise. Unchanged for a year outside 100 to 9999 or a
// day that does not exist (31 April).
[[nodiscard]] TaskScheduleFormFields select(const TaskScheduleDay& day,
                                            const TaskScheduleFormFields& fields,
                                            std::string_view deviceTimeZone);

// Today in the fields' zone while they are enabled, else in the device zone; in the device zone
// when the fields' zone cannot be read; none when that fails too.
[[nodiscard]] std::optional<TaskScheduleDay> today(
    const TaskScheduleFormFields& fields, double nowMilliseconds, std::string_view deviceTimeZone,
    const domain::TimeZoneDatabase& database = domain::systemTimeZoneDatabase());

// Every day without a today; else today and later, and the opened day even when it is past.
[[nodiscard]] bool isSelectable(const TaskScheduleDay& day,
                                const std::optional<TaskScheduleDay>& today,
                                const std::optional<TaskScheduleDay>& opened);

// None without a today; else the opened day when it is earlier than today, otherwise today.
[[nodiscard]] std::optional<TaskScheduleDay> firstAvailableDay(
    const std::optional<TaskScheduleDay>& today, const std::optional<TaskScheduleDay>& opened);

// The fields switched off, everything else kept.
[[nodiscard]] TaskScheduleFormFields clear(TaskScheduleFormFields fields);

}  // namespace quorla::app_logic::TaskScheduleCalendarLogic
