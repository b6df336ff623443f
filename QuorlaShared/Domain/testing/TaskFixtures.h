// Valid building blocks for task tests: inputs that createTask accepts, the tasks they build, and
// parts to vary.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "Domain/Task/Task.h"
#include "Domain/Task/TaskLogic.h"
#include "Domain/testing/DomainTestSupport.h"

namespace quorla::domain::testing {

// An attachment record that AttachmentLogic accepts; `tag` (a-z) makes its identifier distinct.
// An attachment identifier as the server makes them: 20 characters, the tag and "A".
inline std::string validAttachmentID(char tag) {
    return std::string(20, 'x') + tag + "A";
}

inline TaskAttachment validAttachment(char tag) {
    const std::string id = validAttachmentID(tag);
    return TaskAttachment{.byteSize = 2048,
                          .contentHash = AttachmentContentHash{"sha256:" + std::string(64, 'a')},
                          .createdAt = Instant{1700000000, 5},
                          .fileName = CanonicalText{"report.pdf"},
                          .id = AttachmentId{id},
                          .mimeType = CanonicalText{"application/pdf"},
                          .objectKey = TaskAttachmentObjectKey{"task-attachments/" + id}};
}

// Daily at 09:00 in UTC from 2024-01-01.
inline RecurrenceRuleValue<IanaTimeZone> dailyRule() {
    return {ScheduledDailyRecurrenceValue<IanaTimeZone>{.anchorDate = {1, 1, 2024},
                                                        .every = 1,
                                                        .localTime = {9, 0},
                                                        .timeZone = IanaTimeZone{"UTC"}}};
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
    return CreateTaskInput{
        .appearedAt = Instant{kJanuaryFirst2024, 1},
        .recurrenceDue = RecurrenceRelativeDue{1, {8, 0}},
        .assigneeUserIds = std::vector{UserId{"u-2"}, UserId{"u-1"}},
        .attachments = std::vector{validAttachment('a')},
        .subtasks = std::vector{Subtask{.completed = true,
                                        .id = SubtaskId{"s-1"},
                                        .orderKey = OrderKey{"O~s"},
                                        .text = SubtaskText{"step"},
                                        .textReadingJa = std::nullopt}},
        .completedAt = Instant{kJanuaryFirst2024 + 20, 2},
        .pinnedAt = Instant{kJanuaryFirst2024 + 30, 3},
        .createdByUserId = UserId{"u-1"},
        .due = scheduledDue(),
        .id = TaskId{"t-1"},
        .listId = ListId{"l-1"},
        .note = "note",
        .onboardingGuide = OnboardingGuideReference{.key = {"intro"}, .version = 1},
        .orderKey = OrderKey{"O~a"},
        .recurrence = dailyRule(),
        .recurrenceEditedAt = Instant{kJanuaryFirst2024 + 40, 4},
        .reminders = std::vector{reminder("r1")},
        .scheduleGeneration = ScheduleGeneration{7},
        .status = TaskStatus::completed,
        .title = "Buy milk",
        .titleReadingJa = "かう",
        .workspaceId = WorkspaceId{"w-1"}};
}

// The task that createTask builds from fullTaskInput(): every optional field present.
inline Task fullTask() {
    return TaskLogic::createTask(fullTaskInput()).value();
}

// The task that createTask builds from minimalTaskInput().
inline Task minimalTask() {
    return TaskLogic::createTask(minimalTaskInput()).value();
}

}  // namespace quorla::domain::testing
