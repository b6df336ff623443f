// The recurrence side of a schedule draft: its rule, a change of the recurrence kind and the next
// appearances.
#pragma once

#include <expected>
#include <optional>
#include <vector>

#include "AppLogic/TaskDetail/TaskDetailScheduleDraft.h"
#include "Domain/Core/DomainError.h"
#include "Domain/Recurrence/RecurrenceAppearance.h"
#include "Domain/Time/Instant.h"
#include "Domain/Time/SystemTimeZoneDatabase.h"
#include "Domain/Time/TimeZoneDatabase.h"

namespace quorla::app_logic::TaskDetailScheduleLogic {

// The rule of the draft's recurrence form, or its error.
[[nodiscard]] std::expected<std::optional<domain::RecurrenceRuleValue<domain::IanaTimeZone>>,
                            domain::DomainError>
effectiveRecurrence(const TaskDetailScheduleDraft& draft,
                    const domain::TimeZoneDatabase& database = domain::systemTimeZoneDatabase());

// The draft with `input` as its recurrence form. Going from no recurrence to a kind while the task
// has a due also presets the relative due: enabled, 0 days, the due's time read in the new form's
// zone (nothing preset when the due does not parse or cannot be read there).
[[nodiscard]] TaskDetailScheduleDraft changingRecurrence(
    TaskDetailScheduleDraft draft, TaskRecurrenceFormInput input,
    const domain::TimeZoneDatabase& database = domain::systemTimeZoneDatabase());

// The next five appearances after `now`, none without a rule; the parse's or the domain's error.
[[nodiscard]] std::expected<std::vector<domain::RecurrenceAppearance>, domain::DomainError> preview(
    const TaskDetailScheduleDraft& draft, const std::optional<domain::Instant>& completedAt,
    const domain::Instant& now,
    const domain::TimeZoneDatabase& database = domain::systemTimeZoneDatabase());

}  // namespace quorla::app_logic::TaskDetailScheduleLogic
