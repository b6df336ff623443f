// The task entity, its text wrappers and onboarding mark, and the raw input a task is built from.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "Domain/Core/Identifiers.h"
#include "Domain/List/OrderKey.h"
#include "Domain/Recurrence/RecurrenceRelativeDue.h"
#include "Domain/Recurrence/RecurrenceRule.h"
#include "Domain/Recurrence/Reminder.h"
#include "Domain/Recurrence/ScheduleGeneration.h"
#include "Domain/Task/Subtask.h"
#include "Domain/Task/TaskAttachment.h"
#include "Domain/Task/TaskStatus.h"
#include "Domain/Text/CanonicalText.h"
#include "Domain/Text/TaggedText.h"
#include "Domain/Time/Due.h"
#include "Domain/Time/IanaTimeZone.h"
#include "Domain/Time/Instant.h"

namespace quorla::domain {

// A task's title. The plain constructor checks nothing (TaskLogic::createTask does); equality is
// byte-exact with no normalisation. Coded as a bare string.
using TaskTitle = TaggedText<struct TaskTitleTag>;

// A task's free-text note; behaves like TaskTitle.
using TaskNote = TaggedText<struct TaskNoteTag>;

// Marks a task of the onboarding guide. Unchecked here; TaskLogic accepts a non-empty key without
// surrounding whitespace and a whole version 1...2^53-1. Keys compare under canonical equivalence,
// versions numerically (so a NaN version equals nothing). No hashing.
struct OnboardingGuideReference {
    CanonicalText key;
    double version = 0;

    bool operator==(const OnboardingGuideReference&) const = default;
};

// A task. The plain constructor checks nothing: new and stored tasks come out of TaskLogic, and
// callers only rewrite fields of a task that is already valid. Every field compares with its own
// type's equality; the title reading compares under canonical equivalence. No hashing.
struct Task {
    std::optional<Instant> appearedAt;
    std::optional<RecurrenceRelativeDue> recurrenceDue;
    std::vector<UserId> assigneeUserIds;
    std::vector<TaskAttachment> attachments;
    std::vector<Subtask> subtasks;
    std::optional<Instant> completedAt;
    std::optional<Instant> pinnedAt;
    UserId createdByUserId;
    Due due;
    TaskId id;
    ListId listId;
    std::optional<TaskNote> note;
    std::optional<OnboardingGuideReference> onboardingGuide;
    OrderKey orderKey;
    std::optional<RecurrenceRuleValue<IanaTimeZone>> recurrence;
    std::optional<Instant> recurrenceEditedAt;
    std::vector<Reminder> reminders;
    ScheduleGeneration scheduleGeneration;
    TaskStatus status = TaskStatus::open;
    TaskTitle title;
    std::optional<CanonicalText> titleReadingJa;
    WorkspaceId workspaceId;

    bool operator==(const Task&) const = default;
};

// The raw input of TaskLogic::createTask and createTaskFromStored, field for field like Task.
// Absent arrays mean none and an absent generation means 0. No equality, on purpose.
struct CreateTaskInput {
    std::optional<Instant> appearedAt;
    std::optional<RecurrenceRelativeDue> recurrenceDue;
    std::optional<std::vector<UserId>> assigneeUserIds;
    std::optional<std::vector<TaskAttachment>> attachments;
    std::optional<std::vector<Subtask>> subtasks;
    std::optional<Instant> completedAt;
    std::optional<Instant> pinnedAt;
    UserId createdByUserId;
    Due due;
    TaskId id;
    ListId listId;
    std::optional<std::string> note;
    std::optional<OnboardingGuideReference> onboardingGuide;
    OrderKey orderKey;
    std::optional<RecurrenceRuleValue<IanaTimeZone>> recurrence;
    std::optional<Instant> recurrenceEditedAt;
    std::optional<std::vector<Reminder>> reminders;
    std::optional<ScheduleGeneration> scheduleGeneration;
    TaskStatus status = TaskStatus::open;
    std::string title;
    std::optional<std::string> titleReadingJa;
    WorkspaceId workspaceId;
};

// Every field of the task as a create input, the texts as their plain strings, so a change can be
// checked again by TaskLogic::createTask.
[[nodiscard]] CreateTaskInput createTaskInput(const Task& task);

// {"key": string, "version": number}; both keys required.
void to_json(nlohmann::json& json, const OnboardingGuideReference& guide);
void from_json(const nlohmann::json& json, OnboardingGuideReference& guide);

// Task and CreateTaskInput are ordered objects with one key per field, in field order; member
// values use their own types' coded forms, and null always reads as absent. A Task writes every
// key (absent values as null); reading it requires every key but "note", "onboardingGuide",
// "recurrence" and "titleReadingJa". An input writes "appearedAt", "recurrenceDue", "completedAt",
// "pinnedAt" and "recurrenceEditedAt" as null when absent and leaves out its other absent values;
// reading it requires the keys of its non-optional fields and "completedAt", "pinnedAt" and
// "recurrenceEditedAt". Reading validates nothing and leaves the target untouched when it throws.
void to_json(nlohmann::ordered_json& json, const Task& task);
void from_json(const nlohmann::ordered_json& json, Task& task);
void to_json(nlohmann::ordered_json& json, const CreateTaskInput& input);
void from_json(const nlohmann::ordered_json& json, CreateTaskInput& input);

}  // namespace quorla::domain
