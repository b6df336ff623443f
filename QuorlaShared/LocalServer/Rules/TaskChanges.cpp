/*
 * Turns one task mutation into writes on the store, or into the reason it is refused.
 * applyTaskChange takes a creation first, since that needs no stored task, then loads the live
 * task, takes a deletion, and hands the other commands to TaskStep through std::visit. A step
 * reads the store but writes nothing: it returns a Change holding an altered copy of the task,
 * which one writeTask call then stores. That order is what lets a refusal, even halfway through a
 * step, leave the document as it was. ChangeContext carries the writer, caller, mutation and
 * instant that the helpers share.
 */
#include "LocalServer/Rules/TaskChanges.h"

#include <algorithm>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

#include "Domain/Recurrence/ReminderLogic.h"
#include "Domain/Recurrence/UpdateTaskScheduleInput.h"
#include "Domain/Task/SubtaskLogic.h"
#include "Domain/Task/TaskLogic.h"
#include "LocalServer/Rules/RejectionReasons.h"
#include "LocalServer/Rules/WorkspaceDocuments.h"
#include "LocalServer/Store/ServerStore.h"
#include "taskapp/v1/task_mutations.pb.h"

namespace quorla::local_server {
namespace {

namespace v1 = taskapp::v1;
using Parsed = firestore::ParsedPlacedFirestoreEntity<domain::Task>;
using Refusal = std::unexpected<v1::MutationRejectionReason>;

// The task after a command, the revision to write it with and the placement to report.
struct Change {
    // A full copy with the command already applied, not a difference, so writing it replaces the
    // stored fields as a whole.
    domain::Task task;
    // The current revision for a command that leaves the task in place, and one more than that for
    // a move.
    std::int64_t placementRevision = 0;
    // Filled by a move alone; applyTaskChange returns it as the outcome, where an empty value
    // still means the command was applied.
    std::optional<sync::TaskPlacement> placement{};
};
using ChangeResult = std::expected<Change, v1::MutationRejectionReason>;

// The first three members refer to arguments of applyTaskChange, so a context must not be kept
// beyond that call.
struct ChangeContext {
    StoreWriter& writer;
    const std::string& uid;
    const sync::TaskMutation& mutation;
    domain::Instant now;
};

// Deleted, unreadable and missing documents all give false; a caller that has to name which one it
// met looks at the variant itself, as liveTask does.
template <class Entity>
bool isLive(const StoredEntity<Entity>& stored) {
    return std::holds_alternative<firestore::ParsedPlacedFirestoreEntity<Entity>>(stored);
}

// The task behind the mutation, moved out of the local read result. The other outcomes of the read
// are told apart here because each has its own reason for the client.
std::expected<Parsed, v1::MutationRejectionReason> liveTask(const StoreReader& reader,
                                                            const sync::TaskMutation& mutation) {
    auto stored = readTask(reader, mutation.workspaceId, mutation.taskId);
    if (auto* live = std::get_if<Parsed>(&stored)) {
        return std::move(*live);
    }
    // A tombstone is still a stored document, so a deleted task is reported as deleted and not as
    // one that was never there.
    if (std::holds_alternative<DeletedDocument>(stored)) {
        return Refusal(v1::MUTATION_REJECTION_REASON_TASK_DELETED);
    }
    if (std::holds_alternative<UnreadableDocument>(stored)) {
        return Refusal(v1::MUTATION_REJECTION_REASON_UNSPECIFIED);
    }
    return Refusal(v1::MUTATION_REJECTION_REASON_TASK_NOT_FOUND);
}

// The key of the first subtask with `id`, unless that is `except`; none for no such subtask.
std::optional<domain::OrderKey> subtaskKey(const domain::Task& task,
                                           const std::optional<domain::SubtaskId>& id,
                                           const std::optional<domain::SubtaskId>& except = {}) {
    // An empty `except` never equals an id that is present, so leaving the argument out excludes
    // nothing.
    if (!id || id == except) {
        return std::nullopt;
    }
    const auto found = std::ranges::find(task.subtasks, *id, &domain::Subtask::id);
    // An id that matches no subtask gives the same result as no id at all. A neighbour deleted in
    // the meantime therefore opens that side of the gap instead of refusing the command.
    return found != task.subtasks.end() ? std::optional(found->orderKey) : std::nullopt;
}

// Unwraps the note to the plain string the domain's creation input takes; an absent note stays
// absent and does not become an empty string.
std::optional<std::string> plainNote(const std::optional<domain::TaskNote>& note) {
    return note ? std::optional(note->value) : std::nullopt;
}

// The domain's schedule change of a command: a schedule sets its rule and its relative due
// together, so one without a relative due clears the task's.
domain::UpdateTaskScheduleInput scheduleInputOf(const sync::UpdateTaskScheduleCommand& command) {
    // Two levels of optional keep three cases apart: an empty outer one says nothing about the
    // field, an outer one holding an empty inner one clears it, and a full one sets it.
    std::optional<std::optional<domain::RecurrenceRuleValue<domain::IanaTimeZone>>> rule;
    std::optional<std::optional<domain::RecurrenceRelativeDue>> relativeDue;
    if (command.recurrence) {
        if (const auto& schedule = *command.recurrence) {
            rule.emplace(schedule->rule);
            // When the schedule has no relative due, this still fills the outer optional, which is
            // what makes the clearing happen.
            relativeDue.emplace(schedule->due);
        } else {
            // emplace without arguments fills the outer optional and leaves the inner one empty,
            // so a command that takes the recurrence away clears the rule and the relative due
            // together.
            rule.emplace();
            relativeDue.emplace();
        }
    }
    return {command.due, std::move(rule), std::move(relativeDue), command.reminders};
}

// One command on a live task.
struct TaskStep {
    // Both members are references to objects living in applyTaskChange, so a step is of use only
    // while that call runs.
    const ChangeContext& context;
    const Parsed& current;

