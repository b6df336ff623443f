/*
 * Replays pending outbox mutations over server copies to build what is shown before confirmation.
 * Tasks and comments share one walk, projectPendingEntries, which checks each entry's target and
 * hands its command through std::visit to the overload a step object has for that command type. A
 * step returns the changed value, an empty optional for a deletion, or an error that ends the
 * walk. Placement goes another way: projectTaskPlacement picks a starting place, then lays younger
 * moves and list deletions over it, and the two acknowledged functions copy the result into a
 * task. Inputs are taken by const reference or by value, so the caller's server copies stay
 * unchanged.
 */
#include "SyncContract/Task/TaskMutationLogic.h"

#include <algorithm>
#include <string>
#include <utility>
#include <variant>

#include "Domain/Recurrence/UpdateTaskScheduleInput.h"
#include "Domain/Task/TaskLogic.h"
#include "SyncContract/Placement/PendingSequence.h"
#include "SyncContract/SyncErrorCodes.h"

namespace quorla::sync::TaskMutationLogic {
namespace {

// Three outcomes in one type: an error when a mutation is refused, an empty optional when the
// value was deleted, and otherwise the value as changed. Deletion is a success, so callers must
// test both levels before reading the value.
template <class Value>
using PendingStepResult = std::expected<std::optional<Value>, domain::DomainError>;

// Lays `entries` over `server`, the copy of the task `taskId` in `workspaceId`. Every entry must
// target that task, also once a deletion emptied the projection; `step` applies one mutation to
// the value while it exists and its failure ends the walk.
template <class Value, class Step>
PendingStepResult<Value> projectPendingEntries(
    const Value& server, const domain::WorkspaceId& workspaceId, const domain::TaskId& taskId,
    const std::vector<PendingOutboxEntry<TaskMutation>>& entries, const Step& step) {
    // Works on its own copy, which each step consumes and gives back, so a failure halfway leaves
    // nothing partly applied in `server`.
    std::optional<Value> projected = server;
    for (const auto& entry : entries) {
        const TaskMutation& mutation = entry.mutation;
        if (mutation.workspaceId != workspaceId || mutation.taskId != taskId) {
            return std::unexpected(domain::DomainError{kTaskMutationTargetMismatch});
        }
        // Nothing brings a deleted value back. With a deletion followed by a content update the
        // result is still none, and even a later creation for the same task is skipped. The skip
        // sits below the target check so that later entries are still checked.
        if (!projected) {
            continue;
        }
        // The value is moved out here but the optional still counts as engaged, so it holds a
        // moved-from value until the assignment at the end of the loop body refills it, possibly
        // with none. Nothing may read `projected` in between.
        auto applied = step(std::move(*projected), mutation);
        if (!applied) {
            return applied;
        }
        projected = std::move(*applied);
    }
    return projected;
}

// A reading belongs to the exact text it was made for: any other title loses it, even one that is
// canonically equivalent or differs only in letter case.
void setPendingTitleAndNote(domain::Task& task, const domain::TaskTitle& title,
                            const std::optional<domain::TaskNote>& note) {
    // The comparison has to run before the new title is stored; afterwards the two would be equal
    // and an outdated reading would survive.
    if (task.title != title) {
        task.titleReadingJa.reset();
    }
    task.title = title;
    // A command without a note clears the task's note, since the optional is copied as it stands.
    task.note = note;
}

// Keep, clear or set the recurrence: a schedule sets its rule and its relative due together, so a
// schedule without a relative due clears the task's one.
domain::UpdateTaskScheduleInput pendingScheduleInput(const UpdateTaskScheduleCommand& command) {
    // Both values keep two levels: an empty outer optional means leave as it is, an engaged outer
    // one holding an empty inner one means clear. They start at leave as it is, which is what
    // remains when the command carries no recurrence.
    std::optional<std::optional<domain::RecurrenceRuleValue<domain::IanaTimeZone>>> rule;
    std::optional<std::optional<domain::RecurrenceRelativeDue>> relativeDue;
    if (command.recurrence) {
        if (const auto& schedule = *command.recurrence) {
            rule.emplace(schedule->rule);
            relativeDue.emplace(schedule->due);
        } else {
            // emplace() engages the outer level around an empty inner optional, which means clear.
            // Assigning std::nullopt would empty the outer level instead and so keep the
            // recurrence the user removed.
            rule.emplace();
            relativeDue.emplace();
        }
    }
    // The due and the reminders have no leave-as-is form and are passed on with every schedule
    // command.
    return {command.due, std::move(rule), std::move(relativeDue), command.reminders};
}

// A known identifier updates every copy from the first one, which keeps its place and its key.
domain::Task addPendingSubtask(domain::Task task, const AddSubtaskCommand& command) {
    auto& subtasks = task.subtasks;
    const auto existing = std::ranges::find(subtasks, command.subtaskId, &domain::Subtask::id);
    if (existing == subtasks.end()) {
        // A new subtask goes to the end of the vector whatever its key. Its intended place is
        // carried by the provisional order key alone; the neighbours named in the command are not
        // used here.
        subtasks.push_back(domain::Subtask{.completed = command.completed,
                                           .id = command.subtaskId,
                                           .orderKey = command.provisionalOrderKey,
                                           .text = command.text,
                                           .textReadingJa = std::nullopt});
        return task;
    }
    // Built in full before any element is overwritten, because `existing` points into the vector
    // being changed. Completion and text come from the command. If two copies share the id with
    // keys "a" and "c", both end up with key "a" and with the first copy's reading, provided its
    // text is unchanged.
    const domain::Subtask replacement{
        .completed = command.completed,
        .id = command.subtaskId,
        .orderKey = existing->orderKey,
        .text = command.text,
        .textReadingJa = existing->text == command.text ? existing->textReadingJa : std::nullopt};
    std::ranges::replace(subtasks, command.subtaskId, replacement, &domain::Subtask::id);
    return task;
}

// Unlike an addition, this edits each matching copy on its own, so each keeps its own order key
// and its own reading where the text is the same. An unknown id changes nothing and is no error.
domain::Task updatePendingSubtask(domain::Task task, const UpdateSubtaskCommand& command) {
    for (auto& subtask : task.subtasks) {
        if (subtask.id != command.subtaskId) {
            continue;
        }
        // Must precede the text assignment below, or the change could no longer be seen and the
        // old reading would stay.
        if (subtask.text != command.text) {
            subtask.textReadingJa.reset();
        }
        subtask.completed = command.completed;
        subtask.text = command.text;
    }
    return task;
}

// A key ending in "~" and this operation's identifier was placed by this very move, so the copy
// already holds the move: it is kept rather than replaced by the provisional key.
domain::Task movePendingSubtask(domain::Task task, const MoveSubtaskCommand& command,
                                const LocalOperationId& operationId) {
    // For operation "op-7" the suffix is "~op-7": a subtask at "m~op-7" keeps that key, while one
    // at "m" or "m~op-6" takes the provisional key. The "~" is part of the test, so an identifier
    // that merely ends in the same characters, as in "m~xop-7", does not match.
    const std::string ownSuffix = "~" + operationId.value;
    for (auto& subtask : task.subtasks) {
        if (subtask.id == command.subtaskId && !subtask.orderKey.value.ends_with(ownSuffix)) {
            subtask.orderKey = command.provisionalOrderKey;
        }
    }
    return task;
}

// Applies one command to a task that still exists; none once the command deletes it.
struct PendingTaskStep {
    // Both members are borrowed references. The step is built anew for each mutation, since the
    // operation identifier belongs to that mutation, and must not outlive it.
    const LocalOperationId& operationId;
    const domain::TimeZoneDatabase& database;

