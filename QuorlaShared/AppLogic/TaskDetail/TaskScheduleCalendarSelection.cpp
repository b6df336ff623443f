/*
 * Adds memory to the stateless rules of TaskScheduleCalendarLogic. The selection passes its
 * remembered zone in place of the device zone and updates it from each enabled result, while the
 * availability supplies its two stored days to the comparisons.
 */
#include "AppLogic/TaskDetail/TaskScheduleCalendarSelection.h"

#include "AppLogic/TaskDetail/TaskScheduleCalendarLogic.h"

namespace quorla::app_logic {

TaskScheduleCalendarSelection::TaskScheduleCalendarSelection(const TaskScheduleFormFields& fields) {
    if (fields.enabled) {
        establishedTimeZone_ = fields.timeZone;
    }
}

TaskScheduleFormFields TaskScheduleCalendarSelection::select(const TaskScheduleDay& day,
                                                             const TaskScheduleFormFields& fields,
                                                             std::string_view deviceTimeZone) {
    const std::string zone = establishedTimeZone_.value_or(std::string(deviceTimeZone));
    TaskScheduleFormFields result = TaskScheduleCalendarLogic::select(day, fields, zone);
    // A refused day returns the fields as they came, so refused picks on disabled fields remember
    // no zone.
    if (result.enabled) {
        establishedTimeZone_ = result.timeZone;
    }
    return result;
}

bool TaskScheduleCalendarAvailability::updateToday(const std::optional<TaskScheduleDay>& day) {
    // Two empty days compare equal, so a today that stays unknown counts as no change.
    if (day == today) {
        return false;
    }
    today = day;
    return true;
}

std::optional<TaskScheduleDay> TaskScheduleCalendarAvailability::firstAvailableDay() const {
    return TaskScheduleCalendarLogic::firstAvailableDay(today, opened);
}

bool TaskScheduleCalendarAvailability::isSelectable(const TaskScheduleDay& day) const {
    return TaskScheduleCalendarLogic::isSelectable(day, today, opened);
}

}  // namespace quorla::app_logic
