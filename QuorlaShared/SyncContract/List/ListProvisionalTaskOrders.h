// The order keys that place the tasks of a list deleted into another list at the destination's
// end until the server answers.
#pragma once

#include <expected>
#include <optional>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "Domain/Core/DomainError.h"
#include "Domain/List/OrderKey.h"
#include "Domain/Task/Task.h"
#include "SyncContract/List/ListMutation.h"
#include "SyncContract/SyncIdentifiers.h"

namespace quorla::sync {

// What the provisional orders are made from; construction checks nothing.
struct CreateDeleteListProvisionalTaskOrdersInput {
    // The key of the destination's last task; none when the destination has no task.
    std::optional<domain::OrderKey> destinationLastOrderKey;
    // The operation that will carry the orders; its text ends every key.
    LocalOperationId localOperationId;
    // The deleted list's tasks, in any order.
    std::vector<domain::Task> sourceTasks;

    bool operator==(const CreateDeleteListProvisionalTaskOrdersInput&) const = default;
};

// Keys in field order, "destinationLastOrderKey" left out when absent (read back when missing or
// null); the other keys are required.
void to_json(nlohmann::ordered_json& json, const CreateDeleteListProvisionalTaskOrdersInput& input);
void from_json(const nlohmann::ordered_json& json,
               CreateDeleteListProvisionalTaskOrdersInput& input);

namespace ListMutationLogic {

// One order per source task, sorted by order key, then id (both in UTF-16 code units), then input
// position; each key lies after the destination's last key and ends in the operation id and the
// task's three-digit position, so the keys sort in the same order. Fails with
// "LIST_TASK_MOVE_LIMIT_EXCEEDED" above LIST_DELETE_TASK_MOVE_LIMIT tasks, or with the order-key
// error unchanged; never with a partial array.
[[nodiscard]] std::expected<std::vector<ProvisionalTaskOrder>, domain::DomainError>
createDeleteListProvisionalTaskOrders(const CreateDeleteListProvisionalTaskOrdersInput& input);

}  // namespace ListMutationLogic
}  // namespace quorla::sync
