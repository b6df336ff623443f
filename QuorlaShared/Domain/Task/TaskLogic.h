// The rules that build a task from raw input, new or read back from storage, and that change it.
#pragma once

#include <cstddef>
#include <expected>
#include <optional>
#include <vector>

#include "Domain/Core/DomainError.h"
#include "Domain/Core/Identifiers.h"
#include "Domain/Recurrence/UpdateTaskScheduleInput.h"
#include "Domain/Task/Task.h"
#include "Domain/Task/TaskStatus.h"
#include "Domain/Time/Instant.h"
#include "Domain/Time/SystemTimeZoneDatabase.h"
#include "Domain/Time/TimeZoneDatabase.h"

namespace quorla::domain::TaskLogic {

// Most Unicode scalars in a title, a title reading and a note.
inline constexpr std::size_t TASK_TITLE_MAX_LENGTH = 200;
inline constexpr std::size_t TASK_TITLE_READING_JA_MAX_LENGTH = 400;
inline constexpr std::size_t TASK_NOTE_MAX_LENGTH = 10000;
// Most attachments on a new task.
inline constexpr std::size_t TASK_ATTACHMENT_LIMIT = 10;
inline constexpr auto taskStatuses = kAllTaskStatuses;

// Fails with "TASK_ASSIGNEE_ID_DUPLICATED" at the first identifier equal (exactly) to an earlier
// one. No limit on the number.
[[nodiscard]] std::expected<void, DomainError> validateAssigneeUserIds(
    const std::vector<UserId>& userIds);

// Builds a new task, first failure deciding: title 1...200 scalars ("TASK_TITLE_REQUIRED",
// "TASK_TITLE_TOO_LONG"), note at most 10000 ("TASK_NOTE_TOO_LONG"), onboarding guide
// ("TASK_ONBOARDING_GUIDE_INVALID"), a present reading 1...400 ("TASK_TITLE_READING_JA_REQUIRED",
// "TASK_TITLE_READING_JA_TOO_LONG"), relative due only with a rule
// ("TASK_RECURRENCE_DUE_REQUIRES_RULE", then the rule's check of it), at most 3 reminders with
// distinct ids that need a due or a relative due, distinct assignees, at most 10 attachments each
// passing AttachmentLogic::createTaskAttachment with distinct ids, at most 100 subtasks with
// distinct ids. Texts are counted as given, nothing is trimmed; the attachments are replaced by the
// records AttachmentLogic returns.
[[nodiscard]] std::expected<Task, DomainError> createTask(CreateTaskInput input);

// Rebuilds a stored task with the same checks except the text lengths (an empty title or reading
// included) and the numbers of reminders, attachments and subtasks; attachments go through
// AttachmentLogic::createTaskAttachmentFromStored.
[[nodiscard]] std::expected<Task, DomainError> createTaskFromStored(CreateTaskInput input);

// createTaskFromStored with the task built in `task`, every member replaced, rather than
// returned: a reader of many stored tasks builds each where it is kept. A refusal leaves `task` as
// it was.
[[nodiscard]] std::expected<void, DomainError> buildTaskFromStored(CreateTaskInput input,
                                                                   Task& task);

// The change functions return a copy of the task in which only the fields they name differ.

// The same status returns the task unchanged. Otherwise sets it, sets `completedAt` to `at` on
// completion (absent when `at` is) and clears it on reopening, and clears `recurrenceEditedAt`.
// Never fails.
[[nodiscard]] std::expected<Task, DomainError> setTaskStatus(Task task, TaskStatus status,
                                                             std::optional<Instant> at);

// Pins at `at` or unpins; pinning a pinned task keeps its old instant. Never fails.
[[nodiscard]] std::expected<Task, DomainError> setTaskPinned(Task task, bool pinned, Instant at);

// Replaces the assignees by `userIds` in their order; duplicates fail as validateAssigneeUserIds.
[[nodiscard]] std::expected<Task, DomainError> setTaskAssignees(Task task,
                                                                std::vector<UserId> userIds);

// Applies the effective rule and relative due (the input's where it clears or replaces, else the
// task's). A relative due needs a rule ("TASK_RECURRENCE_DUE_REQUIRES_RULE") that accepts it. The
// new due is `input.due`, except on an open task with a rule whose input clears or replaces the
// rule or the relative due: then it is the task's own due when the task has no `appearedAt`, none
// without a relative due, else the relative due from `appearedAt` (RecurrenceLogic::
// recurrenceDueAt). The reminders then need the checks of createTask (limit, distinct ids, a due
// or a relative due). The schedule generation is never changed.
[[nodiscard]] std::expected<Task, DomainError> updateTaskSchedule(
    Task task, UpdateTaskScheduleInput input,
    const TimeZoneDatabase& database = systemTimeZoneDatabase());

}  // namespace quorla::domain::TaskLogic
