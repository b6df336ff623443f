// When the task detail writes which drafts, and what a schedule or assignee draft writes.
#pragma once

#include <cstdint>
#include <optional>
#include <unordered_set>
#include <vector>

#include "AppLogic/TaskDetail/TaskDetailAutosave.h"
#include "AppLogic/TaskDetail/TaskDetailCommitPoint.h"
#include "AppLogic/TaskDetail/TaskDetailScheduleDraft.h"
#include "Domain/Core/Identifiers.h"
#include "Domain/Time/SystemTimeZoneDatabase.h"
#include "Domain/Time/TimeZoneDatabase.h"

namespace quorla::app_logic::TaskDetailCommitLogic {

// The longest time from the first unsaved edit to its commit.
inline constexpr double maxWaitMilliseconds = 30000;

// The groups a commit point writes, in order: a closed editor its own group, blur the content,
// the deadline, background and leave all three (content, schedule, assignees).
[[nodiscard]] std::vector<TaskDetailDraftGroup> groups(const TaskDetailCommitPoint& point);

// The autosave trigger of the content group at that point; none where the content is not written.
[[nodiscard]] std::optional<TaskDetailAutosaveTrigger> contentTrigger(
    const TaskDetailCommitPoint& point);

// True where the user is told of a schedule draft that does not parse: a closed editor and leave.
[[nodiscard]] bool reportsInvalidDraft(const TaskDetailCommitPoint& point);

// The schedule to write for `draft` against the stored one. Invalid when a form does not parse or
// validate. With a rule and no relative due no reminders are written; with a relative due the
// form's offsets are (validated), even while the schedule fields are disabled. Unchanged when
// due, offsets as sets, rule and relative due all equal the stored ones; else the offsets in the
// form's order.
[[nodiscard]] TaskDetailScheduleCommitPlan schedulePlan(
    const TaskDetailScheduleDraft& draft, const domain::Due& due,
    const std::vector<std::int64_t>& reminderOffsetsSeconds,
    const std::optional<domain::RecurrenceRuleValue<domain::IanaTimeZone>>& recurrence,
    const std::optional<domain::RecurrenceRelativeDue>& recurrenceDue,
    const domain::TimeZoneDatabase& database = domain::systemTimeZoneDatabase());

// True when the drafted set differs from the stored list taken as a set.
[[nodiscard]] bool assigneesChanged(const std::unordered_set<domain::UserId>& draft,
                                    const std::vector<domain::UserId>& stored);

// The assignees in write order: by identifier in UTF-16 code units ("A" before "a" before "b").
[[nodiscard]] std::vector<domain::UserId> orderedAssignees(
    const std::unordered_set<domain::UserId>& assignees);

}  // namespace quorla::app_logic::TaskDetailCommitLogic
