// Reading a list push response back against its request.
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
class PushListMutationsRequest;
class PushListMutationsResponse;
}  // namespace taskapp::v1

namespace quorla::rpc_contract {

// Applied list move: where the server placed the envelope's list.
struct ListPlacement {
    domain::OrderKey orderKey;
    std::int64_t placementRevision = 0;

    bool operator==(const ListPlacement&) const = default;
};

// Where the server placed one task that a list deletion moved.
struct MovedTaskPlacement {
    domain::TaskId taskId;
    domain::ListId listId;
    domain::OrderKey orderKey;
    std::int64_t placementRevision = 0;

    bool operator==(const MovedTaskPlacement&) const = default;
};

// Applied deletion with the tasks moved: each moved task once; may be empty.
struct TasksMoved {
    std::vector<MovedTaskPlacement> placements;

    bool operator==(const TasksMoved&) const = default;
};

// Applied deletion with the tasks: the deleted tasks, distinct; may be empty.
struct TasksDeleted {
    std::vector<domain::TaskId> taskIds;

    bool operator==(const TasksDeleted&) const = default;
};

// The outcome of one list mutation: applied with one of the effects, or rejected.
struct ListMutationOutcome {
    std::variant<UnstatedEffect, NoProjectionChange, ListPlacement, TasksMoved, TasksDeleted,
                 Rejection>
        value;

    bool operator==(const ListMutationOutcome&) const = default;
};

// A list push answer as the client settles it: `outcomes[i]` answers the request's mutation i;
// `serverMessages` are the rejections' non-empty messages in order, for notices.
struct ListPushAnswer {
    std::vector<ListMutationOutcome> outcomes;
    std::vector<std::string> serverMessages;

    bool operator==(const ListPushAnswer&) const = default;
};

// The outcomes, or "INVALID_RESPONSE" for the whole answer when the results do not pair one to
// one, in order, with the request's mutations (each local operation id non-empty and equal), or
// when a stated effect does not fit its command: create and rename take `no_projection_change`,
// move `list_placement` (non-empty key, revision 1 to 2^53 - 1), delete-and-move `tasks_moved`
// (task and list ids set and non-empty, non-empty keys, revisions in range, no task twice),
// delete-with-tasks `tasks_deleted` (non-empty ids, none twice). A result without outcome is
// rejected "UNKNOWN".
[[nodiscard]] std::expected<ListPushAnswer, domain::DomainError> readListPushResponse(
    const taskapp::v1::PushListMutationsRequest& request,
    const taskapp::v1::PushListMutationsResponse& response);

// The outcomes of an answer read without its request, `outcomes[i]` answering
// `response.results(i)`: "INVALID_RESPONSE" for an empty local operation id or a malformed effect
// (the shapes readListPushResponse checks), whatever the command; which command an effect answers
// is left to the caller.
[[nodiscard]] std::expected<ListPushAnswer, domain::DomainError> readListPushResults(
    const taskapp::v1::PushListMutationsResponse& response);

}  // namespace quorla::rpc_contract
