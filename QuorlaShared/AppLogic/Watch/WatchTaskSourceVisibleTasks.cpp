// Apart from the snapshot's plain members: the end of the local day needs the due calendar, which
// the watch messages' readers do without.
#include <algorithm>

#include "AppLogic/TaskList/TaskListTodayLogic.h"
#include "AppLogic/Watch/WatchTaskSnapshot.h"

namespace quorla::app_logic {

std::vector<WatchTaskRow> WatchTaskSource::visibleTasks(
    double nowMilliseconds, std::string_view deviceTimeZone,
    const domain::TimeZoneDatabase& timeZones) const {
    if (listID || std::ranges::none_of(
                      tasks, [](const WatchTaskRow& row) { return row.today.has_value(); })) {
        return tasks;
    }
    const auto end = TaskListTodayLogic::endOfDay(nowMilliseconds, deviceTimeZone, timeZones);
    if (!end) {
        return {};
    }
    std::vector<WatchTaskRow> visible;
    for (const WatchTaskRow& row : tasks) {
        if (row.today && row.today->inclusionMilliseconds < *end * 1000) {
            visible.push_back(row);
        }
    }
    std::ranges::stable_sort(visible, {},
                             [](const WatchTaskRow& row) { return row.today->position; });
    return visible;
}

}  // namespace quorla::app_logic
