// The schedule calendar's memory across picks: the zone of the first picked day, and which days
// are available since the calendar was opened.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "AppLogic/TaskDetail/TaskScheduleFormFields.h"

namespace quorla::app_logic {

// Keeps the zone in which the user first picked a day, so that clearing the due and picking again
// reuses it even after the device zone changed.
class TaskScheduleCalendarSelection {
public:
    // Remembers the fields' zone when they are enabled, nothing otherwise.
    explicit TaskScheduleCalendarSelection(const TaskScheduleFormFields& fields);

    // TaskScheduleCalendarLogic::select with the remembered zone, else `deviceTimeZone`, as device
    // zone; whenever the result is enabled its zone is remembered (also when the day was refused).
    [[nodiscard]] TaskScheduleFormFields select(const TaskScheduleDay& day,
                                                const TaskScheduleFormFields& fields,
                                                std::string_view deviceTimeZone);

    [[nodiscard]] const std::optional<std::string>& establishedTimeZone() const {
        return establishedTimeZone_;
    }

    bool operator==(const TaskScheduleCalendarSelection&) const = default;

private:
    std::optional<std::string> establishedTimeZone_;
};

// Today as the calendar shows it, and the day it was opened with, which stays pickable when past.
struct TaskScheduleCalendarAvailability {
    std::optional<TaskScheduleDay> today;
    std::optional<TaskScheduleDay> opened;

    // Sets today; false when it is the same day as before, and nothing changes.
    bool updateToday(const std::optional<TaskScheduleDay>& day);

    [[nodiscard]] std::optional<TaskScheduleDay> firstAvailableDay() const;
    [[nodiscard]] bool isSelectable(const TaskScheduleDay& day) const;

    bool operator==(const TaskScheduleCalendarAvailability&) const = default;
};

}  // namespace quorla::app_logic