    // The ending for commands that do not move the task: the placement revision passes through
    // unchanged and no placement is reported.
    ChangeResult keep(domain::Task task) const {
        return Change{.task = std::move(task), .placementRevision = current.placementRevision};
    }
    // Joins a domain rule to this file's result type: its error becomes the matching rejection
    // reason, its task goes on through `keep`.
    ChangeResult fromRule(std::expected<domain::Task, domain::DomainError> changed) const {
        if (!changed) {
            return Refusal(taskRejectionOf(changed.error()));
        }
        return keep(std::move(*changed));
    }
    const domain::Task& task() const { return current.entity; }

    ChangeResult operator()(const sync::UpdateTaskContentCommand& command) const {
        // The stored task is turned back into creation input and rebuilt by createTask, so an
        // edited title and note meet the same rule as those of a new task.
        auto input = domain::createTaskInput(task());
        input.title = command.title.value;
        input.note = plainNote(command.note);
        // A reading belongs to the exact title it was made for.
        if (task().title != command.title) {
            input.titleReadingJa.reset();
        }
        return fromRule(domain::TaskLogic::createTask(std::move(input)));
    }
    ChangeResult operator()(const sync::SetTaskStatusCommand& command) const {
        return fromRule(domain::TaskLogic::setTaskStatus(task(), command.status, context.now));
    }
    ChangeResult operator()(const sync::SetTaskPinnedCommand& command) const {
        return fromRule(domain::TaskLogic::setTaskPinned(task(), command.pinned, context.now));
    }
    ChangeResult operator()(const sync::SetTaskAssigneesCommand& command) const {
        // The domain rule runs before the membership checks, so its reasons win when both would
        // refuse. The changed copy waits unwritten until the whole list has passed.
        auto changed = domain::TaskLogic::setTaskAssignees(task(), command.assigneeUserIds);
        if (!changed) {
            return Refusal(taskRejectionOf(changed.error()));
        }
        for (const auto& assignee : command.assigneeUserIds) {
            // Tested ahead of the membership lookup so that an empty id is answered as invalid,
            // not as someone who has left.
            if (assignee.value.empty()) {
                return Refusal(v1::MUTATION_REJECTION_REASON_TASK_ASSIGNEE_INVALID);
            }
            // One failing id refuses the whole command: with three assignees of whom the third is
            // no member, the first two are not set either.
            if (!context.writer.isMember(context.mutation.workspaceId.value, assignee.value)) {
                return Refusal(v1::MUTATION_REJECTION_REASON_TASK_ASSIGNEE_NOT_CURRENT);
            }
        }
        return keep(std::move(*changed));
    }
    ChangeResult operator()(const sync::UpdateTaskScheduleCommand& command) const {
        auto changed = domain::TaskLogic::updateTaskSchedule(task(), scheduleInputOf(command));
        if (!changed) {
            return Refusal(taskRejectionOf(changed.error()));
        }
        // The next appearance of a completed task counts from this edit of its recurrence.
        if (command.recurrence && changed->status == domain::TaskStatus::completed) {
            // The outer optional was tested, so taking the recurrence away also sets this instant,
            // while an edit of just the due or the reminders does not. The status is the one after
            // the change.
            changed->recurrenceEditedAt = context.now;
        }
        // Stepped for every schedule command that gets this far, without comparing old and new
        // values, so sending the stored schedule again still raises it. If the step itself is
        // refused, the schedule change is dropped with it.
        auto generation =
            domain::ReminderLogic::incrementScheduleGeneration(changed->scheduleGeneration);
        if (!generation) {
            return Refusal(taskRejectionOf(generation.error()));
        }
        changed->scheduleGeneration = *generation;
        return keep(std::move(*changed));
    }
    ChangeResult operator()(const sync::AddSubtaskCommand& command) const {
        // The key falls between the two named neighbours. With a known previous and an unknown
        // next subtask, only the lower bound is passed on.
        auto key = orderKeyBetween(subtaskKey(task(), command.previousSubtaskId),
                                   subtaskKey(task(), command.nextSubtaskId),
                                   context.mutation.localOperationId.value);
        if (!key) {
            return Refusal(v1::MUTATION_REJECTION_REASON_SUBTASK_MOVE_INVALID);
        }
        // The command brings no reading for the text, so a new subtask starts without one.
        auto subtask = domain::SubtaskLogic::createSubtask({.completed = command.completed,
                                                            .id = command.subtaskId,
                                                            .orderKey = std::move(*key),
                                                            .text = command.text.value,
                                                            .textReadingJa = std::nullopt});
        if (!subtask) {
            return Refusal(taskRejectionOf(subtask.error()));
        }
        return fromRule(domain::SubtaskLogic::addSubtask(task(), std::move(*subtask)));
    }
    ChangeResult operator()(const sync::UpdateSubtaskCommand& command) const {
        // The stored subtask is needed for what the command does not carry: its order key and,
        // perhaps, its reading.
        const auto existing =
            std::ranges::find(task().subtasks, command.subtaskId, &domain::Subtask::id);
        if (existing == task().subtasks.end()) {
            return Refusal(v1::MUTATION_REJECTION_REASON_SUBTASK_NOT_FOUND);
        }
        // The subtask is built anew below, so a reading not copied here would be lost. Ticking a
        // subtask without touching its text keeps the reading; changing the text as well drops it,
        // because it belonged to the old wording.
        std::optional<std::string> reading;
        if (existing->text == command.text && existing->textReadingJa) {
            reading = existing->textReadingJa->value;
        }
        auto subtask = domain::SubtaskLogic::createSubtask({.completed = command.completed,
                                                            .id = command.subtaskId,
                                                            .orderKey = existing->orderKey,
                                                            .text = command.text.value,
                                                            .textReadingJa = std::move(reading)});
        if (!subtask) {
            return Refusal(taskRejectionOf(subtask.error()));
        }
        return fromRule(domain::SubtaskLogic::updateSubtask(task(), std::move(*subtask)));
    }
    ChangeResult operator()(const sync::MoveSubtaskCommand& command) const {
        // Looked up first so that a missing subtask gets its own reason before any key is worked
        // out.
        if (std::ranges::find(task().subtasks, command.subtaskId, &domain::Subtask::id) ==
            task().subtasks.end()) {
            return Refusal(v1::MUTATION_REJECTION_REASON_SUBTASK_NOT_FOUND);
        }
        // The moved subtask is excluded as its own neighbour, since its old key must not limit its
        // new place. Moving B with A as previous and B as next thus asks for a key after A with no
        // upper bound.
        auto key = orderKeyBetween(subtaskKey(task(), command.previousSubtaskId, command.subtaskId),
                                   subtaskKey(task(), command.nextSubtaskId, command.subtaskId),
                                   context.mutation.localOperationId.value);
        if (!key) {
            return Refusal(v1::MUTATION_REJECTION_REASON_SUBTASK_MOVE_INVALID);
        }
        return fromRule(
            domain::SubtaskLogic::moveSubtask(task(), command.subtaskId, std::move(*key)));
    }
    ChangeResult operator()(const sync::DeleteSubtaskCommand& command) const {
        return fromRule(domain::SubtaskLogic::deleteSubtask(task(), command.subtaskId));
    }
    ChangeResult operator()(const sync::RemoveAttachmentCommand& command) const {
        // The stored task is const here, so the attachment is taken out of a copy.
        auto changed = task();
        // The number of erased entries doubles as the existence check: zero means no attachment
        // had that id, and the untouched copy is thrown away.
        if (std::erase_if(changed.attachments,
                          [&command](const domain::TaskAttachment& attachment) {
                              return attachment.id == command.attachmentId;
                          }) == 0) {
            return Refusal(v1::MUTATION_REJECTION_REASON_TASK_ATTACHMENT_NOT_FOUND);
        }
        return keep(std::move(changed));
    }
    ChangeResult operator()(const sync::MoveTaskCommand& command) const {
        const auto& reader = static_cast<const StoreReader&>(context.writer);
        const auto& workspaceId = context.mutation.workspaceId;
        // The list is looked up in the mutation's own workspace, so a move cannot lead to a list
        // of another one.
        if (!isLive(readList(reader, workspaceId, command.listId))) {
            return Refusal(v1::MUTATION_REJECTION_REASON_LIST_NOT_FOUND);
        }
        const auto neighbourKey =
            [&](const std::optional<domain::TaskId>& id) -> std::optional<domain::OrderKey> {
            // Without this test the task's own old key could become a bound for its new place.
            if (!id || *id == task().id) {
                return std::nullopt;
            }
            // The neighbour is read afresh and compared with the destination list, not the task's
            // present one. A neighbour that has since gone to another list would lend a key that
            // says nothing about the order here.
            const auto stored = readTask(reader, workspaceId, *id);
            const auto* live = std::get_if<Parsed>(&stored);
            if (live == nullptr || live->entity.listId != command.listId) {
                return std::nullopt;
            }
            return live->entity.orderKey;
        };
        auto key =
            orderKeyBetween(neighbourKey(command.previousTaskId), neighbourKey(command.nextTaskId),
                            context.mutation.localOperationId.value);
        // The ceiling is tested before the addition below. A task one short of
        // kLastPlacementRevision can move once more and lands on it; the next move is refused.
        if (!key || current.placementRevision >= kLastPlacementRevision) {
            return Refusal(v1::MUTATION_REJECTION_REASON_TASK_MOVE_INVALID);
        }
        auto moved = task();
        moved.listId = command.listId;
        // A copy, because the same key is moved into the reported placement further down.
        moved.orderKey = *key;
        // Stored and reported from this one value: a task at revision 4 is written with 5 and the
        // client is told 5.
        const auto revision = current.placementRevision + 1;
        return Change{.task = std::move(moved),
                      .placementRevision = revision,
                      .placement = sync::TaskPlacement{.listId = command.listId,
                                                       .orderKey = std::move(*key),
                                                       .placementRevision = revision}};
    }
    // Creation, deletion and the comments are not changes of a live task's fields.
    template <class Command>
    ChangeResult operator()(const Command&) const {
        // Overload resolution prefers the exact overloads above, so this body runs just for
        // command types without one. A command type newly added to the variant would compile and
        // be refused here until it gets its own overload.
        return Refusal(v1::MUTATION_REJECTION_REASON_UNSPECIFIED);
    }
};

// The order key of a new task: before the list's first open task, as the client put it; after
// its last task when nothing fits before.
std::expected<domain::OrderKey, domain::DomainError> newTaskKey(const ChangeContext& context,
                                                                const domain::ListId& listId) {
    const auto& reader = static_cast<const StoreReader&>(context.writer);
    const auto& mutation = context.mutation;
    // The suffix is the task's id, whereas added subtasks and moves use the operation's id.
    auto key = orderKeyBetween(std::nullopt, firstOpenTaskKey(reader, mutation.workspaceId, listId),
                               mutation.taskId.value);
    if (key) {
        return key;
    }
    // Reached when no key fits before the first open task. A failure here too goes back to
    // createTask, which refuses the creation.
    return orderKeyBetween(lastTaskKey(reader, mutation.workspaceId, listId), std::nullopt,
                           mutation.taskId.value);
}

// Checks the id and the list, builds the subtasks, then the key and the task, and writes last, so
// a fault in any part refuses the creation as a whole.
TaskChangeOutcome createTask(const ChangeContext& context, const sync::CreateTaskCommand& command,
                             const firestore::FirestoreTimestampValue& now) {
    const auto& reader = static_cast<const StoreReader&>(context.writer);
    const auto& mutation = context.mutation;
    const auto existing = readTask(reader, mutation.workspaceId, mutation.taskId);
    // A tombstone keeps its id taken: a creation that arrives after the deletion does not bring
    // the task back.
    if (std::holds_alternative<DeletedDocument>(existing)) {
        return Refusal(v1::MUTATION_REJECTION_REASON_TASK_DELETED);
    }
    // Only a missing document lets the creation go on; a live task and an unreadable body both end
    // here.
    if (!std::holds_alternative<NoDocument>(existing)) {
        return Refusal(v1::MUTATION_REJECTION_REASON_UNSPECIFIED);
    }
    if (!isLive(readList(reader, mutation.workspaceId, command.listId))) {
        return Refusal(v1::MUTATION_REJECTION_REASON_LIST_NOT_FOUND);
    }
    std::vector<domain::Subtask> subtasks;
    // The key of the subtask before, empty for the first. Three subtasks get k1 without bounds, k2
    // after k1 and k3 after k2, which keeps the order of the command.
    std::optional<domain::OrderKey> previous;
    for (const auto& first : command.subtasks) {
        auto key = orderKeyBetween(previous, std::nullopt, first.subtaskId.value);
        if (!key) {
            return Refusal(v1::MUTATION_REJECTION_REASON_SUBTASK_MOVE_INVALID);
        }
        auto subtask = domain::SubtaskLogic::createSubtask({.completed = false,
                                                            .id = first.subtaskId,
                                                            .orderKey = *key,
                                                            .text = first.text.value,
                                                            .textReadingJa = std::nullopt});
        if (!subtask) {
            return Refusal(taskRejectionOf(subtask.error()));
        }
        // Moving is fine at this point, as the subtask above took its own copy of the key.
        previous = std::move(*key);
        subtasks.push_back(std::move(*subtask));
    }
    auto orderKey = newTaskKey(context, command.listId);
    if (!orderKey) {
        return Refusal(v1::MUTATION_REJECTION_REASON_UNSPECIFIED);
    }
    domain::CreateTaskInput input;
    // The creator is the caller this server was given, not something read from the command.
    input.createdByUserId = {context.uid};
    input.id = mutation.taskId;
    input.listId = command.listId;
    input.note = plainNote(command.note);
    input.orderKey = std::move(*orderKey);
    input.status = domain::TaskStatus::open;
    input.subtasks = std::move(subtasks);
    input.title = command.title.value;
    input.workspaceId = mutation.workspaceId;
    auto task = domain::TaskLogic::createTask(std::move(input));
    if (!task) {
        return Refusal(taskRejectionOf(task.error()));
    }
    // Creation and update share one stamp. No due was set on the input, so a failed write is not
    // reported as an invalid due here.
    if (!writeTask(context.writer, *task, now, now, 1)) {
        return Refusal(v1::MUTATION_REJECTION_REASON_UNSPECIFIED);
    }
    return std::nullopt;
}

TaskChangeOutcome deleteTask(const ChangeContext& context, const Parsed& current,
                             const firestore::FirestoreTimestampValue& now) {
    const auto& mutation = context.mutation;
    // The tombstone takes the place of the task. Unlike a move, a deletion is not refused at the
    // last placement revision; raisedPlacementRevision supplies the number.
    writeTaskTombstone(context.writer, mutation.workspaceId, mutation.taskId, now,
                       raisedPlacementRevision(current.placementRevision));
    // Runs through the same writer, so the tombstone and the removal of the comments belong to one
    // transaction.
    removeComments(context.writer, mutation.workspaceId, mutation.taskId);
    return std::nullopt;
}

}  // namespace

TaskChangeOutcome applyTaskChange(StoreWriter& writer, const std::string& uid,
                                  const sync::TaskMutation& mutation,
                                  const firestore::FirestoreTimestampValue& now) {
    const ChangeContext context{.writer = writer,
                                .uid = uid,
                                .mutation = mutation,
                                .now = firestore::instantFromFirestoreTimestamp(now)};
    // Has to come before liveTask, which would refuse a new task as not found.
    if (const auto* create = std::get_if<sync::CreateTaskCommand>(&mutation.command.value)) {
        return createTask(context, *create, now);
    }
    auto current = liveTask(writer, mutation);
    if (!current) {
        return Refusal(current.error());
    }
    if (std::holds_alternative<sync::DeleteTaskCommand>(mutation.command.value)) {
        return deleteTask(context, *current, now);
    }
    const TaskStep step{.context = context, .current = *current};
    // The visit needs an overload for every command type, including creation and deletion handled
    // above; the template in TaskStep supplies those.
    auto change = std::visit(step, mutation.command.value);
    if (!change) {
        return Refusal(change.error());
    }
    // The due is the one instant a client sends; the others are this server's stamps.
    if (!writeTask(writer, change->task, current->createdAt, now, change->placementRevision)) {
        return Refusal(v1::MUTATION_REJECTION_REASON_TASK_DUE_INVALID);
    }
    return std::move(change->placement);
}

}  // namespace quorla::local_server
