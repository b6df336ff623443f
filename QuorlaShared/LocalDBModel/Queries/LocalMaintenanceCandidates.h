// What the maintenance workers read about completed tasks: purge and recurrence-repair candidates.
#pragma once

#include <optional>
#include <vector>

#include "Domain/Core/Identifiers.h"
#include "Domain/Recurrence/RecurrenceRule.h"
#include "Domain/Recurrence/ScheduleGeneration.h"
#include "Domain/Time/IanaTimeZone.h"
#include "Domain/Time/Instant.h"

namespace quorla::local_db {

// A completed task without recurrence, with its completion instant.
struct LocalCompletedTaskPurgeCandidate {
    domain::TaskId taskId;
    domain::Instant completedAt;

    bool operator==(const LocalCompletedTaskPurgeCandidate&) const = default;
};

// A completed recurring task whose next appearance may be missing.
struct LocalRecurrenceRepairCandidate {
    domain::TaskId taskId;
    domain::RecurrenceRuleValue<domain::IanaTimeZone> recurrence;
    domain::Instant completedAt;
    std::optional<domain::Instant> recurrenceEditedAt;
    domain::ScheduleGeneration scheduleGeneration;

    bool operator==(const LocalRecurrenceRepairCandidate&) const = default;
};

// The candidates of one workspace: the projected tasks by id, then the tasks known only from
// their stored documents, by document id.
struct LocalRecurrenceRepairState {
    std::vector<LocalRecurrenceRepairCandidate> candidates;

    bool operator==(const LocalRecurrenceRepairState&) const = default;
};

}  // namespace quorla::local_db
