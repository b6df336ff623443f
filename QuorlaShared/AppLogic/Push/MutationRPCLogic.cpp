/*
 * Translates between the sync contract's mutations and the protobuf messages of the two push
 * calls. On the way out, each mutation becomes an envelope with its identifiers, and a visitor
 * then fills in the one command it carries. On the way back, a reader first checks the whole
 * response, and only then are its outcomes turned into results under the operation ids the
 * response names. The size measurements build the same request as a real push, so they follow any
 * change to the encoding. The functions share no state, and the task and list paths differ only in
 * their command and effect mappings.
 */
#include "AppLogic/Push/MutationRPCLogic.h"

#include <string>
#include <type_traits>
#include <utility>
#include <variant>

#include "AppLogic/Push/OutboxEntryParts.h"
#include "AppLogic/Push/RPCRequestSize.h"
#include "RPCContract/Mutations/ListMutationEnvelope.h"
#include "RPCContract/Mutations/ListMutationResults.h"
#include "RPCContract/Mutations/ScheduleCommand.h"
#include "RPCContract/Mutations/SubtaskCommands.h"
#include "RPCContract/Mutations/TaskCommands.h"
#include "RPCContract/Mutations/TaskMutationEnvelope.h"
#include "RPCContract/Mutations/TaskMutationResults.h"
#include "taskapp/v1/list_mutations.pb.h"
#include "taskapp/v1/task_mutations.pb.h"

