// The recurrence rule message built from a validated domain rule and its relative due.
#pragma once

#include <optional>

#include "Domain/Recurrence/RecurrenceRelativeDue.h"
#include "Domain/Recurrence/RecurrenceRule.h"
#include "Domain/Time/IanaTimeZone.h"

namespace taskapp::v1 {
class TaskRecurrenceRule;
}

namespace quorla::rpc_contract {

// Writes the whole rule: its one kind member, and `recurrence_due` exactly when `due` is given.
// The rule's numbers (interval, weekdays, month day, date and time) travel as uint32, truncated
// toward zero; values a valid rule never holds are clamped, NaN and anything below 1 to 0 and
// anything from 2^32 on, infinity included, to 4294967295. The relative due's day count stays a
// double, sent as it is.
void fillRecurrenceRule(taskapp::v1::TaskRecurrenceRule& message,
                        const domain::RecurrenceRuleValue<domain::IanaTimeZone>& rule,
                        const std::optional<domain::RecurrenceRelativeDue>& due);

}  // namespace quorla::rpc_contract
