// Task commands and mutations for sync tests: one command of every kind with every optional field
// present, and short builders for mutations and schedule updates.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "Domain/testing/TaskFixtures.h"
#include "SyncContract/Task/TaskMutation.h"

namespace quorla::sync::testing {

// A recurrence schedule with a relative due.
inline RecurrenceSchedule dailySchedule() {
    // The rule comes from the shared domain fixtures, so a change there also changes the schedule
    // command in oneCommandOfEachKind and whatever else is built from this.
    return RecurrenceSchedule{.rule = domain::testing::dailyRule(),
                              .due = domain::RecurrenceRelativeDue{1, {18, 30}}};
}

// A schedule update with a scheduled due, one reminder and the given change of the recurrence.
inline UpdateTaskScheduleCommand scheduleUpdate(
    std::optional<std::optional<RecurrenceSchedule>> recurrence) {
    // The two optional layers give three distinct inputs. A bare std::nullopt leaves the outer one
    // empty; `std::optional<RecurrenceSchedule>{}` fills the outer one with an empty inner one;
    // `std::optional(dailySchedule())` fills both. To get the middle form the caller must pass the
    // typed inner optional, because a bare std::nullopt binds to the outer layer.
    return UpdateTaskScheduleCommand{.due = domain::testing::scheduledDue(),
                                     .recurrence = std::move(recurrence),
                                     .reminders = {domain::testing::reminder("reminder-1")}};
}

// The id "comment-1" is the one that the update and delete comment commands below name. The
// comment carries its own task and workspace, "task-1" and "workspace-1", which taskMutation does
// not adjust: wrapped in a mutation of another task, it still names "task-1". The two instants
// differ in both seconds and nanoseconds, so mixing up the created and updated times shows in a
// comparison.
inline domain::Comment sampleComment() {
    return domain::Comment{.authorUserId = domain::UserId{"user-1"},
                           .createdAt = domain::Instant{1700000000, 1},
                           .id = domain::CommentId{"comment-1"},
                           .taskId = domain::TaskId{"task-1"},
                           .text = domain::CommentText{"Looks good"},
                           .updatedAt = domain::Instant{1700000100, 2},
                           .workspaceId = domain::WorkspaceId{"workspace-1"}};
}

// One command of each of the sixteen kinds, in declaration order.
inline std::vector<TaskMutationCommand> oneCommandOfEachKind() {
    using namespace domain;
    // Positions matter as well as contents, since callers index into this list: the outbox
    // benchmark takes 1 for the content update, 2 for the move, 4 for the pin and 8 for the
    // subtask update. A command inserted earlier shifts those without a compile error. The
    // benchmark that reads stored mutations cycles through by remainder, so with 16 commands and
    // 1,000 rows the first eight kinds appear 63 times and the others 62. Neighbouring ids differ
    // within a command, for example "task-2" before and "task-3" after, so that swapped fields do
    // not go unnoticed.
    return {
        {CreateTaskCommand{.origin = TaskCreationOrigin::shareAI,
                           .listId = ListId{"list-1"},
                           .note = TaskNote{"note"},
                           .readingLanguageHint = ReadingLanguageHint::ja,
                           .title = TaskTitle{"Buy milk"},
                           .subtasks = {{SubtaskId{"subtask-1"}, SubtaskText{"Skimmed"}}}}},
        {UpdateTaskContentCommand{.note = TaskNote{"new note"},
                                  .readingLanguageHint = ReadingLanguageHint::none,
                                  .title = TaskTitle{"Buy oat milk"}}},
        {MoveTaskCommand{.listId = ListId{"list-2"},
                         .nextTaskId = TaskId{"task-3"},
                         .previousTaskId = TaskId{"task-2"},
                         .provisionalOrderKey = OrderKey{"B~x"}}},
        {SetTaskStatusCommand{TaskStatus::completed}},
        {SetTaskPinnedCommand{true, Instant{1700000000, 500}}},
        {SetTaskAssigneesCommand{{UserId{"user-1"}, UserId{"user-2"}}}},
        {scheduleUpdate(std::optional(dailySchedule()))},
        {AddSubtaskCommand{.subtaskId = SubtaskId{"subtask-2"},
                           .completed = true,
                           .nextSubtaskId = SubtaskId{"subtask-3"},
                           .previousSubtaskId = SubtaskId{"subtask-1"},
                           .provisionalOrderKey = OrderKey{"C~y"},
                           .readingLanguageHint = ReadingLanguageHint::ja,
                           .text = SubtaskText{"Whole"}}},
        {UpdateSubtaskCommand{.subtaskId = SubtaskId{"subtask-2"},
                              .completed = true,
                              .readingLanguageHint = ReadingLanguageHint::none,
                              .text = SubtaskText{"Oat"}}},
        {MoveSubtaskCommand{.subtaskId = SubtaskId{"subtask-2"},
                            .nextSubtaskId = SubtaskId{"subtask-1"},
                            .previousSubtaskId = SubtaskId{"subtask-0"},
                            .provisionalOrderKey = OrderKey{"A~z"}}},
        {DeleteSubtaskCommand{SubtaskId{"subtask-2"}}},
        {AddCommentCommand{sampleComment()}},
        {UpdateCommentCommand{CommentId{"comment-1"}, CommentText{"Edited"}}},
        {DeleteCommentCommand{CommentId{"comment-1"}}},
        {RemoveAttachmentCommand{domain::testing::validAttachment('a').id}},
        {DeleteTaskCommand{}},
    };
}

// A mutation of `taskId` in "workspace-1" (or `workspaceId`) under the operation `operationId`.
inline TaskMutation taskMutation(const std::string& operationId, const std::string& taskId,
                                 TaskMutationCommand command,
                                 const std::string& workspaceId = "workspace-1") {
    // The command is taken by value and moved in, while the ids are copied from the caller's
    // strings. Operation, task and workspace ids all arrive as plain strings, so arguments in the
    // wrong order still compile. The default workspace is the same as the one in sampleComment.
    return TaskMutation{.command = std::move(command),
                        .localOperationId = LocalOperationId{operationId},
                        .taskId = domain::TaskId{taskId},
                        .workspaceId = domain::WorkspaceId{workspaceId}};
}

}  // namespace quorla::sync::testing
