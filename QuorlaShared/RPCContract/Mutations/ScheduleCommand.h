// The schedule command: the whole due and reminders, and an explicit recurrence change.
#pragma once

#include <optional>
#include <span>
#include <variant>

#include "Domain/Recurrence/RecurrenceRelativeDue.h"
#include "Domain/Recurrence/RecurrenceRule.h"
#include "Domain/Recurrence/Reminder.h"
#include "Domain/Time/Due.h"
#include "Domain/Time/IanaTimeZone.h"

namespace taskapp::v1 {
class TaskMutation;
}

namespace quorla::rpc_contract {

// The recurrence stays as it is: neither oneof member is written.
struct KeepRecurrence {
    bool operator==(const KeepRecurrence&) const = default;
};

// The recurrence and its relative due are removed: `clear_recurrence`.
struct ClearRecurrence {
    bool operator==(const ClearRecurrence&) const = default;
};

// The recurrence becomes `rule`, with `due` for each appearance when given: `set_recurrence`.
struct SetRecurrence {
    domain::RecurrenceRuleValue<domain::IanaTimeZone> rule;
    std::optional<domain::RecurrenceRelativeDue> due{};

    bool operator==(const SetRecurrence&) const = default;
};

// What a schedule update does to the recurrence; each state is named, so keeping is never
// mistaken for clearing.
using RecurrenceChange = std::variant<KeepRecurrence, ClearRecurrence, SetRecurrence>;

// update_task_schedule: `due` only when scheduled (its instant and zone), every reminder in
// order, then the recurrence change.
void fillUpdateTaskSchedule(taskapp::v1::TaskMutation& mutation, const domain::Due& due,
                            std::span<const domain::Reminder> reminders,
                            const RecurrenceChange& recurrence);

}  // namespace quorla::rpc_contract
