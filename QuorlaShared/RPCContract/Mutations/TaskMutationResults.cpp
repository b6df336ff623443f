/*
 * Turns a task push response into outcomes, with or without the request at hand. Both readers hand
 * the shared reading templates a callback that maps one applied result to an outcome, and an empty
 * optional from it marks the result as malformed. With the request, the callback also checks that
 * the effect suits the command sent at the same index.
 */
#include "RPCContract/Mutations/TaskMutationResults.h"

#include <optional>

#include "RPCContract/Mutations/PushAnswerReading.h"
#include "taskapp/v1/task_mutations.pb.h"

namespace quorla::rpc_contract {
namespace {

// The outcome of an applied task mutation, whatever its command, or none for a malformed
// placement.
std::optional<TaskMutationOutcome> appliedTaskOutcome(const taskapp::v1::AppliedMutation& applied) {
    using Applied = taskapp::v1::AppliedMutation;
    // A server effect that this build's schema doesn't know is parsed as an unknown field, so it
    // arrives as EFFECT_NOT_SET and counts as applied.
    switch (applied.effect_case()) {
        case Applied::EFFECT_NOT_SET:
            return TaskMutationOutcome{UnstatedEffect{}};
        case Applied::kNoProjectionChange:
            return TaskMutationOutcome{NoProjectionChange{}};
        case Applied::kTaskPlacement: {
            const auto& placement = applied.task_placement();
            // All parts are needed together: a placement with a list id and revision 5 but an
            // empty order key is refused.
            if (!placement.has_list_id() || placement.list_id().value().empty() ||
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

// A placement answers a move only, no projection change every other command.
bool fitsTaskCommand(const TaskMutationOutcome& outcome, bool answersMove) {
    if (std::holds_alternative<TaskPlacement>(outcome.value)) {
        return answersMove;
    }
    // An unstated effect passes for any command, a move included. No projection change passes for
    // an add_subtask but not for a move_task.
    return !answersMove || !std::holds_alternative<NoProjectionChange>(outcome.value);
}

}  // namespace

std::expected<TaskPushAnswer, domain::DomainError> readTaskPushResponse(
    const taskapp::v1::PushTaskMutationsRequest& request,
    const taskapp::v1::PushTaskMutationsResponse& response) {
    return readPushAnswer<TaskPushAnswer>(
        request, response, *taskapp::v1::MutationRejectionReason_descriptor(),
        [&request](int index, const taskapp::v1::AppliedMutation& applied) {
            auto outcome = appliedTaskOutcome(applied);
            if (outcome && !fitsTaskCommand(*outcome, request.mutations(index).command_case() ==
                                                          taskapp::v1::TaskMutation::kMoveTask)) {
                // The optional is spelled out because both returns of the lambda must deduce the
                // same type, which std::nullopt would not.
                return std::optional<TaskMutationOutcome>{};
            }
            return outcome;
        });
}

std::expected<TaskPushAnswer, domain::DomainError> readTaskPushResults(
    const taskapp::v1::PushTaskMutationsResponse& response) {
    return readPushResults<TaskPushAnswer>(response,
                                           *taskapp::v1::MutationRejectionReason_descriptor(),
                                           [](int, const taskapp::v1::AppliedMutation& applied) {
                                               // The index is ignored, since there is no request to
                                               // look the command up in. A placement is therefore
                                               // accepted here whatever it answers.
                                               return appliedTaskOutcome(applied);
                                           });
}

}  // namespace quorla::rpc_contract
