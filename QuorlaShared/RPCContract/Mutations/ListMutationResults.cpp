#include "RPCContract/Mutations/ListMutationResults.h"

#include <optional>
#include <string_view>
#include <unordered_set>

#include "RPCContract/Mutations/PushAnswerReading.h"
#include "taskapp/v1/list_mutations.pb.h"

namespace quorla::rpc_contract {
namespace {

using ListCommandCase = taskapp::v1::ListMutation::CommandCase;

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
    std::unordered_set<std::string_view> seen;
    for (const auto& placement : moved.placements()) {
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
        if (taskId.value().empty() || !seen.insert(taskId.value()).second) {
            return std::nullopt;
        }
        effect.taskIds.push_back({taskId.value()});
    }
    return effect;
}

// The outcome of an applied list mutation, or none when its effect does not fit `command`.
std::optional<ListMutationOutcome> appliedListOutcome(
    const taskapp::v1::AppliedListMutation& applied, ListCommandCase command) {
    using Applied = taskapp::v1::AppliedListMutation;
    using Mutation = taskapp::v1::ListMutation;
    const auto wrap = [](auto effect) -> std::optional<ListMutationOutcome> {
        if (!effect) {
            return std::nullopt;
        }
        return ListMutationOutcome{std::move(*effect)};
    };
    switch (applied.effect_case()) {
        case Applied::EFFECT_NOT_SET:
            return ListMutationOutcome{UnstatedEffect{}};
        case Applied::kNoProjectionChange:
            if (command != Mutation::kCreateList && command != Mutation::kRenameList) {
                return std::nullopt;
            }
            return ListMutationOutcome{NoProjectionChange{}};
        case Applied::kListPlacement:
            if (command != Mutation::kMoveList) {
                return std::nullopt;
            }
            return wrap(listPlacement(applied.list_placement()));
        case Applied::kTasksMoved:
            if (command != Mutation::kDeleteListAndMoveTasks) {
                return std::nullopt;
            }
            return wrap(tasksMoved(applied.tasks_moved()));
        case Applied::kTasksDeleted:
            if (command != Mutation::kDeleteListWithTasks) {
                return std::nullopt;
            }
            return wrap(tasksDeleted(applied.tasks_deleted()));
    }
    return std::nullopt;
}

}  // namespace

std::expected<ListPushAnswer, domain::DomainError> readListPushResponse(
    const taskapp::v1::PushListMutationsRequest& request,
    const taskapp::v1::PushListMutationsResponse& response) {
    return readPushAnswer<ListPushAnswer>(
        request, response, *taskapp::v1::ListMutationRejectionReason_descriptor(),
        [&request](int index, const taskapp::v1::AppliedListMutation& applied) {
            return appliedListOutcome(applied, request.mutations(index).command_case());
        });
}

}  // namespace quorla::rpc_contract
