#include "AppLogic/TaskList/TaskListTodayLogic.h"

#include <algorithm>
#include <cmath>

#include "AppLogic/TaskDetail/TaskScheduleDateTimeLogic.h"
#include "AppLogic/TaskList/TaskListReorderLogic.h"

namespace quorla::app_logic::TaskListTodayLogic {
namespace {

constexpr double kSecondsPerMinute = 60;

std::optional<double> dueMilliseconds(const domain::Task& task) {
    const auto* scheduled = std::get_if<domain::ScheduledDue>(&task.due);
    if (!scheduled) {
        return std::nullopt;
    }
    return milliseconds(scheduled->at);
}

double appearanceMilliseconds(const domain::Instant& appearedAt) {
    return (static_cast<double>(appearedAt.seconds) +
            static_cast<double>(appearedAt.nanoseconds) / 1000000000) *
           1000;
}

bool belongsToToday(const domain::Task& task, double endMilliseconds) {
    if (task.status != domain::TaskStatus::open) {
        return false;
    }
    if (const auto due = dueMilliseconds(task)) {
        return *due < endMilliseconds;
    }
    return task.recurrence && task.appearedAt &&
           appearanceMilliseconds(*task.appearedAt) < endMilliseconds;
}

bool todayPrecedes(const domain::Task& a, const domain::Task& b) {
    if (const auto pinned = TaskListReorderLogic::pinnedPrecedes(a, b)) {
        return *pinned;
    }
    const auto aDue = dueMilliseconds(a);
    const auto bDue = dueMilliseconds(b);
    if (aDue && bDue) {
        return *aDue < *bDue;
    }
    return aDue.has_value() && !bDue.has_value();
}

}  // namespace

double milliseconds(const domain::Instant& instant) {
    return static_cast<double>(instant.seconds) * 1000 +
           static_cast<double>(instant.nanoseconds) / 1000000;
}

std::optional<double> endOfDay(double nowMilliseconds, std::string_view deviceTimeZone,
                               const domain::TimeZoneDatabase& database) {
    if (!std::isfinite(nowMilliseconds)) {
        return std::nullopt;
    }
    const auto calendar = TaskScheduleDateTimeLogic::calendar(deviceTimeZone, database);
    if (!calendar) {
        return std::nullopt;
    }
    const double extra = calendar->extraOffsetSeconds;
    const auto start = TaskScheduleDateTimeLogic::startOfNextDay(
        *calendar, std::floor(nowMilliseconds / 1000) + extra, database);
    if (!start) {
        return std::nullopt;
    }
    return std::ceil((*start - extra) / kSecondsPerMinute) * kSecondsPerMinute;
}

std::vector<domain::Task> tasks(std::vector<domain::Task> tasks, double nowMilliseconds,
                                std::string_view deviceTimeZone,
                                const domain::TimeZoneDatabase& database) {
    const auto end = endOfDay(nowMilliseconds, deviceTimeZone, database);
    if (!end) {
        return {};
    }
    std::erase_if(tasks, [endMilliseconds = *end * 1000](const domain::Task& task) {
        return !belongsToToday(task, endMilliseconds);
    });
    std::ranges::stable_sort(tasks, todayPrecedes);
    return tasks;
}

}  // namespace quorla::app_logic::TaskListTodayLogic
