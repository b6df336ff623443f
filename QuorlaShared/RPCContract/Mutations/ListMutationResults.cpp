/*
 * Turns a list push response into the outcomes of its mutations. Both readers hand the shared push
 * reader a callback that converts an applied result through appliedListOutcome, while the shared
 * reader deals with rejections itself. Only readListPushResponse has the request, so only it holds
 * an effect against its command with fitsListCommand. An empty optional from the callback fails
 * the whole answer, not just that one result.
 */
#include "RPCContract/Mutations/ListMutationResults.h"

#include <optional>
#include <string_view>
#include <type_traits>
#include <unordered_set>

#include "RPCContract/Mutations/PushAnswerReading.h"
#include "taskapp/v1/list_mutations.pb.h"

namespace quorla::rpc_contract {
namespace {

using ListCommandCase = taskapp::v1::ListMutation::CommandCase;

// An unset key reads as empty and an unset revision as 0, so a missing field is refused the same
// way as a bad value.
std::optional<ListPlacement> listPlacement(const taskapp::v1::AppliedListPlacement& placement) {
    if (placement.order_key().empty() || !isPlacementRevision(placement.placement_revision())) {
        return std::nullopt;
    }
    return ListPlacement{.orderKey = {placement.order_key()},
                         .placementRevision = placement.placement_revision()};
}

std::optional<TasksMoved> tasksMoved(const taskapp::v1::AppliedTasksMoved& moved) {
    TasksMoved effect;
    effect.placements.reserve(static_cast<std::size_t>(moved.placements_size()));
    // The views point into the message's own strings, which stay in place during the loop, so no
    // id is copied just for this check.
    std::unordered_set<std::string_view> seen;
    for (const auto& placement : moved.placements()) {
        // One flawed placement voids the whole effect. The insert both tests and records the task
        // id, so for tasks a, b, a the third placement is refused.
        if (!placement.has_task_id() || placement.task_id().value().empty() ||
            !placement.has_list_id() || placement.list_id().value().empty() ||
            placement.order_key().empty() || !isPlacementRevision(placement.placement_revision()) ||
            !seen.insert(placement.task_id().value()).second) {
            return std::nullopt;
        }
        effect.placements.push_back({
            .taskId = {placement.task_id().value()},
            .listId = {placement.list_id().value()},
            .orderKey = {placement.order_key()},
            .placementRevision = placement.placement_revision(),
        });
    }
    return effect;
}

std::optional<TasksDeleted> tasksDeleted(const taskapp::v1::AppliedTasksDeleted& deleted) {
    TasksDeleted effect;
    effect.taskIds.reserve(static_cast<std::size_t>(deleted.task_ids_size()));
    std::unordered_set<std::string_view> seen;
    for (const auto& taskId : deleted.task_ids()) {
        // Ids a, a give none, while an empty list skips the loop and yields an effect without
        // tasks.
        if (taskId.value().empty() || !seen.insert(taskId.value()).second) {
            return std::nullopt;
        }
        effect.taskIds.push_back({taskId.value()});
    }
    return effect;
}

// The outcome of an applied list mutation, whatever its command, or none for a malformed effect.
std::optional<ListMutationOutcome> appliedListOutcome(
    const taskapp::v1::AppliedListMutation& applied) {
    using Applied = taskapp::v1::AppliedListMutation;
    // The effect readers return different optional types; this lifts each into the outcome type
    // and keeps none as none, so a malformed effect is not mistaken for an unstated one.
    const auto wrap = [](auto effect) -> std::optional<ListMutationOutcome> {
        if (!effect) {
            return std::nullopt;
        }
        return ListMutationOutcome{std::move(*effect)};
    };
    switch (applied.effect_case()) {
        // Protobuf also reports this case for an effect field the schema in use does not know, so
        // such a result counts as applied, not as malformed.
        case Applied::EFFECT_NOT_SET:
            return ListMutationOutcome{UnstatedEffect{}};
        case Applied::kNoProjectionChange:
            return ListMutationOutcome{NoProjectionChange{}};
        case Applied::kListPlacement:
            return wrap(listPlacement(applied.list_placement()));
        case Applied::kTasksMoved:
            return wrap(tasksMoved(applied.tasks_moved()));
        case Applied::kTasksDeleted:
            return wrap(tasksDeleted(applied.tasks_deleted()));
    }
    // Reached only for a case value outside the enumerators above, which is then refused like a
    // malformed effect.
    return std::nullopt;
}

// Create and rename take no projection change, a move a placement, the deletions their tasks;
// an unstated effect answers every command.
bool fitsListCommand(const ListMutationOutcome& outcome, ListCommandCase command) {
    using Mutation = taskapp::v1::ListMutation;
    return std::visit(
        [command](const auto& effect) {
            using Effect = std::decay_t<decltype(effect)>;
            if constexpr (std::is_same_v<Effect, NoProjectionChange>) {
                return command == Mutation::kCreateList || command == Mutation::kRenameList;
            } else if constexpr (std::is_same_v<Effect, ListPlacement>) {
                return command == Mutation::kMoveList;
            } else if constexpr (std::is_same_v<Effect, TasksMoved>) {
                return command == Mutation::kDeleteListAndMoveTasks;
            } else if constexpr (std::is_same_v<Effect, TasksDeleted>) {
                return command == Mutation::kDeleteListWithTasks;
            } else {
                // Takes UnstatedEffect, and also Rejection, because the visitor must compile for
                // each alternative; appliedListOutcome itself yields no Rejection.
                return true;
            }
        },
        outcome.value);
}

}  // namespace

std::expected<ListPushAnswer, domain::DomainError> readListPushResponse(
    const taskapp::v1::PushListMutationsRequest& request,
    const taskapp::v1::PushListMutationsResponse& response) {
    return readPushAnswer<ListPushAnswer>(
        request, response, *taskapp::v1::ListMutationRejectionReason_descriptor(),
        [&request](int index, const taskapp::v1::AppliedListMutation& applied) {
            auto outcome = appliedListOutcome(applied);
            // The index is within the request because readPushAnswer compares the counts before it
            // reads a result. A move answered with tasks_moved, for example, is well formed but
            // still refused here.
            if (outcome && !fitsListCommand(*outcome, request.mutations(index).command_case())) {
                // A typed empty optional, since the lambda's return type is deduced and both
                // returns must agree; std::nullopt would not compile here.
                return std::optional<ListMutationOutcome>{};
            }
            return outcome;
        });
}

std::expected<ListPushAnswer, domain::DomainError> readListPushResults(
    const taskapp::v1::PushListMutationsResponse& response) {
    return readPushResults<ListPushAnswer>(
        response, *taskapp::v1::ListMutationRejectionReason_descriptor(),
        [](int, const taskapp::v1::AppliedListMutation& applied) {
            // Without the request there is no command to look up, so the index is unused and only
            // the effect's own shape is checked.
            return appliedListOutcome(applied);
        });
}

}  // namespace quorla::rpc_contract