namespace quorla::app_logic::MutationRPCLogic {
namespace {

namespace v1 = taskapp::v1;

// Every hint other than `ja` goes out as NONE, so an enumerator added to the sync type would be
// sent as NONE until it is mapped here.
v1::ReadingLanguageHint wireHint(sync::ReadingLanguageHint hint) {
    return hint == sync::ReadingLanguageHint::ja ? v1::READING_LANGUAGE_HINT_JA
                                                 : v1::READING_LANGUAGE_HINT_NONE;
}

// Has no default case, which lets a compiler that checks enum switches point out an origin that is
// not mapped yet.
v1::TaskCreationOrigin wireOrigin(sync::TaskCreationOrigin origin) {
    switch (origin) {
        case sync::TaskCreationOrigin::manual:
            return v1::TASK_CREATION_ORIGIN_MANUAL;
        case sync::TaskCreationOrigin::ai:
            return v1::TASK_CREATION_ORIGIN_AI;
        case sync::TaskCreationOrigin::share:
            return v1::TASK_CREATION_ORIGIN_SHARE;
        case sync::TaskCreationOrigin::shareAI:
            return v1::TASK_CREATION_ORIGIN_SHARE_AI;
    }
    // Reached only by a value outside the listed enumerators, which goes out as manual because
    // building a request has no way to report an error.
    return v1::TASK_CREATION_ORIGIN_MANUAL;
}

// Absent keeps the recurrence, an empty value clears it, a schedule sets it.
rpc_contract::RecurrenceChange recurrenceChange(
    const std::optional<std::optional<sync::RecurrenceSchedule>>& recurrence) {
    // The outer optional has to be tested first, since reading the inner one through an empty
    // outer one is undefined. An unset field gives KeepRecurrence, while a set field holding
    // nullopt gives ClearRecurrence; merging the two would either erase recurrences on unrelated
    // schedule edits or make them impossible to remove.
    if (!recurrence) {
        return rpc_contract::KeepRecurrence{};
    }
    if (!*recurrence) {
        return rpc_contract::ClearRecurrence{};
    }
    // The schedule brings a due value of its own, separate from the `due` that the update command
    // passes beside it.
    return rpc_contract::SetRecurrence{.rule = (*recurrence)->rule, .due = (*recurrence)->due};
}

// Fills the command part of an envelope that already names the operation, workspace and task,
// which is why no branch passes the task's own id. The branch is chosen at compile time for each
// alternative of the command variant.
void fillTaskCommand(v1::TaskMutation& wire, const sync::TaskMutationCommand& command) {
    std::visit(
        [&wire](const auto& payload) {
            using Payload = std::decay_t<decltype(payload)>;
            if constexpr (std::is_same_v<Payload, sync::CreateTaskCommand>) {
                rpc_contract::fillCreateTask(wire, payload.listId, payload.title, payload.note,
                                             wireHint(payload.readingLanguageHint),
                                             wireOrigin(payload.origin));
                // Subtasks are added one by one after the create command has been filled, in the
                // order the payload lists them.
                for (const auto& subtask : payload.subtasks) {
                    rpc_contract::addCreateTaskSubtask(wire, subtask.subtaskId, subtask.text);
                }
            } else if constexpr (std::is_same_v<Payload, sync::UpdateTaskContentCommand>) {
                rpc_contract::fillUpdateTaskContent(wire, payload.title, payload.note,
                                                    wireHint(payload.readingLanguageHint));
            } else if constexpr (std::is_same_v<Payload, sync::MoveTaskCommand>) {
                // A move names the target list and the neighbouring tasks, not an order key; the
                // key that counts comes back in the answer's placement and reaches the caller
                // through taskEffect.
                rpc_contract::fillMoveTask(wire, payload.listId, payload.previousTaskId,
                                           payload.nextTaskId);
            } else if constexpr (std::is_same_v<Payload, sync::SetTaskStatusCommand>) {
                rpc_contract::fillSetTaskStatus(wire, payload.status);
            } else if constexpr (std::is_same_v<Payload, sync::SetTaskPinnedCommand>) {
                rpc_contract::fillSetTaskPinned(wire, payload.pinned);
            } else if constexpr (std::is_same_v<Payload, sync::SetTaskAssigneesCommand>) {
                rpc_contract::fillSetTaskAssignees(wire, payload.assigneeUserIds);
            } else if constexpr (std::is_same_v<Payload, sync::UpdateTaskScheduleCommand>) {
                // The recurrence goes through recurrenceChange because it has three states, where
                // a plain optional could tell only two apart.
                rpc_contract::fillUpdateTaskSchedule(wire, payload.due, payload.reminders,
                                                     recurrenceChange(payload.recurrence));
            } else if constexpr (std::is_same_v<Payload, sync::AddSubtaskCommand>) {
                rpc_contract::fillAddSubtask(wire, payload.subtaskId, payload.text,
                                             payload.completed,
                                             wireHint(payload.readingLanguageHint),
                                             payload.previousSubtaskId, payload.nextSubtaskId);
            } else if constexpr (std::is_same_v<Payload, sync::UpdateSubtaskCommand>) {
                rpc_contract::fillUpdateSubtask(wire, payload.subtaskId, payload.text,
                                                payload.completed,
                                                wireHint(payload.readingLanguageHint));
            } else if constexpr (std::is_same_v<Payload, sync::MoveSubtaskCommand>) {
                rpc_contract::fillMoveSubtask(wire, payload.subtaskId, payload.previousSubtaskId,
                                              payload.nextSubtaskId);
            } else if constexpr (std::is_same_v<Payload, sync::DeleteSubtaskCommand>) {
                rpc_contract::fillDeleteSubtask(wire, payload.subtaskId);
            } else if constexpr (std::is_same_v<Payload, sync::AddCommentCommand>) {
                rpc_contract::fillAddComment(wire, payload.comment);
            } else if constexpr (std::is_same_v<Payload, sync::UpdateCommentCommand>) {
                rpc_contract::fillUpdateComment(wire, payload.commentId, payload.text);
            } else if constexpr (std::is_same_v<Payload, sync::DeleteCommentCommand>) {
                rpc_contract::fillDeleteComment(wire, payload.commentId);
            } else if constexpr (std::is_same_v<Payload, sync::RemoveAttachmentCommand>) {
                rpc_contract::fillRemoveAttachment(wire, payload.attachmentId);
            } else {
                // Makes the last branch exact: a command type added to the variant without a
                // branch above stops the build here instead of being sent as a task deletion.
                static_assert(std::is_same_v<Payload, sync::DeleteTaskCommand>);
                rpc_contract::fillDeleteTask(wire);
            }
        },
        command.value);
}

// The list counterpart of fillTaskCommand: the list's own id is already in the envelope, so only
// neighbours, names and the destination list are passed here.
void fillListCommand(v1::ListMutation& wire, const sync::ListMutationCommand& command) {
    std::visit(
        [&wire](const auto& payload) {
            using Payload = std::decay_t<decltype(payload)>;
            if constexpr (std::is_same_v<Payload, sync::CreateListCommand>) {
                rpc_contract::fillCreateList(wire, payload.name, payload.previousListId,
                                             payload.nextListId);
            } else if constexpr (std::is_same_v<Payload, sync::RenameListCommand>) {
                rpc_contract::fillRenameList(wire, payload.name);
            } else if constexpr (std::is_same_v<Payload, sync::MoveListCommand>) {
                rpc_contract::fillMoveList(wire, payload.previousListId, payload.nextListId);
            } else if constexpr (std::is_same_v<Payload, sync::DeleteListAndMoveTasksCommand>) {
                rpc_contract::fillDeleteListAndMoveTasks(wire, payload.destinationListId);
            } else {
                // As for tasks, an unmapped command type fails to compile here, which matters
                // because this branch would otherwise delete a list together with its tasks.
                static_assert(
                    std::is_same_v<Payload, sync::ListMutationCommand::DeleteListWithTasks>);
                rpc_contract::fillDeleteListWithTasks(wire, payload.requireEmpty);
            }
        },
        command.value);
}

// The local reason of the same name; a code this client lacks is `unknown`.
template <class Reason>
Reason localReason(const rpc_contract::Rejection& rejection) {
    // The lookup runs in the reason type the caller picked, task or list, so a code known to only
    // one of them reads as `unknown` in the other. Both types need an `unknown` enumerator.
    return domain::fromRawValue<Reason>(rejection.rejectionCode).value_or(Reason::unknown);
}

// The placement is passed on as the server stated it, so list, order key and revision stay
// together as one set.
sync::MutationAppliedEffect taskEffect(const rpc_contract::TaskPlacement& placement) {
    return {sync::TaskMovedEffect{.listId = placement.listId,
                                  .orderKey = placement.orderKey,
                                  .placementRevision = placement.placementRevision}};
}

// The listEffect overloads are picked by outcome type inside resultsOf, so each placement-bearing
// list outcome needs one of its own.
sync::MutationAppliedEffect listEffect(const rpc_contract::ListPlacement& placement) {
    return {sync::ListMovedEffect{.orderKey = placement.orderKey,
                                  .placementRevision = placement.placementRevision}};
}

// Copies the placement of each moved task, in the answer's order; an empty answer gives an effect
// with no placements.
sync::MutationAppliedEffect listEffect(const rpc_contract::TasksMoved& moved) {
    sync::TasksMovedEffect effect;
    effect.placements.reserve(moved.placements.size());
    for (const auto& placement : moved.placements) {
        effect.placements.push_back({.taskId = placement.taskId,
                                     .listId = placement.listId,
                                     .orderKey = placement.orderKey,
                                     .placementRevision = placement.placementRevision});
    }
    return {std::move(effect)};
}

// Deleted tasks have no placement left, so the effect holds just their ids.
sync::MutationAppliedEffect listEffect(const rpc_contract::TasksDeleted& deleted) {
    return {sync::TasksDeletedEffect{deleted.taskIds}};
}

// The results of a decoded answer: `outcomes[i]` answers `response.results(i)`, whose local
// operation id the reader has checked non-empty. `effectOf` maps the placement-bearing outcomes.
template <class Result, class Reason, class Answer, class Response, class EffectOf>
std::vector<Result> resultsOf(const Answer& answer, const Response& response, EffectOf effectOf) {
    using Applied = typename Result::Applied;
    using Rejected = typename Result::Rejected;
    // Outcomes of a rejection, a NoProjectionChange and a placement give three results in that
    // order: Rejected, Applied with NoneEffect, and Applied with the mapped effect. Repeated ids
    // are kept, since checkedResolutions is where results are compared with the sent entries.
    std::vector<Result> results;
    results.reserve(answer.outcomes.size());
    for (std::size_t index = 0; index < answer.outcomes.size(); ++index) {
        // The id is built anew on each pass, so the single visitor branch that runs may move it
        // away. The cast is there because protobuf indexes repeated fields with int.
        sync::LocalOperationId id{response.results(static_cast<int>(index)).local_operation_id()};
        std::visit(
            [&](const auto& outcome) {
                using Outcome = std::decay_t<decltype(outcome)>;
                if constexpr (std::is_same_v<Outcome, rpc_contract::Rejection>) {
                    results.push_back({Rejected{std::move(id), localReason<Reason>(outcome)}});
                } else if constexpr (std::is_same_v<Outcome, rpc_contract::UnstatedEffect>) {
                    // Kept apart from NoneEffect below: an unknown effect makes needsFullSync ask
                    // for a full resynchronisation, so merging the two would either skip needed
                    // ones or start needless ones.
                    results.push_back({Applied{std::move(id), {sync::UnknownEffect{}}}});
                } else if constexpr (std::is_same_v<Outcome, rpc_contract::NoProjectionChange>) {
                    results.push_back({Applied{std::move(id), {sync::NoneEffect{}}}});
                } else {
                    // Every remaining outcome type must be accepted by `effectOf`; one without a
                    // matching mapping fails to compile.
                    results.push_back({Applied{std::move(id), effectOf(outcome)}});
                }
            },
            answer.outcomes[index].value);
    }
    return results;
}

}  // namespace

v1::PushTaskMutationsRequest taskRequest(const std::vector<sync::TaskMutation>& mutations) {
    std::vector<v1::TaskMutation> wire;
    wire.reserve(mutations.size());
    for (const auto& mutation : mutations) {
        // The reference stays valid while the command is filled, because nothing is appended to
        // the vector until the next pass.
        auto& envelope = wire.emplace_back(rpc_contract::taskMutationEnvelope(
            mutation.localOperationId.value, mutation.workspaceId, mutation.taskId));
        fillTaskCommand(envelope, mutation.command);
    }
    return rpc_contract::taskPushRequest(std::move(wire));
}

v1::PushListMutationsRequest listRequest(const std::vector<sync::ListMutation>& mutations) {
    std::vector<v1::ListMutation> wire;
    wire.reserve(mutations.size());
    for (const auto& mutation : mutations) {
        auto& envelope = wire.emplace_back(rpc_contract::listMutationEnvelope(
            mutation.localOperationId.value, mutation.workspaceId, mutation.listId));
        fillListCommand(envelope, mutation.command);
    }
    return rpc_contract::listPushRequest(std::move(wire));
}

std::expected<std::vector<sync::TaskMutationResult>, PushWorkerError> decode(
    const v1::PushTaskMutationsResponse& response) {
    const auto answer = rpc_contract::readTaskPushResults(response);
    // Must return before resultsOf, which indexes the response by the reader's outcomes and relies
    // on its check of the ids. One malformed element therefore discards the whole answer.
    if (!answer) {
        return std::unexpected(PushWorkerError::invalidResponse);
    }
    return resultsOf<sync::TaskMutationResult, sync::MutationRejectionReason>(
        *answer, response, [](const auto& placement) { return taskEffect(placement); });
}

std::expected<std::vector<sync::ListMutationResult>, PushWorkerError> decode(
    const v1::PushListMutationsResponse& response) {
    const auto answer = rpc_contract::readListPushResults(response);
    if (!answer) {
        return std::unexpected(PushWorkerError::invalidResponse);
    }
    // The generic lambda lets overload resolution choose the listEffect for each outcome type; the
    // overloaded name could not be passed on its own.
    return resultsOf<sync::ListMutationResult, sync::ListMutationRejectionReason>(
        *answer, response, [](const auto& effect) { return listEffect(effect); });
}

// Builds the complete request from copies of the mutations, so the cost of a call grows with the
// batch.
std::int64_t measureTaskRequestBytes(const std::vector<sync::QueuedTaskOutboxEntry>& entries) {
    // No real size is negative, so -1 cannot be mistaken for one, but a caller must test for it
    // before comparing with an upper limit, which -1 would pass.
    return RPCRequestSize::serializedByteCount(taskRequest(mutationsOf(entries))).value_or(-1);
}

std::int64_t measureListRequestBytes(const std::vector<sync::QueuedListOutboxEntry>& entries) {
    return RPCRequestSize::serializedByteCount(listRequest(mutationsOf(entries))).value_or(-1);
}

}  // namespace quorla::app_logic::MutationRPCLogic
