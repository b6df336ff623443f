#include "RPCContract/Mutations/TaskMutationResults.h"

#include <optional>

#include "RPCContract/Mutations/PushAnswerReading.h"
#include "taskapp/v1/task_mutations.pb.h"

namespace quorla::rpc_contract {
namespace {

// The outcome of an applied task mutation, or none when its effect does not fit the command.
std::optional<TaskMutationOutcome> appliedTaskOutcome(const taskapp::v1::AppliedMutation& applied,
                                                      bool answersMove) {
    using Applied = taskapp::v1::AppliedMutation;
    switch (applied.effect_case()) {
        case Applied::EFFECT_NOT_SET:
            return TaskMutationOutcome{UnstatedEffect{}};
        case Applied::kNoProjectionChange:
            if (answersMove) {
                return std::nullopt;
            }
            return TaskMutationOutcome{NoProjectionChange{}};
        case Applied::kTaskPlacement: {
            const auto& placement = applied.task_placement();
            if (!answersMove || !placement.has_list_id() || placement.list_id().value().empty() ||
                placement.order_key().empty() ||
                !isPlacementRevision(placement.placement_revision())) {
                return std::nullopt;
            }
            return TaskMutationOutcome{TaskPlacement{
                .listId = {placement.list_id().value()},
                .orderKey = {placement.order_key()},
                .placementRevision = placement.placement_revision(),
            }};
        }
    }
    return std::nullopt;
}

}  // namespace

std::expected<TaskPushAnswer, domain::DomainError> readTaskPushResponse(
    const taskapp::v1::PushTaskMutationsRequest& request,
    const taskapp::v1::PushTaskMutationsResponse& response) {
    return readPushAnswer<TaskPushAnswer>(
        request, response, *taskapp::v1::MutationRejectionReason_descriptor(),
        [&request](int index, const taskapp::v1::AppliedMutation& applied) {
            return appliedTaskOutcome(applied, request.mutations(index).command_case() ==
                                                   taskapp::v1::TaskMutation::kMoveTask);
        });
}

}  // namespace quorla::rpc_contract
