/*
 * Selects and sorts the Today tasks, splits them into sections and words their dues. Control runs
 * from the end of the local day, through a filter and a stable sort over indices, to the tasks
 * themselves; counting takes the same path, so it agrees with the list. Time is passed in by the
 * caller, never read from a clock here. Most times are milliseconds, but the end of the day is in
 * seconds and is scaled before it is compared.
 */
#include "AppLogic/TaskList/TaskListTodayLogic.h"

#include <algorithm>
#include <cmath>

#include "AppLogic/AccountData/AccountTaskQuerySubscription.h"
#include "AppLogic/TaskList/DueCalendar.h"
#include "AppLogic/TaskList/DueDateFormatter.h"
#include "AppLogic/TaskList/TaskListReorderLogic.h"

namespace quorla::app_logic::TaskListTodayLogic {
namespace {

constexpr double kSecondsPerMinute = 60;
constexpr double kMillisecondsPerMinute = 60000;

std::optional<double> dueMilliseconds(const domain::Task& task) {
    const auto* scheduled = std::get_if<domain::ScheduledDue>(&task.due);
    if (!scheduled) {
        return std::nullopt;
    }
    return milliseconds(scheduled->at);
}

// Adds the fraction while still in seconds and scales afterwards, unlike `milliseconds`, so the
// two can differ in the last bits of a double.
double appearanceMilliseconds(const domain::Instant& appearedAt) {
    return (static_cast<double>(appearedAt.seconds) +
            static_cast<double>(appearedAt.nanoseconds) / 1000000000) *
           1000;
}

bool belongsToToday(const domain::Task& task, double endMilliseconds) {
    if (task.status != domain::TaskStatus::open) {
        return false;
    }
    // A scheduled due decides alone: a recurring task due tomorrow stays out even if it appeared
    // days ago. The appearance time counts only when there is no such due.
    if (const auto due = dueMilliseconds(task)) {
        return *due < endMilliseconds;
    }
    return task.recurrence && task.appearedAt &&
           appearanceMilliseconds(*task.appearedAt) < endMilliseconds;
}

// Unpinned tasks, and pinned ones with equal pins, fall through to their dues. Two equal dues, or
// two missing ones, give false both ways, which the sort needs to treat them as ties.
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
    const auto start = dueStartOfNextDay(nowMilliseconds / 1000, deviceTimeZone, database);
    if (!start) {
        return std::nullopt;
    }
    // Rounds up to a whole minute: a day starting at second 90 gives 120, while one starting at
    // 120 stays there.
    return std::ceil(*start / kSecondsPerMinute) * kSecondsPerMinute;
}

std::vector<std::size_t> order(const std::vector<domain::Task>& tasks, double nowMilliseconds,
                               std::string_view deviceTimeZone,
                               const domain::TimeZoneDatabase& database) {
    const auto end = endOfDay(nowMilliseconds, deviceTimeZone, database);
    if (!end) {
        return {};
    }
    const double endMilliseconds = *end * 1000;
    std::vector<std::size_t> today;
    today.reserve(tasks.size());
    for (std::size_t index = 0; index < tasks.size(); ++index) {
        if (belongsToToday(tasks[index], endMilliseconds)) {
            today.push_back(index);
        }
    }
    // Sorts indices rather than tasks, and must be stable because `todayPrecedes` leaves ties
    // undecided.
    std::ranges::stable_sort(today, [&tasks](std::size_t lhs, std::size_t rhs) {
        return todayPrecedes(tasks[lhs], tasks[rhs]);
    });
    return today;
}

std::vector<domain::Task> tasks(std::vector<domain::Task> tasks, double nowMilliseconds,
                                std::string_view deviceTimeZone,
                                const domain::TimeZoneDatabase& database) {
    std::vector<domain::Task> today;
    // The order is complete before the first task is moved out, and it holds each index once, so
    // no moved-from task is read.
    for (const std::size_t index : order(tasks, nowMilliseconds, deviceTimeZone, database)) {
        today.push_back(std::move(tasks[index]));
    }
    return today;
}

TodayTaskSections split(const std::vector<domain::Task>& tasks, double nowMilliseconds) {
    TodayTaskSections sections;
    for (const domain::Task& task : tasks) {
        // The pin is tested first, so a pinned task that is overdue goes under pinned only. An
        // unpinned one due exactly now still counts as today.
        if (task.pinnedAt) {
            sections.pinned.push_back(task);
        } else if (const auto due = dueMilliseconds(task); due && *due < nowMilliseconds) {
            sections.overdue.push_back(task);
        } else {
            sections.today.push_back(task);
        }
    }
    // Sorted anew because `order` settles equal pins by due, while the display order settles them
    // by the list's own order.
    sections.pinned = TaskListReorderLogic::ordered(std::move(sections.pinned));
    return sections;
}

std::size_t count(std::vector<domain::Task> tasks, double nowMilliseconds,
                  std::string_view deviceTimeZone, const domain::TimeZoneDatabase& database) {
    // The qualified name is needed, since the parameter `tasks` hides the function.
    return TaskListTodayLogic::tasks(std::move(tasks), nowMilliseconds, deviceTimeZone, database)
        .size();
}

std::optional<TaskListDueLabel> formatDue(const domain::Due& due, bool completed,
                                          const TaskListDueEnvironment& environment,
                                          const TranslateFunction& translate,
                                          const domain::TimeZoneDatabase& database) {
    const auto* scheduled = std::get_if<domain::ScheduledDue>(&due);
    if (!scheduled) {
        return std::nullopt;
    }
    const double dueAt = milliseconds(scheduled->at);
    const auto dueReading = dueLocalDateTime(dueAt, environment.deviceTimeZone, database);
    const auto nowReading =
        dueLocalDateTime(environment.nowMilliseconds, environment.deviceTimeZone, database);
    // The locale's own forms of a month and day (with its weekday), not a fixed digit layout.
    const bool thisYear = sameDueYear(dueReading, nowReading);
    // Tested before the same-day case: an open task due at 9:00 reads as overdue at 10:00 that
    // day, while a completed one goes on to the muted label with its time.
    if (!completed && environment.nowMilliseconds > dueAt) {
        const auto date = formatDueInstant(dueAt, environment, thisYear ? "Md" : "yMd", database);
        if (!date) {
            return std::nullopt;
        }
        return TaskListDueLabel{.text = translate("taskList.dueOverdueLabel", {{"date", *date}}),
                                .tone = TaskListDueTone::signal};
    }
    // Either reading may be absent; the due is then labelled by its date instead of as today.
    if (dueReading && nowReading && sameDueDate(*dueReading, *nowReading)) {
        const auto time = formatDueInstant(dueAt, environment, "jmm", database);
        if (!time) {
            return std::nullopt;
        }
        return TaskListDueLabel{
            .text = translate("taskList.dueTodayLabel", {{"time", *time}}),
            .tone = completed ? TaskListDueTone::muted : TaskListDueTone::signal};
    }
    auto dated = formatDueInstant(dueAt, environment, thisYear ? "MEd" : "yMEd", database);
    if (!dated) {
        return std::nullopt;
    }
    return TaskListDueLabel{.text = std::move(*dated), .tone = TaskListDueTone::muted};
}

AccountTaskQueryState queryState(const AccountTaskQueryState& current,
                                 const AccountTaskQueryState& next) {
    // Only a loading state is held back, and only by a ready one; any other `next` replaces what
    // is shown.
    if (std::holds_alternative<AccountTaskQueryState::Loading>(next.value) &&
        std::holds_alternative<AccountTaskQueryState::Ready>(current.value)) {
        return current;
    }
    return next;
}

double millisecondsUntilNextMinute(double nowMilliseconds) {
    // At 125000 the remainder is 5000, which leaves 55000 until the next minute.
    return kMillisecondsPerMinute - std::fmod(nowMilliseconds, kMillisecondsPerMinute);
}

}  // namespace quorla::app_logic::TaskListTodayLogic
