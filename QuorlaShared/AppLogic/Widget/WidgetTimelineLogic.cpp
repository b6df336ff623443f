/*
 * Delegates to the due-date calendar and passes its empty result through, so callers must handle
 * having no refresh time.
 */
#include "AppLogic/Widget/WidgetTimelineLogic.h"

#include "AppLogic/TaskList/DueCalendar.h"

namespace quorla::app_logic::WidgetTimelineLogic {

std::optional<double> nextRefresh(double afterSeconds, std::string_view timeZone,
                                  const domain::TimeZoneDatabase& timeZones) {
    return dueStartOfNextDay(afterSeconds, timeZone, timeZones);
}

}  // namespace quorla::app_logic::WidgetTimelineLogic
