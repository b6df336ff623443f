/*
 * Converts a task mutation and its command variant to and from ordered JSON. Writing asks the
 * active payload for its own object and copies those keys in beside "kind"; reading uses "kind" to
 * choose the variant case and gives that case's reader the same flat object.
 */
#include "SyncContract/Task/TaskMutation.h"

#include <optional>
#include <string>
#include <utility>

#include "Domain/Core/Json.h"
#include "SyncContract/OrderedMembers.h"

namespace quorla::sync {
namespace {

using OrderedJson = nlohmann::ordered_json;
using CommandValue = decltype(TaskMutationCommand::value);

// The payload of the case whose kind is `kind`, read from the command's own object.
template <std::size_t... Index>
std::optional<CommandValue> readCommandPayload(const OrderedJson& json, std::string_view kind,
                                               std::index_sequence<Index...>) {
    // The fold tries the cases in variant order and stops at the first equal kind, because the
    // trailing `true` ends the || chain. "CREATE_TASK" matches at index 0, so no other payload is
    // read. With no match the result stays empty, while a payload that fails to read throws.
    std::optional<CommandValue> command;
    (void)((kind == std::variant_alternative_t<Index, CommandValue>::kind &&
            (command.emplace(std::in_place_index<Index>,
                             json.get<std::variant_alternative_t<Index, CommandValue>>()),
             true)) ||
           ...);
    return command;
}

}  // namespace

std::string_view TaskMutationCommand::kind() const {
    return std::visit([](const auto& payload) { return payload.kind; }, value);
}

void to_json(OrderedJson& json, const TaskMutationCommand& command) {
    json = OrderedJson{{"kind", command.kind()}};
    std::visit(
        [&json](const auto& payload) {
            // A payload must not write a "kind" key of its own, as it would overwrite the one set
            // above.
            OrderedJson keys = payload;
            for (auto& [key, member] : keys.items()) {
                json[key] = std::move(member);
            }
        },
        command.value);
}

void from_json(const OrderedJson& json, TaskMutationCommand& command) {
    const auto kind = json.at("kind").get<std::string>();
    auto payload = readCommandPayload(
        json, kind, std::make_index_sequence<std::variant_size_v<CommandValue>>{});
    if (!payload) {
        domain::throwDataCorrupted(nlohmann::json(json.at("kind")), "Unknown Task command");
    }
    command.value = std::move(*payload);
}

void to_json(OrderedJson& json, const TaskMutation& mutation) {
    json = OrderedJson::object();
    json["command"] = OrderedJson(mutation.command);
    json["localOperationId"] = domain::toOrderedJson(mutation.localOperationId);
    json["taskId"] = domain::toOrderedJson(mutation.taskId);
    json["workspaceId"] = domain::toOrderedJson(mutation.workspaceId);
}

void from_json(const OrderedJson& json, TaskMutation& mutation) {
    // Filled apart from `mutation`, which therefore stays unchanged when a member fails to read.
    TaskMutation decoded;
    decoded.command = json.at("command").get<TaskMutationCommand>();
    decoded.localOperationId = requiredMember<LocalOperationId>(json, "localOperationId");
    decoded.taskId = requiredMember<domain::TaskId>(json, "taskId");
    decoded.workspaceId = requiredMember<domain::WorkspaceId>(json, "workspaceId");
    mutation = std::move(decoded);
}

}  // namespace quorla::sync