    using Result = PendingStepResult<domain::Task>;

    // Adapts the result of a domain rule to a step result. A rule can change or refuse a task but
    // cannot delete it, so success is always wrapped as an engaged optional and the error is
    // passed on unchanged.
    static Result fromRule(std::expected<domain::Task, domain::DomainError> changed) {
        if (!changed) {
            return std::unexpected(std::move(changed.error()));
        }
        return std::optional(std::move(*changed));
    }

    // Lays a creation over a copy the server already has. The title, note and list come from the
    // command and the task becomes open, while the order key and subtasks stay the server's; the
    // command's own subtasks, origin and language hint are not applied.
    Result operator()(domain::Task task, const CreateTaskCommand& command) const {
        setPendingTitleAndNote(task, command.title, command.note);
        task.listId = command.listId;
        task.status = domain::TaskStatus::open;
        task.completedAt.reset();
        task.recurrenceEditedAt.reset();
        return task;
    }
    Result operator()(domain::Task task, const UpdateTaskContentCommand& command) const {
        setPendingTitleAndNote(task, command.title, command.note);
        return task;
    }
    // Takes the provisional key unconditionally, without the own-suffix test that
    // movePendingSubtask makes. The named neighbours play no part.
    Result operator()(domain::Task task, const MoveTaskCommand& command) const {
        task.listId = command.listId;
        task.orderKey = command.provisionalOrderKey;
        return task;
    }
    Result operator()(domain::Task task, const SetTaskStatusCommand& command) const {
        return fromRule(domain::TaskLogic::setTaskStatus(std::move(task), command.status, {}));
    }
    // Pinning a pinned task keeps its first instant; the provisional one may be none.
    Result operator()(domain::Task task, const SetTaskPinnedCommand& command) const {
        if (!command.pinned) {
            // Clearing the instant lets a later pin set a new one: for a task pinned at T1, an
            // unpin followed by a pin at T2 shows T2, whereas a pin alone still shows T1.
            task.pinnedAt.reset();
        } else if (!task.pinnedAt) {
            task.pinnedAt = command.provisionalPinnedAt;
        }
        return task;
    }
    Result operator()(domain::Task task, const SetTaskAssigneesCommand& command) const {
        return fromRule(
            domain::TaskLogic::setTaskAssignees(std::move(task), command.assigneeUserIds));
    }
    Result operator()(domain::Task task, const UpdateTaskScheduleCommand& command) const {
        // The one command that needs the time zone database, which is why the step carries it.
        return fromRule(domain::TaskLogic::updateTaskSchedule(
            std::move(task), pendingScheduleInput(command), database));
    }
    Result operator()(domain::Task task, const AddSubtaskCommand& command) const {
        return addPendingSubtask(std::move(task), command);
    }
    Result operator()(domain::Task task, const UpdateSubtaskCommand& command) const {
        return updatePendingSubtask(std::move(task), command);
    }
    Result operator()(domain::Task task, const MoveSubtaskCommand& command) const {
        return movePendingSubtask(std::move(task), command, operationId);
    }
    Result operator()(domain::Task task, const DeleteSubtaskCommand& command) const {
        // Removes every copy with the id. An id that is not there removes nothing, so a deletion
        // the server's copy already reflects still succeeds.
        std::erase_if(task.subtasks, [&command](const domain::Subtask& subtask) {
            return subtask.id == command.subtaskId;
        });
        return task;
    }
    // Comments are projected apart from the task.
    Result operator()(domain::Task task, const AddCommentCommand&) const { return task; }
    // These overloads change nothing but are required: std::visit needs a call for every command
    // type, and this step has no catch-all, so a newly added command does not compile until it is
    // given an overload here.
    Result operator()(domain::Task task, const UpdateCommentCommand&) const { return task; }
    Result operator()(domain::Task task, const DeleteCommentCommand&) const { return task; }
    Result operator()(domain::Task task, const RemoveAttachmentCommand& command) const {
        std::erase_if(task.attachments, [&command](const domain::TaskAttachment& attachment) {
            return attachment.id == command.attachmentId;
        });
        return task;
    }
    // Converts to a successful result holding an empty optional, not to an error, so the walk goes
    // on and keeps checking targets.
    Result operator()(domain::Task, const DeleteTaskCommand&) const { return std::nullopt; }
};

// Writes the text of each comment with this id and leaves its other fields alone. It cannot add a
// comment, so an addition has to look the id up first.
domain::TaskComments withPendingCommentText(domain::TaskComments taskComments,
                                            const domain::CommentId& commentId,
                                            const domain::CommentText& text) {
    for (auto& comment : taskComments.comments) {
        if (comment.id == commentId) {
            comment.text = text;
        }
    }
    return taskComments;
}

// Applies one command to comments whose task still exists, matching comments by id; commands on
// the task's own fields leave the comments as they are.
struct PendingCommentStep {
    using Result = PendingStepResult<domain::TaskComments>;

