// Reading a task push response back against its request.
#pragma once

#include <cstdint>
#include <expected>
#include <string>
#include <variant>
#include <vector>

#include "Domain/Core/DomainError.h"
#include "Domain/Core/Identifiers.h"
#include "Domain/List/OrderKey.h"
#include "RPCContract/Mutations/MutationOutcome.h"

namespace taskapp::v1 {
class PushTaskMutationsRequest;
class PushTaskMutationsResponse;
}  // namespace taskapp::v1

namespace quorla::rpc_contract {

// Applied move: where the server placed the envelope's task.
struct TaskPlacement {
    domain::ListId listId;
    domain::OrderKey orderKey;
    std::int64_t placementRevision = 0;

    bool operator==(const TaskPlacement&) const = default;
};

// The outcome of one task mutation: applied (with no stated effect, no projection change or a
// placement) or rejected.
struct TaskMutationOutcome {
    std::variant<UnstatedEffect, NoProjectionChange, TaskPlacement, Rejection> value;

    bool operator==(const TaskMutationOutcome&) const = default;
};

// A task push answer as the client settles it: `outcomes[i]` answers the request's mutation i;
// `serverMessages` are the rejections' non-empty messages in order, for notices.
struct TaskPushAnswer {
    std::vector<TaskMutationOutcome> outcomes;
    std::vector<std::string> serverMessages;

    bool operator==(const TaskPushAnswer&) const = default;
};

// The outcomes, or "INVALID_RESPONSE" for the whole answer when the results do not pair one to
// one, in order, with the request's mutations (each local operation id non-empty and equal), or
// when an effect does not fit its command: `task_placement` answers `move_task` only, and needs a
// non-empty list id, a non-empty order key and a revision of 1 to 2^53 - 1; `no_projection_change`
// answers any command but `move_task`. A result without outcome is rejected "UNKNOWN".
[[nodiscard]] std::expected<TaskPushAnswer, domain::DomainError> readTaskPushResponse(
    const taskapp::v1::PushTaskMutationsRequest& request,
    const taskapp::v1::PushTaskMutationsResponse& response);

// The outcomes of an answer read without its request, `outcomes[i]` answering
// `response.results(i)`: "INVALID_RESPONSE" for an empty local operation id or a malformed
// placement, whatever the command; which command an effect answers is left to the caller.
[[nodiscard]] std::expected<TaskPushAnswer, domain::DomainError> readTaskPushResults(
    const taskapp::v1::PushTaskMutationsResponse& response);

}  // namespace quorla::rpc_contract
