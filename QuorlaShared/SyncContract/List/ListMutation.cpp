/*
 * Writes and reads list mutations, their commands and their targets as JSON. One overloaded
 * payload writer per command serves both written forms, the standalone object and the stored
 * command, which differ only in "kind" and in how an absent neighbour appears. Reading a stored
 * command goes the other way: "kind" selects the payload type, which is then read from that same
 * flat object.
 */
#include "SyncContract/List/ListMutation.h"

#include <type_traits>
#include <utility>

#include "Domain/Core/Json.h"
#include "Domain/Core/JsonCoding.h"

namespace quorla::sync {
namespace {

using nlohmann::ordered_json;

// The stored command always writes both neighbours so a reader sees the place of every create and
// move; the standalone forms leave an absent one out.
enum class ListNeighbourForm { leftOutWhenAbsent, nullWhenAbsent };

// With no neighbour, `form` decides between leaving `json` untouched and writing null. The command
// readers take both as absent, so the choice alters the text but not the value read back.
void putListNeighbour(ordered_json& json, const char* key,
                      const std::optional<domain::ListId>& neighbour, ListNeighbourForm form) {
    if (neighbour) {
        json[key] = *neighbour;
    } else if (form == ListNeighbourForm::nullWhenAbsent) {
        json[key] = nullptr;
    }
}

// Each writer appends its payload's keys, in field order, to `json`: an empty object for the
// standalone form, or one that already holds "kind" for the stored command.
void putListPayload(ordered_json& json, const CreateListCommand& command, ListNeighbourForm form) {
    // The order of these assignments is the key order of the output, since ordered_json appends a
    // new key at the end.
    json["name"] = command.name;
    putListNeighbour(json, "nextListId", command.nextListId, form);
    putListNeighbour(json, "previousListId", command.previousListId, form);
    json["provisionalOrderKey"] = command.provisionalOrderKey;
}

// The form is unused here, but the parameter keeps the overloads callable with the same arguments
// from the template and the visitor below.
void putListPayload(ordered_json& json, const RenameListCommand& command, ListNeighbourForm) {
    json["name"] = command.name;
}

void putListPayload(ordered_json& json, const MoveListCommand& command, ListNeighbourForm form) {
    putListNeighbour(json, "nextListId", command.nextListId, form);
    putListNeighbour(json, "previousListId", command.previousListId, form);
    json["provisionalOrderKey"] = command.provisionalOrderKey;
}

void putListPayload(ordered_json& json, const DeleteListAndMoveTasksCommand& command,
                    ListNeighbourForm) {
    json["destinationListId"] = command.destinationListId;
    json["provisionalTaskOrders"] = command.provisionalTaskOrders;
}

// This payload has no standalone form; its writer is reached through the stored command alone.
void putListPayload(ordered_json& json, const ListMutationCommand::DeleteListWithTasks& command,
                    ListNeighbourForm) {
    json["requireEmpty"] = command.requireEmpty;
}

// A move with a previous neighbour but no next one becomes an object with "previousListId" and
// "provisionalOrderKey", without any "nextListId".
template <class Payload>
ordered_json standaloneListPayload(const Payload& payload) {
    auto json = ordered_json::object();
    putListPayload(json, payload, ListNeighbourForm::leftOutWhenAbsent);
    return json;
}

}  // namespace

ListMutationCommandKind ListMutationCommand::kind() const {
    // The variant lists the payloads in the kinds' declaration order.
    static_assert(std::variant_size_v<decltype(value)> == kAllListMutationCommandKinds.size());
    // The assertion compares only the number of cases, so reordering the variant or the kinds
    // alone would still compile and yield wrong kinds. A held MoveListCommand has index 2 and must
    // meet moveList at position 2.
    return kAllListMutationCommandKinds[value.index()];
}

void to_json(ordered_json& json, const CreateListCommand& command) {
    json = standaloneListPayload(command);
}

void from_json(const ordered_json& json, CreateListCommand& command) {
    // The neighbours may be missing, but `at` throws for a missing name or order key; `command` is
    // assigned only once every member has been read.
    command = CreateListCommand{
        .name = json.at("name").get<domain::ListName>(),
        .nextListId = domain::optionalMember<domain::ListId>(json, "nextListId"),
        .previousListId = domain::optionalMember<domain::ListId>(json, "previousListId"),
        .provisionalOrderKey = json.at("provisionalOrderKey").get<domain::OrderKey>(),
    };
}

void to_json(ordered_json& json, const RenameListCommand& command) {
    json = standaloneListPayload(command);
}

void from_json(const ordered_json& json, RenameListCommand& command) {
    command = RenameListCommand{json.at("name").get<domain::ListName>()};
}

void to_json(ordered_json& json, const MoveListCommand& command) {
    json = standaloneListPayload(command);
}

void from_json(const ordered_json& json, MoveListCommand& command) {
    command = MoveListCommand{
        .nextListId = domain::optionalMember<domain::ListId>(json, "nextListId"),
        .previousListId = domain::optionalMember<domain::ListId>(json, "previousListId"),
        .provisionalOrderKey = json.at("provisionalOrderKey").get<domain::OrderKey>(),
    };
}

void to_json(ordered_json& json, const ProvisionalTaskOrder& order) {
    json = ordered_json{{"orderKey", order.orderKey}, {"taskId", order.taskId}};
}

void from_json(const ordered_json& json, ProvisionalTaskOrder& order) {
    order = ProvisionalTaskOrder{json.at("orderKey").get<domain::OrderKey>(),
                                 json.at("taskId").get<domain::TaskId>()};
}

void to_json(ordered_json& json, const DeleteListAndMoveTasksCommand& command) {
    json = standaloneListPayload(command);
}

void from_json(const ordered_json& json, DeleteListAndMoveTasksCommand& command) {
    // Each array element goes through the ProvisionalTaskOrder reader, so one bad element fails
    // the whole command. An empty array is accepted and gives no orders.
    command = DeleteListAndMoveTasksCommand{
        json.at("destinationListId").get<domain::ListId>(),
        json.at("provisionalTaskOrders").get<std::vector<ProvisionalTaskOrder>>()};
}

void to_json(ordered_json& json, const ListMutationTarget& target) {
    json = ordered_json{{"listId", target.listId}, {"workspaceId", target.workspaceId}};
}

void from_json(const ordered_json& json, ListMutationTarget& target) {
    target = ListMutationTarget{json.at("listId").get<domain::ListId>(),
                                json.at("workspaceId").get<domain::WorkspaceId>()};
}

void to_json(ordered_json& json, const ListMutationCommand& command) {
    // This assignment replaces the whole value, so it must come before the payload writer, which
    // only adds keys to the object.
    json = ordered_json{{"kind", command.kind()}};
    // The overload is chosen by the held type at compile time, so a new alternative in the variant
    // does not build until it has a payload writer.
    std::visit(
        [&json](const auto& payload) {
            putListPayload(json, payload, ListNeighbourForm::nullWhenAbsent);
        },
        command.value);
}

void from_json(const ordered_json& json, ListMutationCommand& command) {
    // Each case must build the alternative that matches its kind; otherwise a command would change
    // its kind between writing and reading. The payload readers receive the full object, "kind"
    // included, and pick out their own keys.
    switch (domain::rawValueFromJson<ListMutationCommandKind>(json.at("kind"))) {
        case ListMutationCommandKind::createList:
            command = ListMutationCommand{json.get<CreateListCommand>()};
            return;
        case ListMutationCommandKind::renameList:
            command = ListMutationCommand{json.get<RenameListCommand>()};
            return;
        case ListMutationCommandKind::moveList:
            command = ListMutationCommand{json.get<MoveListCommand>()};
            return;
        case ListMutationCommandKind::deleteListAndMoveTasks:
            command = ListMutationCommand{json.get<DeleteListAndMoveTasksCommand>()};
            return;
        case ListMutationCommandKind::deleteListWithTasks:
            // The flag is read in place because this payload has no reader of its own. `get<bool>`
            // accepts only a JSON boolean, so null or 0 throws.
            command = ListMutationCommand{
                ListMutationCommand::DeleteListWithTasks{json.at("requireEmpty").get<bool>()}};
            return;
    }
}

void to_json(ordered_json& json, const ListMutation& mutation) {
    json = ordered_json{{"command", mutation.command},
                        {"listId", mutation.listId},
                        {"localOperationId", mutation.localOperationId},
                        {"workspaceId", mutation.workspaceId}};
}

// The result of `at` is discarded because only its exception matters. A mutation with an unknown
// kind and no "workspaceId" therefore fails on the missing key, not on the kind.
void from_json(const ordered_json& json, ListMutation& mutation) {
    // All four members are required before the command is looked into.
    for (const char* key : {"command", "listId", "localOperationId", "workspaceId"}) {
        (void)json.at(key);
    }
    // Braced initializers run in order, so the command is parsed first, which is why the presence
    // check has to come earlier.
    mutation = ListMutation{
        .command = json.at("command").get<ListMutationCommand>(),
        .listId = json.at("listId").get<domain::ListId>(),
        .localOperationId = json.at("localOperationId").get<LocalOperationId>(),
        .workspaceId = json.at("workspaceId").get<domain::WorkspaceId>(),
    };
}

}  // namespace quorla::sync
