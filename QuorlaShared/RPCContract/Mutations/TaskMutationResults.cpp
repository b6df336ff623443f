#include "RPCContract/Mutations/TaskMutationResults.h"

#include <optional>

#include "RPCContract/Mutations/MutationResultChecks.h"
#include "RPCContract/OpenEnum.h"
#include "RPCContract/RPCContractErrorCodes.h"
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
    const domain::DomainError invalid{kInvalidResponse};
    if (!resultsPairWithMutations(request.mutations(), response.results())) {
        return std::unexpected(invalid);
    }
    TaskPushAnswer answer;
    answer.outcomes.reserve(static_cast<std::size_t>(response.results_size()));
    for (int index = 0; index < response.results_size(); ++index) {
        const auto& result = response.results(index);
        switch (result.result_case()) {
            case taskapp::v1::TaskMutationResult::kApplied: {
                const bool answersMove =
                    request.mutations(index).command_case() == taskapp::v1::TaskMutation::kMoveTask;
                auto outcome = appliedTaskOutcome(result.applied(), answersMove);
                if (!outcome) {
                    return std::unexpected(invalid);
                }
                answer.outcomes.push_back(std::move(*outcome));
                break;
            }
            case taskapp::v1::TaskMutationResult::kRejected:
                answer.outcomes.push_back(
                    {Rejection{rejectionCode(*taskapp::v1::MutationRejectionReason_descriptor(),
                                             result.rejected().reason())}});
                keepServerMessage(result.rejected().message(), answer.serverMessages);
                break;
            case taskapp::v1::TaskMutationResult::RESULT_NOT_SET:
                answer.outcomes.push_back({Rejection{kUnknown}});
                break;
        }
    }
    return answer;
}

}  // namespace quorla::rpc_contract
