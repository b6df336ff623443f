// Valid building blocks for task tests: an input that createTask accepts and parts to vary.
#pragma once

#include <string>

#include "Domain/Task/Task.h"
#include "Domain/testing/DomainTestSupport.h"

namespace quorla::domain::testing {

// An attachment record that AttachmentLogic accepts; `tag` (a-z) makes its identifier distinct.
inline TaskAttachment validAttachment(char tag) {
    const std::string id = std::string(20, 'x') + tag + "A";
    return TaskAttachment{2048,
                          AttachmentContentHash{"sha256:" + std::string(64, 'a')},
                          Instant{1700000000, 5},
                          "report.pdf",
                          AttachmentId{id},
                          "application/pdf",
                          TaskAttachmentObjectKey{"task-attachments/" + id}};
}

// Daily at 09:00 in UTC from 2024-01-01.
inline RecurrenceRuleValue<IanaTimeZone> dailyRule() {
    return {
        ScheduledDailyRecurrenceValue<IanaTimeZone>{{1, 1, 2024}, 1, {9, 0}, IanaTimeZone{"UTC"}}};
}

inline Reminder reminder(const std::string& id, std::uint32_t offset = 600) {
    return Reminder{ReminderId{id}, ReminderOffsetSeconds{offset}};
}

// 2024-01-01T00:00:00Z.
inline constexpr std::int64_t kJanuaryFirst2024 = 1704067200;

inline ScheduledDue scheduledDue() {
    return ScheduledDue{Instant{kJanuaryFirst2024 + 86400, 0}, IanaTimeZone{"Asia/Tokyo"}};
}

// A new open task with only the required fields set.
inline CreateTaskInput minimalTaskInput() {
    CreateTaskInput input;
    input.createdByUserId = UserId{"u-1"};
    input.id = TaskId{"t-1"};
    input.listId = ListId{"l-1"};
    input.orderKey = OrderKey{"O~a"};
    input.title = "Buy milk";
    input.workspaceId = WorkspaceId{"w-1"};
    return input;
}

// An input with every optional field present.
inline CreateTaskInput fullTaskInput() {
    CreateTaskInput input = minimalTaskInput();
    input.appearedAt = Instant{kJanuaryFirst2024, 1};
    input.recurrenceDue = RecurrenceRelativeDue{1, {8, 0}};
    input.assigneeUserIds = std::vector{UserId{"u-2"}, UserId{"u-1"}};
    input.attachments = std::vector{validAttachment('a')};
    input.subtasks = std::vector{
        Subtask{true, SubtaskId{"s-1"}, OrderKey{"O~s"}, SubtaskText{"step"}, std::nullopt}};
    input.completedAt = Instant{kJanuaryFirst2024 + 20, 2};
    input.pinnedAt = Instant{kJanuaryFirst2024 + 30, 3};
    input.due = scheduledDue();
    input.note = "note";
    input.onboardingGuide = OnboardingGuideReference{"intro", 1};
    input.recurrence = dailyRule();
    input.recurrenceEditedAt = Instant{kJanuaryFirst2024 + 40, 4};
    input.reminders = std::vector{reminder("r1")};
    input.scheduleGeneration = ScheduleGeneration{7};
    input.status = TaskStatus::completed;
    input.titleReadingJa = "かう";
    return input;
}

}  // namespace quorla::domain::testing
