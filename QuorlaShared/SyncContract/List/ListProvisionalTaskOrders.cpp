/*
 * Computes provisional order keys for the tasks of a list being deleted into another, and reads
 * and writes the input they are made from. The tasks are ranked through a sorted array of
 * positions, so the input vector is neither copied nor reordered. Each key is then built from the
 * same lower bound and no upper bound, which leaves the suffix of operation id and rank to tell
 * the keys apart.
 */
#include "SyncContract/List/ListProvisionalTaskOrders.h"

#include <algorithm>
#include <cstddef>
#include <string>

#include "Domain/Core/Json.h"
#include "Domain/Core/JsonCoding.h"
#include "Domain/List/ListLogic.h"
#include "Domain/List/OrderKey.h"
#include "SyncContract/SyncErrorCodes.h"

namespace quorla::sync {

void to_json(nlohmann::ordered_json& json,
             const CreateDeleteListProvisionalTaskOrdersInput& input) {
    json = nlohmann::ordered_json::object();
    if (input.destinationLastOrderKey) {
        json["destinationLastOrderKey"] = *input.destinationLastOrderKey;
    }
    json["localOperationId"] = input.localOperationId;
    json["sourceTasks"] = input.sourceTasks;
}

void from_json(const nlohmann::ordered_json& json,
               CreateDeleteListProvisionalTaskOrdersInput& input) {
    // The whole input is built before the assignment, so a missing or malformed member throws
    // without leaving a half-read value behind.
    input = CreateDeleteListProvisionalTaskOrdersInput{
        .destinationLastOrderKey =
            domain::optionalMember<domain::OrderKey>(json, "destinationLastOrderKey"),
        .localOperationId = json.at("localOperationId").get<LocalOperationId>(),
        .sourceTasks = domain::fromOrderedJson<std::vector<domain::Task>>(json.at("sourceTasks")),
    };
}

namespace ListMutationLogic {

std::expected<std::vector<ProvisionalTaskOrder>, domain::DomainError>
createDeleteListProvisionalTaskOrders(const CreateDeleteListProvisionalTaskOrdersInput& input) {
    const auto& tasks = input.sourceTasks;
    // Checked before any key is built; an empty task list passes and yields an empty vector.
    if (tasks.size() > static_cast<std::size_t>(domain::ListLogic::LIST_DELETE_TASK_MOVE_LIMIT)) {
        return std::unexpected(domain::DomainError{kListTaskMoveLimitExceeded});
    }
    // Sorting positions with a stable sort keeps equal keys and ids in input order.
    std::vector<std::size_t> positions(tasks.size());
    for (std::size_t index = 0; index < positions.size(); ++index) {
        positions[index] = index;
    }
    std::ranges::stable_sort(positions, [&tasks](std::size_t left, std::size_t right) {
        return domain::precedesInSiblingOrder(tasks[left], tasks[right]);
    });

    std::vector<ProvisionalTaskOrder> orders;
    orders.reserve(positions.size());
    for (std::size_t rank = 0; rank < positions.size(); ++rank) {
        std::string position = std::to_string(rank);
        // Zero padding makes text order agree with rank order: ranks 2 and 10 become "002" and
        // "010", whereas unpadded "10" would sort before "2". The size test keeps the unsigned
        // subtraction from wrapping once a rank has more than three digits.
        position.insert(0, position.size() < 3 ? 3 - position.size() : 0, '0');
        const std::string suffix = input.localOperationId.value + "-" + position;
        auto key = domain::ListLogic::createFractionalOrderKey(input.destinationLastOrderKey,
                                                               std::nullopt, suffix);
        // Returning here drops the orders collected so far, so the caller sees either all of them
        // or the error.
        if (!key) {
            return std::unexpected(std::move(key.error()));
        }
        orders.push_back(
            ProvisionalTaskOrder{.orderKey = std::move(*key), .taskId = tasks[positions[rank]].id});
    }
    return orders;
}

}  // namespace ListMutationLogic
}  // namespace quorla::sync
