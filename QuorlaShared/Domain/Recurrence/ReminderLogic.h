// Validation of reminder offsets and schedule generations, and the stepping of a generation.
#pragma once

#include <expected>

#include "Domain/Core/DomainError.h"
#include "Domain/Core/Identifiers.h"
#include "Domain/Recurrence/Reminder.h"
#include "Domain/Recurrence/ScheduleGeneration.h"

namespace quorla::domain::ReminderLogic {

inline constexpr double MAX_REMINDER_OFFSET_SECONDS = 4294967295.0;
inline constexpr double MAX_SCHEDULE_GENERATION = 4294967295.0;
inline constexpr int TASK_REMINDER_LIMIT = 3;

// The offset must be a whole number of seconds from 1 to 4294967295; 0, -0.0, fractions, NaN and
// infinities give "INVALID_REMINDER_OFFSET_SECONDS". The id is taken as already valid.
[[nodiscard]] std::expected<Reminder, DomainError> createReminder(ReminderId id,
                                                                  double offsetSecondsBeforeDue);
[[nodiscard]] std::expected<Reminder, DomainError> createReminder(const ReminderInput& input);

// A whole number from 0 to 4294967295 (-0.0 becomes 0), else "INVALID_SCHEDULE_GENERATION".
[[nodiscard]] std::expected<ScheduleGeneration, DomainError> createScheduleGeneration(double value);

// The next generation; the last one gives "SCHEDULE_GENERATION_EXHAUSTED" instead of wrapping.
[[nodiscard]] std::expected<ScheduleGeneration, DomainError> incrementScheduleGeneration(
    ScheduleGeneration generation);

}  // namespace quorla::domain::ReminderLogic
