// Which open tasks belong to the Today view, in which order and sections, where the local day
// ends, how a row labels its due, and when the screen's clock next moves.
#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "AppLogic/TaskList/TaskListDueEnvironment.h"
#include "AppLogic/TaskList/TranslateFunction.h"
#include "Domain/Core/RawValue.h"
#include "Domain/Task/Task.h"
#include "Domain/Time/SystemTimeZoneDatabase.h"
#include "Domain/Time/TimeZoneDatabase.h"

namespace quorla::app_logic {

// Defined with the live task queries (AccountData); only passed through here.
struct AccountTaskQueryState;

// `signal` asks for attention (overdue, or due today on an open task); `muted` is subdued.
enum class TaskListDueTone { signal, muted };

}  // namespace quorla::app_logic

template <>
struct quorla::domain::RawValues<quorla::app_logic::TaskListDueTone> {
    using enum quorla::app_logic::TaskListDueTone;
    static constexpr auto cases = std::to_array<RawValueCase<quorla::app_logic::TaskListDueTone>>({
        {signal, "signal"},
        {muted, "muted"},
    });
};

namespace quorla::app_logic {

// The translated due label of a row and its tone.
struct TaskListDueLabel {
    std::string text;
    TaskListDueTone tone = TaskListDueTone::muted;

    bool operator==(const TaskListDueLabel&) const = default;
};

// The Today tasks in their three sections; together they hold every Today task once.
struct TodayTaskSections {
    std::vector<domain::Task> pinned;
    std::vector<domain::Task> overdue;
    std::vector<domain::Task> today;

    [[nodiscard]] std::size_t count() const {
        return pinned.size() + overdue.size() + today.size();
    }

    bool operator==(const TodayTaskSections&) const = default;
};

}  // namespace quorla::app_logic

namespace quorla::app_logic::TaskListTodayLogic {

// An instant as the Today rules count it: seconds × 1000 + nanoseconds / 1000000, in doubles.
[[nodiscard]] double milliseconds(const domain::Instant& instant);

// The first whole minute, in seconds since 1970, at which `deviceTimeZone` shows the date after the
// one it shows at `nowMilliseconds`; a day of 23 or 25 hours ends at its real midnight. None for a
// time that is not finite or a zone text that names no zone.
[[nodiscard]] std::optional<double> endOfDay(
    double nowMilliseconds, std::string_view deviceTimeZone,
    const domain::TimeZoneDatabase& database = domain::systemTimeZoneDatabase());

// The open tasks due strictly before the end of today (overdue ones included), and the open
// recurring tasks without due that appeared before it; none at all without an end of today.
// Ordered pinned first (latest pin first), then with a due before without, dues ascending; ties
// keep the input order.
[[nodiscard]] std::vector<domain::Task> tasks(
    std::vector<domain::Task> tasks, double nowMilliseconds, std::string_view deviceTimeZone,
    const domain::TimeZoneDatabase& database = domain::systemTimeZoneDatabase());

// The positions in `tasks` of the tasks `tasks()` keeps, in its order: a task is large, and a
// caller that builds rows on every redraw copies each once instead of sorting copies.
[[nodiscard]] std::vector<std::size_t> order(
    const std::vector<domain::Task>& tasks, double nowMilliseconds, std::string_view deviceTimeZone,
    const domain::TimeZoneDatabase& database = domain::systemTimeZoneDatabase());

// Today tasks (as `tasks` gives them) in sections: the pinned ones in display order; the unpinned
// ones due strictly before now; all others, both in the given order.
[[nodiscard]] TodayTaskSections split(const std::vector<domain::Task>& tasks,
                                      double nowMilliseconds);

// How many tasks `tasks` keeps for Today.
[[nodiscard]] std::size_t count(
    std::vector<domain::Task> tasks, double nowMilliseconds, std::string_view deviceTimeZone,
    const domain::TimeZoneDatabase& database = domain::systemTimeZoneDatabase());

// The label of a due shown in the device zone: "taskList.dueOverdueLabel" {"date"} (the locale's
// month and day) for an open task due before now; "taskList.dueTodayLabel" {"time"} for one due
// today (muted once completed); otherwise the locale's month, day and weekday, muted. Dates show
// the year only when it is not this year's. None for no due, or a due the formatter cannot write.
[[nodiscard]] std::optional<TaskListDueLabel> formatDue(
    const domain::Due& due, bool completed, const TaskListDueEnvironment& environment,
    const TranslateFunction& translate,
    const domain::TimeZoneDatabase& database = domain::systemTimeZoneDatabase());

// `current` while it is ready and `next` is loading (the screen keeps the last tasks while the
// query reloads); `next` otherwise.
[[nodiscard]] AccountTaskQueryState queryState(const AccountTaskQueryState& current,
                                               const AccountTaskQueryState& next);

// Milliseconds to the next minute boundary: 60000 − now mod 60000, so 60000 on a boundary.
[[nodiscard]] double millisecondsUntilNextMinute(double nowMilliseconds);

}  // namespace quorla::app_logic::TaskListTodayLogic
