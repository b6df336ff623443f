// One local change to one list that must reach the server, in the form the list outbox stores.
#pragma once

#include <array>
#include <optional>
#include <variant>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "Domain/Core/Identifiers.h"
#include "Domain/Core/RawValue.h"
#include "Domain/List/List.h"
#include "Domain/List/OrderKey.h"
#include "SyncContract/SyncIdentifiers.h"

namespace quorla::sync {

enum class ListMutationCommandKind {
    createList,
    renameList,
    moveList,
    deleteListAndMoveTasks,
    deleteListWithTasks,
};

}  // namespace quorla::sync

template <>
struct quorla::domain::RawValues<quorla::sync::ListMutationCommandKind> {
    using enum quorla::sync::ListMutationCommandKind;
    static constexpr auto cases =
        std::to_array<RawValueCase<quorla::sync::ListMutationCommandKind>>({
            {createList, "CREATE_LIST"},
            {renameList, "RENAME_LIST"},
            {moveList, "MOVE_LIST"},
            {deleteListAndMoveTasks, "DELETE_LIST_AND_MOVE_TASKS"},
            {deleteListWithTasks, "DELETE_LIST_WITH_TASKS"},
        });
    static constexpr bool codedInJson = true;
};

namespace quorla::sync {

inline constexpr auto kAllListMutationCommandKinds = domain::allCases<ListMutationCommandKind>();

// Creates the list named by the mutation's `listId` between two neighbours; an absent neighbour
// means the list goes first (no previous) or last (no next).
struct CreateListCommand {
    domain::ListName name;
    std::optional<domain::ListId> nextListId;
    std::optional<domain::ListId> previousListId;
    domain::OrderKey provisionalOrderKey;

    bool operator==(const CreateListCommand&) const = default;
};

struct RenameListCommand {
    domain::ListName name;

    bool operator==(const RenameListCommand&) const = default;
};

// Moves the list between two neighbours, shown at `provisionalOrderKey` until the server places it.
struct MoveListCommand {
    std::optional<domain::ListId> nextListId;
    std::optional<domain::ListId> previousListId;
    domain::OrderKey provisionalOrderKey;

    bool operator==(const MoveListCommand&) const = default;
};

// The order key a moved task takes in the destination list until the server answers.
struct ProvisionalTaskOrder {
    domain::OrderKey orderKey;
    domain::TaskId taskId;

    bool operator==(const ProvisionalTaskOrder&) const = default;
};

// Deletes the list and moves its tasks into `destinationListId`.
struct DeleteListAndMoveTasksCommand {
    domain::ListId destinationListId;
    std::vector<ProvisionalTaskOrder> provisionalTaskOrders;

    bool operator==(const DeleteListAndMoveTasksCommand&) const = default;
};

// What a list mutation changes: one of the five commands. Construction checks nothing.
struct ListMutationCommand {
    // Deletes the list with its tasks; with `requireEmpty` the deletion must take no task along.
    struct DeleteListWithTasks {
        bool requireEmpty = false;

        bool operator==(const DeleteListWithTasks&) const = default;
    };

    std::variant<CreateListCommand, RenameListCommand, MoveListCommand,
                 DeleteListAndMoveTasksCommand, DeleteListWithTasks>
        value;

    // The kind of the case, whatever its payload.
    [[nodiscard]] ListMutationCommandKind kind() const;

    bool operator==(const ListMutationCommand&) const = default;
};

// A list change queued for the server; `listId` of a create is the id the new list is to have.
struct ListMutation {
    ListMutationCommand command;
    domain::ListId listId;
    LocalOperationId localOperationId;
    domain::WorkspaceId workspaceId;

    bool operator==(const ListMutation&) const = default;
};

// Names one list whose pending mutations are laid over it.
struct ListMutationTarget {
    domain::ListId listId;
    domain::WorkspaceId workspaceId;

    bool operator==(const ListMutationTarget&) const = default;
};

// Standalone forms: keys in field order, an absent neighbour left out (read back when missing or
// null), no "kind". Every other key is required.
void to_json(nlohmann::ordered_json& json, const CreateListCommand& command);
void from_json(const nlohmann::ordered_json& json, CreateListCommand& command);
void to_json(nlohmann::ordered_json& json, const RenameListCommand& command);
void from_json(const nlohmann::ordered_json& json, RenameListCommand& command);
void to_json(nlohmann::ordered_json& json, const MoveListCommand& command);
void from_json(const nlohmann::ordered_json& json, MoveListCommand& command);
void to_json(nlohmann::ordered_json& json, const ProvisionalTaskOrder& order);
void from_json(const nlohmann::ordered_json& json, ProvisionalTaskOrder& order);
void to_json(nlohmann::ordered_json& json, const DeleteListAndMoveTasksCommand& command);
void from_json(const nlohmann::ordered_json& json, DeleteListAndMoveTasksCommand& command);
void to_json(nlohmann::ordered_json& json, const ListMutationTarget& target);
void from_json(const nlohmann::ordered_json& json, ListMutationTarget& target);

// The stored command: one flat object, "kind" first, then its payload's keys in field order, with
// "nextListId" and "previousListId" always written (null when absent). Reading fails on an
// unknown kind with the raw-value error and ignores keys the kind does not use; "requireEmpty"
// has no default.
void to_json(nlohmann::ordered_json& json, const ListMutationCommand& command);
void from_json(const nlohmann::ordered_json& json, ListMutationCommand& command);

// The stored mutation: "command", "listId", "localOperationId", "workspaceId", all required; the
// identifiers are read unchecked.
void to_json(nlohmann::ordered_json& json, const ListMutation& mutation);
void from_json(const nlohmann::ordered_json& json, ListMutation& mutation);

}  // namespace quorla::sync
