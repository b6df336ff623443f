// The schedule group of the task detail as one draft value, and what committing it means.
#pragma once

#include <cstdint>
#include <optional>
#include <variant>
#include <vector>

#include "AppLogic/TaskDetail/TaskRecurrenceForm.h"
#include "AppLogic/TaskDetail/TaskScheduleFormFields.h"
#include "Domain/Recurrence/RecurrenceRelativeDue.h"
#include "Domain/Recurrence/RecurrenceRule.h"
#include "Domain/Time/Due.h"
#include "Domain/Time/IanaTimeZone.h"

namespace quorla::app_logic {

// The schedule, recurrence and relative-due forms together; every field counts for equality, the
// reminder offsets in their order.
struct TaskDetailScheduleDraft {
    TaskScheduleFormFields fields;
    TaskRecurrenceFormInput recurrenceFields;
    TaskRecurrenceDueFields relativeDueFields;

    [[nodiscard]] TaskRecurrenceKind recurrenceKind() const { return recurrenceFields.kind; }

    bool operator==(const TaskDetailScheduleDraft&) const = default;
};

// Write this schedule, leave it (the draft is what is stored), or refuse it (a form does not parse
// or validate).
struct TaskDetailScheduleCommitPlan {
    struct Commit {
        domain::Due due;
        std::vector<std::int64_t> reminderOffsetsSeconds;
        std::optional<domain::RecurrenceRuleValue<domain::IanaTimeZone>> recurrence{};
        std::optional<domain::RecurrenceRelativeDue> recurrenceDue{};
        bool operator==(const Commit&) const = default;
    };
    struct Unchanged {
        bool operator==(const Unchanged&) const = default;
    };
    struct Invalid {
        bool operator==(const Invalid&) const = default;
    };

    std::variant<Commit, Unchanged, Invalid> value = Unchanged{};

    bool operator==(const TaskDetailScheduleCommitPlan&) const = default;
};

}  // namespace quorla::app_logic