    // A known id is a retried addition: the server's comment keeps everything but its text.
    Result operator()(domain::TaskComments taskComments, const AddCommentCommand& command) const {
        // Refers into `taskComments`, so it must not be used once that object is moved from in the
        // last return.
        auto& comments = taskComments.comments;
        if (std::ranges::find(comments, command.comment.id, &domain::Comment::id) ==
            comments.end()) {
            comments.push_back(command.comment);
            return taskComments;
        }
        return withPendingCommentText(std::move(taskComments), command.comment.id,
                                      command.comment.text);
    }
    // The edit instant stays the server's until the server confirms one.
    Result operator()(domain::TaskComments taskComments,
                      const UpdateCommentCommand& command) const {
        return withPendingCommentText(std::move(taskComments), command.commentId, command.text);
    }
    Result operator()(domain::TaskComments taskComments,
                      const DeleteCommentCommand& command) const {
        std::erase_if(taskComments.comments, [&command](const domain::Comment& comment) {
            return comment.id == command.commentId;
        });
        return taskComments;
    }
    Result operator()(domain::TaskComments, const DeleteTaskCommand&) const { return std::nullopt; }
    // Catch-all for the remaining commands. Overload resolution prefers the non-template overloads
    // above when both match exactly, so comment commands and the task deletion never land here. A
    // new command type compiles silently into this one, so if it affects comments it needs its own
    // overload.
    template <class TaskCommand>
    Result operator()(domain::TaskComments taskComments, const TaskCommand&) const {
        return taskComments;
    }
};

// The list and key after one pending placement mutation younger than the confirmation.
void applyPendingPlacementMutation(TaskPlacement& current, const domain::WorkspaceId& workspaceId,
                                   const domain::TaskId& taskId,
                                   const PendingTaskPlacementMutation& pending) {
    if (const auto* task = std::get_if<PendingTaskPlacementMutation::Task>(&pending.value)) {
        const TaskMutation& mutation = task->entry.mutation;
        const auto* move = std::get_if<MoveTaskCommand>(&mutation.command.value);
        // A mutation for another task or workspace is passed over here, not reported as a mismatch
        // as in projectPendingEntries.
        if (move != nullptr && mutation.workspaceId == workspaceId && mutation.taskId == taskId) {
            current.listId = move->listId;
            current.orderKey = move->provisionalOrderKey;
        }
        // Returns for every task mutation, whether or not it moved the task; the std::get below
        // would throw if the variant held a task mutation.
        return;
    }
    const ListMutation& mutation =
        std::get<PendingTaskPlacementMutation::List>(pending.value).entry.mutation;
    const auto* deletion = std::get_if<DeleteListAndMoveTasksCommand>(&mutation.command.value);
    // Compares with the list as placed so far, not the starting one. For a task starting in A, a
    // pending move to B followed by the deletion of B into C puts it in C, while a deletion of A
    // after that move leaves it in B.
    if (deletion == nullptr || mutation.workspaceId != workspaceId ||
        mutation.listId != current.listId) {
        return;
    }
    const auto order =
        std::ranges::find(deletion->provisionalTaskOrders, taskId, &ProvisionalTaskOrder::taskId);
    // A deletion that does not name the task gives it no new key, so it keeps both its list and
    // its key.
    if (order != deletion->provisionalTaskOrders.end()) {
        current.listId = deletion->destinationListId;
        current.orderKey = order->orderKey;
    }
}

}  // namespace

std::expected<std::optional<domain::Task>, domain::DomainError> applyPendingTaskMutations(
    const domain::Task& serverTask, const std::vector<PendingOutboxEntry<TaskMutation>>& entries,
    const domain::TimeZoneDatabase& database) {
    return projectPendingEntries(
        serverTask, serverTask.workspaceId, serverTask.id, entries,
        [&database](domain::Task task, const TaskMutation& mutation) {
            // Holds references to this mutation's identifier and to the caller's database; it is
            // used only within this call, while both are alive.
            const PendingTaskStep step{.operationId = mutation.localOperationId,
                                       .database = database};
            return std::visit(
                [&step, &task](const auto& command) { return step(std::move(task), command); },
                mutation.command.value);
        });
}

// Uses the same walk as the task projection, so a deletion and a foreign entry are treated alike
// in both. The step has no state, hence the temporary made for each command.
std::expected<std::optional<domain::TaskComments>, domain::DomainError>
applyPendingCommentMutations(const domain::TaskComments& serverComments,
                             const std::vector<PendingOutboxEntry<TaskMutation>>& entries) {
    return projectPendingEntries(
        serverComments, serverComments.workspaceId, serverComments.taskId, entries,
        [](domain::TaskComments taskComments, const TaskMutation& mutation) {
            return std::visit(
                [&taskComments](const auto& command) {
                    return PendingCommentStep{}(std::move(taskComments), command);
                },
                mutation.command.value);
        });
}

// Chooses one starting place and then moves it. With a confirmed revision of 7, a raw place at 7
// loses and one at 8 wins; without a raw place the confirmed one is used.
TaskPlacement projectTaskPlacement(const domain::WorkspaceId& workspaceId,
                                   const domain::TaskId& taskId,
                                   const std::optional<TaskPlacement>& rawPlacement,
                                   const ConfirmedTaskPlacement& confirmedPlacement,
                                   const std::vector<PendingTaskPlacementMutation>& pending) {
    // Only a strictly newer raw place: an equal revision is what the confirmation already saw.
    TaskPlacement current =
        rawPlacement && rawPlacement->placementRevision > confirmedPlacement.placementRevision
            ? *rawPlacement
            : confirmedPlacement.placement();
    // The cut is the confirmed sequence even when the raw place was chosen. With a confirmed
    // sequence of 4, mutations 3 and 4 are left out and 5 is applied before 6. Order matters
    // because a list deletion is tested against the list the earlier moves led to.
    for (const auto* mutation : entriesAfterSequence(pending, confirmedPlacement.mutationSequence,
                                                     &PendingTaskPlacementMutation::sequence)) {
        applyPendingPlacementMutation(current, workspaceId, taskId, *mutation);
    }
    return current;
}

std::optional<domain::Task> applyAcknowledgedTaskMove(
    std::optional<domain::Task> task, const std::optional<TaskPlacement>& rawPlacement,
    const ConfirmedTaskPlacement& confirmedPlacement,
    const std::vector<PendingTaskPlacementMutation>& pending) {
    // Has to come first, since the workspace and task id are read from the task itself.
    if (!task) {
        return task;
    }
    TaskPlacement placement = projectTaskPlacement(task->workspaceId, task->id, rawPlacement,
                                                   confirmedPlacement, pending);
    // List and key are taken from the same placement and written together; the placement's
    // revision is not stored in the task.
    task->listId = std::move(placement.listId);
    task->orderKey = std::move(placement.orderKey);
    return task;
}

std::optional<domain::Task> applyAcknowledgedTaskPlacement(
    std::optional<domain::Task> task, const std::optional<TaskPlacement>& rawPlacement,
    const ConfirmedTaskPlacement& confirmedPlacement,
    const std::vector<PendingTaskPlacementMutation>& pending) {
    // Forwards everything, so a change to applyAcknowledgedTaskMove changes both functions.
    return applyAcknowledgedTaskMove(std::move(task), rawPlacement, confirmedPlacement, pending);
}

}  // namespace quorla::sync::TaskMutationLogic
