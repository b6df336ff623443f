/*
 * Runs each change of a whole task through a domain rule or the order-key rule, derives the sync
 * command from the outcome, and commits both together; deletion applies no rule. The public
 * methods copy the action set into coroutines, and all of these but the deletion end in one commit
 * helper, which draws the operation identifier unless a move has already drawn it. Commands are
 * filled from the validated task before that task is moved into the commit, so the order of these
 * steps matters. Completing a task also awaits a callback, but only once the commit has succeeded.
 */
#include "AppLogic/Actions/TaskActions.h"

#include <algorithm>
#include <optional>
#include <utility>

#include "AppLogic/Actions/ActionsErrorCodes.h"
#include "AppLogic/Actions/LocalOperationIDLogic.h"
#include "AppLogic/Actions/NeighbourFields.h"
#include "AppLogic/Actions/SubtaskActionLogic.h"
#include "AppLogic/Actions/TaskMutationCommit.h"
#include "Domain/List/ListLogic.h"
#include "Domain/Task/TaskLogic.h"
#include "SyncContract/Outbox/OutboxLogic.h"

namespace quorla::app_logic {

namespace {

using domain::Task;
using TaskResult = AccountActionResult<Task>;

// The commit step: the identifier is drawn here when none is given.
QCoro::Task<TaskResult> commitTaskChange(TaskActions actions, Task nextTask,
                                         sync::TaskMutationCommand command,
                                         std::optional<sync::LocalOperationId> operationId) {
    // Callers have to deal with a refused rule before this point, because calling the helper with
    // no identifier draws one at once.
    sync::LocalOperationId localOperationId =
        operationId ? std::move(*operationId) : LocalOperationIDLogic::create(*actions.generator);
    // Returns the inner task without awaiting it, so this is a plain function and the draw above
    // happens during the call itself.
    return commitTaskMutation(std::move(actions.repository), std::move(nextTask),
                              std::move(command), std::move(localOperationId));
}

QCoro::Task<TaskResult> createTask(TaskActions actions, domain::CreateTaskInput input,
                                   sync::TaskCreationOrigin origin) {
    // Cleared before validation, so a reading supplied by the caller reaches neither the rule nor
    // the store.
    input.titleReadingJa = std::nullopt;
    auto validated = domain::TaskLogic::createTask(std::move(input));
    if (!validated) {
        co_return domainFailure(std::move(validated.error()));
    }
    // Read only after the input was accepted, and before the action set that holds the function is
    // moved away.
    const sync::ReadingLanguageHint hint = actions.readingLanguageHint();
    // Copies from the validated task rather than from the input, which was moved into the rule.
    // The task itself is moved only at the commit below.
    sync::CreateTaskCommand command{.origin = origin,
                                    .listId = validated->listId,
                                    .note = validated->note,
                                    .readingLanguageHint = hint,
                                    .title = validated->title,
                                    .subtasks = {}};
    // Sorts a copy, so the committed task keeps its own order. Subtasks stored with keys "b", "a"
    // are listed in the command as "a", "b". The entries hold no key, so their position in the
    // list is what conveys the order.
    for (const domain::Subtask& subtask : SubtaskActionLogic::displayOrdered(validated->subtasks)) {
        command.subtasks.push_back({.subtaskId = subtask.id, .text = subtask.text});
    }
    auto pending = commitTaskChange(std::move(actions), std::move(*validated), {std::move(command)},
                                    std::nullopt);
    co_return co_await std::move(pending);
}

QCoro::Task<AccountActionResult<void>> deleteTask(TaskActions actions, Task task) {
    // No rule can refuse a deletion, so the draw comes first.
    const sync::LocalOperationId operationId = LocalOperationIDLogic::create(*actions.generator);
    sync::TaskMutation mutation{.command = {sync::DeleteTaskCommand{}},
                                .localOperationId = operationId,
                                .taskId = task.id,
                                .workspaceId = task.workspaceId};
    // Bypasses the shared commit helper, since a deletion has no next task to store. The
    // identifiers are read from the task and not from the mutation, which is moved into the outbox
    // entry within this same expression.
    auto pending = actions.repository->commitOptimisticTaskDeletion(
        {.outboxEntry = sync::OutboxLogic::createTaskOutboxEntry(std::move(mutation)),
         .taskId = task.id,
         .workspaceId = task.workspaceId});
    const local_db::LocalCommitResult committed = co_await std::move(pending);
    // The committed value only tells success from failure; the repository's error is wrapped as a
    // write failure.
    if (!committed) {
        co_return std::unexpected(AccountActionError::write(committed.error()));
    }
    co_return AccountActionResult<void>{};
}

QCoro::Task<TaskResult> moveTask(TaskActions actions, Task task, TaskMovePlacement placement) {
    // Kept as a constant and copied into the commit, so the key suffix and the queued mutation
    // share one string. A refused key still uses up the identifier.
    const sync::LocalOperationId operationId = LocalOperationIDLogic::create(*actions.generator);
    auto orderKey = domain::ListLogic::createFractionalOrderKey(
        neighbourOrderKey(placement.previousTask), neighbourOrderKey(placement.nextTask),
        operationId.value);
    if (!orderKey) {
        co_return domainFailure(std::move(orderKey.error()));
    }
    // Without a list in the placement the task stays where it is: a task in list "A" keeps "A",
    // and with "B" given it moves to "B". Set before the command is built, which reads the list
    // back from the task.
    task.listId = placement.listId.value_or(task.listId);
    task.orderKey = *orderKey;
    // The list is sent even when it did not change, together with the neighbours' identifiers and
    // the same key that the task now carries.
    sync::MoveTaskCommand command{.listId = task.listId,
                                  .nextTaskId = neighbourId(placement.nextTask),
                                  .previousTaskId = neighbourId(placement.previousTask),
                                  .provisionalOrderKey = *orderKey};
    auto pending =
        commitTaskChange(std::move(actions), std::move(task), {std::move(command)}, operationId);
    co_return co_await std::move(pending);
}

QCoro::Task<TaskResult> removeTaskAttachment(TaskActions actions, Task task,
                                             domain::AttachmentId attachmentId) {
    const auto matches = [&attachmentId](const domain::TaskAttachment& attachment) {
        return attachment.id == attachmentId;
    };
    // Checked before anything is rebuilt or drawn. Without it, removing an unknown attachment
    // would commit an unchanged task and queue a command for it.
    if (std::ranges::none_of(task.attachments, matches)) {
        co_return domainFailure({kTaskAttachmentNotAvailable});
    }
    // Turns the task back into a creation input, so the shortened attachment list passes through
    // the creation rule again. The dereference below relies on this conversion filling in the
    // attachments.
    domain::CreateTaskInput input = domain::createTaskInput(task);
    std::erase_if(*input.attachments, matches);
    auto validated = domain::TaskLogic::createTask(std::move(input));
    if (!validated) {
        co_return domainFailure(std::move(validated.error()));
    }
    auto pending = commitTaskChange(std::move(actions), std::move(*validated),
                                    {sync::RemoveAttachmentCommand{attachmentId}}, std::nullopt);
    co_return co_await std::move(pending);
}

QCoro::Task<TaskResult> setTaskStatus(TaskActions actions, Task task, domain::TaskStatus status) {
    // Compares the old status with the new one, so it has to run before the task is moved into the
    // rule. Setting a completed task to completed again gives false: the change is still
    // committed, but the callback is not awaited.
    const bool completes =
        task.status != domain::TaskStatus::completed && status == domain::TaskStatus::completed;
    auto next = domain::TaskLogic::setTaskStatus(std::move(task), status, std::nullopt);
    if (!next) {
        co_return domainFailure(std::move(next.error()));
    }
    // Copied out first, because the action set is moved into the commit and its callback could not
    // be used afterwards.
    const std::function<QCoro::Task<void>()> onTaskCompleted = actions.onTaskCompleted;
    auto pending = commitTaskChange(std::move(actions), std::move(*next),
                                    {sync::SetTaskStatusCommand{status}}, std::nullopt);
    TaskResult result = co_await std::move(pending);
    // A failed commit skips the callback. After a successful one the caller gets its answer only
    // when the callback has finished, and the callback returns nothing that could alter that
    // answer.
    if (result && completes) {
        co_await onTaskCompleted();
    }
    co_return result;
}

QCoro::Task<TaskResult> setTaskPinned(TaskActions actions, Task task, bool pinned,
                                      domain::Instant at) {
    // Worked out before the task is moved away. A task pinned at 10:00 and pinned again at 12:00
    // sends 10:00, an unpinned one sends 12:00, and unpinning leaves the time empty.
    std::optional<domain::Instant> provisionalPinnedAt;
    if (pinned) {
        provisionalPinnedAt = task.pinnedAt.value_or(at);
    }
    auto next = domain::TaskLogic::setTaskPinned(std::move(task), pinned, at);
    if (!next) {
        co_return domainFailure(std::move(next.error()));
    }
    auto pending = commitTaskChange(
        std::move(actions), std::move(*next),
        {sync::SetTaskPinnedCommand{.pinned = pinned, .provisionalPinnedAt = provisionalPinnedAt}},
        std::nullopt);
    co_return co_await std::move(pending);
}

QCoro::Task<TaskResult> setTaskAssignees(TaskActions actions, Task task,
                                         std::vector<domain::UserId> assigneeUserIds) {
    auto next = domain::TaskLogic::setTaskAssignees(std::move(task), std::move(assigneeUserIds));
    if (!next) {
        co_return domainFailure(std::move(next.error()));
    }
    // Takes the assignees from the rule's result, so the command names the same users as the
    // committed task even if the rule changed the list. It copies them before the task is moved.
    sync::SetTaskAssigneesCommand command{next->assigneeUserIds};
    auto pending =
        commitTaskChange(std::move(actions), std::move(*next), {std::move(command)}, std::nullopt);
    co_return co_await std::move(pending);
}

QCoro::Task<TaskResult> updateTaskContent(TaskActions actions, Task task, std::string title,
                                          std::optional<std::string> note) {
    // Starts from the task's current values and replaces only title, note and reading, so the
    // creation rule checks the whole task again and not just the new text.
    domain::CreateTaskInput input = domain::createTaskInput(task);
    input.title = std::move(title);
    input.note = std::move(note);
    input.titleReadingJa = std::nullopt;
    auto validated = domain::TaskLogic::createTask(std::move(input));
    if (!validated) {
        co_return domainFailure(std::move(validated.error()));
    }
    // Title and note are taken as the rule returned them, so the queued command matches the stored
    // task.
    sync::UpdateTaskContentCommand command{.note = validated->note,
                                           .readingLanguageHint = actions.readingLanguageHint(),
                                           .title = validated->title};
    auto pending = commitTaskChange(std::move(actions), std::move(*validated), {std::move(command)},
                                    std::nullopt);
    co_return co_await std::move(pending);
}

QCoro::Task<TaskResult> updateTaskSchedule(TaskActions actions, Task task,
                                           domain::UpdateTaskScheduleInput schedule) {
    // Has to be read before the input is moved into the rule. Only the presence of either field
    // counts, so an input that repeats the current recurrence also counts as touching it.
    const bool touchesRecurrence =
        schedule.recurrence.has_value() || schedule.recurrenceDue.has_value();
    auto next = domain::TaskLogic::updateTaskSchedule(std::move(task), std::move(schedule));
    if (!next) {
        co_return domainFailure(std::move(next.error()));
    }
    // Due and reminders are sent with each schedule update, changed or not, as they stand in the
    // resulting task. The recurrence starts as "not touched".
    sync::UpdateTaskScheduleCommand command{
        .due = next->due, .recurrence = std::nullopt, .reminders = next->reminders};
    if (touchesRecurrence) {
        // Engaged outer optional: the recurrence is replaced, or removed when the inner is empty.
        std::optional<sync::RecurrenceSchedule>& recurrence = command.recurrence.emplace();
        // The full rule and its due come from the resulting task, even if the input gave only one
        // of them. An input without either field leaves the outer optional empty; one that ends
        // without a rule leaves only the inner one empty.
        if (next->recurrence) {
            recurrence =
                sync::RecurrenceSchedule{.rule = *next->recurrence, .due = next->recurrenceDue};
        }
    }
    auto pending =
        commitTaskChange(std::move(actions), std::move(*next), {std::move(command)}, std::nullopt);
    co_return co_await std::move(pending);
}

}  // namespace

QCoro::Task<TaskResult> TaskActions::create(domain::CreateTaskInput input,
                                            sync::TaskCreationOrigin origin) const {
    // Like the methods below, not a coroutine itself: the copy of the action set lives in the
    // parameters of the called function, so nothing refers back to this object after the return.
    return createTask(*this, std::move(input), origin);
}

QCoro::Task<AccountActionResult<void>> TaskActions::remove(Task task) const {
    return deleteTask(*this, std::move(task));
}

QCoro::Task<TaskResult> TaskActions::move(Task task, TaskMovePlacement placement) const {
    return moveTask(*this, std::move(task), std::move(placement));
}

QCoro::Task<TaskResult> TaskActions::removeAttachment(Task task,
                                                      domain::AttachmentId attachmentId) const {
    return removeTaskAttachment(*this, std::move(task), std::move(attachmentId));
}

QCoro::Task<TaskResult> TaskActions::setStatus(Task task, domain::TaskStatus status) const {
    return setTaskStatus(*this, std::move(task), status);
}

QCoro::Task<TaskResult> TaskActions::setPinned(Task task, bool pinned, domain::Instant at) const {
    return setTaskPinned(*this, std::move(task), pinned, at);
}

QCoro::Task<TaskResult> TaskActions::updateAssignees(
    Task task, std::vector<domain::UserId> assigneeUserIds) const {
    return setTaskAssignees(*this, std::move(task), std::move(assigneeUserIds));
}

QCoro::Task<TaskResult> TaskActions::updateContent(Task task, std::string title,
                                                   std::optional<std::string> note) const {
    return updateTaskContent(*this, std::move(task), std::move(title), std::move(note));
}

QCoro::Task<TaskResult> TaskActions::updateSchedule(
    Task task, domain::UpdateTaskScheduleInput schedule) const {
    return updateTaskSchedule(*this, std::move(task), std::move(schedule));
}

}  // namespace quorla::app_logic
