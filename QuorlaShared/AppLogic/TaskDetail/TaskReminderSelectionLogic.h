// Which reminder offsets a task's schedule may hold: presets and typed amounts, adding and
// toggling them within the limit, and validating a whole selection. A selection is a list of
// offsets in seconds before the due, in the order they were added; a valid one has at most 3
// offsets, each from 1 to 4294967295, none twice.
#pragma once

#include <array>
#include <cstdint>
#include <expected>
#include <string_view>
#include <vector>

#include "AppLogic/TaskDetail/TaskScheduleFormError.h"
#include "Domain/Core/RawValue.h"

namespace quorla::app_logic {

enum class TaskReminderUnit { minutes, hours, days };

}  // namespace quorla::app_logic

template <>
struct quorla::domain::RawValues<quorla::app_logic::TaskReminderUnit> {
    using enum quorla::app_logic::TaskReminderUnit;
    static constexpr auto cases = std::to_array<RawValueCase<quorla::app_logic::TaskReminderUnit>>({
        {minutes, "minutes"},
        {hours, "hours"},
        {days, "days"},
    });
};

namespace quorla::app_logic {

inline constexpr auto kAllTaskReminderUnits = domain::allCases<TaskReminderUnit>();

// The seconds of one unit: 60, 3600 or 86400.
[[nodiscard]] std::int64_t seconds(TaskReminderUnit unit);

// An offset told as an amount of a unit, for display.
struct TaskReminderAmount {
    double value = 0;
    TaskReminderUnit unit = TaskReminderUnit::minutes;

    bool operator==(const TaskReminderAmount&) const = default;
};

namespace TaskReminderSelectionLogic {

// 10 minutes, 30 minutes, 1 hour and 1 day before the due.
inline constexpr std::array<std::int64_t, 4> presets{600, 1800, 3600, 86400};

// The selection unchanged, or: more than 3 offsets "TASK_SCHEDULE_REMINDER_LIMIT_EXCEEDED" with
// maximum 3 (whatever limit callers use elsewhere); else the first offender in order, an offset
// outside 1 to 4294967295 "TASK_SCHEDULE_REMINDER_INVALID", a repeat
// "TASK_SCHEDULE_REMINDER_DUPLICATED" with its value.
[[nodiscard]] std::expected<std::vector<std::int64_t>, TaskScheduleFormError> validate(
    const std::vector<std::int64_t>& selection);

// True while the selection holds fewer than the smaller of `maximum` and 3.
[[nodiscard]] bool canAdd(const std::vector<std::int64_t>& selected, std::int64_t maximum);

// The selection with `offset` appended and validated. An offset already selected succeeds
// unchanged, even when the selection is full; a full selection otherwise fails with
// "TASK_SCHEDULE_REMINDER_LIMIT_EXCEEDED" and `maximum` as given.
[[nodiscard]] std::expected<std::vector<std::int64_t>, TaskScheduleFormError> adding(
    std::int64_t offset, const std::vector<std::int64_t>& selection, std::int64_t maximum);

// Removes every occurrence of a selected offset, else adds it; a refused addition leaves the
// selection unchanged.
[[nodiscard]] std::vector<std::int64_t> toggling(std::int64_t offset,
                                                 const std::vector<std::int64_t>& selection,
                                                 std::int64_t maximum);

// True when `to` stays within the smaller of `maximum` and 3, or only removes or reorders offsets
// of `from`.
[[nodiscard]] bool permitsChange(const std::vector<std::int64_t>& from,
                                 const std::vector<std::int64_t>& to, std::int64_t maximum);

// A typed amount of `unit` in seconds: trimmed of the composer's white space, every scalar a
// decimal digit of any script (read by its value after NFKC), above 0 and at most 4294967295
// seconds in all; else "TASK_SCHEDULE_REMINDER_INVALID".
[[nodiscard]] std::expected<std::int64_t, TaskScheduleFormError> customSeconds(
    std::string_view value, TaskReminderUnit unit);

// The offset in whole days, else whole hours, else minutes (fractions kept); 0 is 0 days.
[[nodiscard]] TaskReminderAmount displayAmount(std::int64_t offset);

// The offsets that are no preset, each once, in selection order.
[[nodiscard]] std::vector<std::int64_t> customOffsets(const std::vector<std::int64_t>& selection);

}  // namespace TaskReminderSelectionLogic
}  // namespace quorla::app_logic
