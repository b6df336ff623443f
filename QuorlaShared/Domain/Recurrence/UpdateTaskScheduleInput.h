// A change of a task's schedule: its due, reminders, recurrence rule and relative due.
#pragma once

#include <optional>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "Domain/Recurrence/RecurrenceRelativeDue.h"
#include "Domain/Recurrence/RecurrenceRule.h"
#include "Domain/Recurrence/Reminder.h"
#include "Domain/Time/Due.h"
#include "Domain/Time/IanaTimeZone.h"

namespace quorla::domain {

// The rule and the relative due are two-level optionals: std::nullopt keeps the task's value, an
// engaged empty inner optional (`std::optional<T>{}`) clears it, and a value replaces it. The due
// is used only where TaskLogic::updateTaskSchedule says; the reminders replace all old ones. No
// equality, on purpose.
struct UpdateTaskScheduleInput {
    Due due;
    std::optional<std::optional<RecurrenceRelativeDue>> recurrenceDue;
    std::optional<std::optional<RecurrenceRuleValue<IanaTimeZone>>> recurrence;
    std::vector<Reminder> reminders;

    UpdateTaskScheduleInput() = default;
    // Takes the rule before the relative due, unlike the field order.
    UpdateTaskScheduleInput(
        Due due, std::optional<std::optional<RecurrenceRuleValue<IanaTimeZone>>> recurrence,
        std::optional<std::optional<RecurrenceRelativeDue>> recurrenceDue,
        std::vector<Reminder> reminders);
};

// Ordered {"due", "reminders", "recurrence", "recurrenceDue"}: the first two always; the other two
// left out to keep, null to clear and the value to replace. Reading requires "due" and
// "reminders" and reads a missing key as keep and null as clear. Nothing is validated.
void to_json(nlohmann::ordered_json& json, const UpdateTaskScheduleInput& input);
void from_json(const nlohmann::ordered_json& json, UpdateTaskScheduleInput& input);

}  // namespace quorla::domain
