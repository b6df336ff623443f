// The list push request: one envelope per queued list mutation with its command, and its encoded
// size. Each fill... builder writes the whole of its member of an envelope's command, replacing
// any command set before; provisional order keys stay local.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "Domain/Core/Identifiers.h"
#include "Domain/List/List.h"

namespace taskapp::v1 {
class ListMutation;
class PushListMutationsRequest;
}  // namespace taskapp::v1

namespace quorla::rpc_contract {

// An envelope with its local operation id and both id wrappers set, even when a value is empty,
// and no command yet.
[[nodiscard]] taskapp::v1::ListMutation listMutationEnvelope(const std::string& localOperationId,
                                                             const domain::WorkspaceId& workspaceId,
                                                             const domain::ListId& listId);

// create_list named `name`; each neighbour only when given.
void fillCreateList(taskapp::v1::ListMutation& mutation, const domain::ListName& name,
                    const std::optional<domain::ListId>& previousListId,
                    const std::optional<domain::ListId>& nextListId);

// rename_list to `name`.
void fillRenameList(taskapp::v1::ListMutation& mutation, const domain::ListName& name);

// move_list; each neighbour only when given, so a move without neighbours is an empty member.
void fillMoveList(taskapp::v1::ListMutation& mutation,
                  const std::optional<domain::ListId>& previousListId,
                  const std::optional<domain::ListId>& nextListId);

// delete_list_and_move_tasks towards `destinationListId`, always set.
void fillDeleteListAndMoveTasks(taskapp::v1::ListMutation& mutation,
                                const domain::ListId& destinationListId);

// delete_list_with_tasks; `requireEmpty` false is still an (empty) member.
void fillDeleteListWithTasks(taskapp::v1::ListMutation& mutation, bool requireEmpty);

// The push request carrying `mutations` in their order; nothing is dropped or merged.
[[nodiscard]] taskapp::v1::PushListMutationsRequest listPushRequest(
    std::vector<taskapp::v1::ListMutation> mutations);

// The byte length of the request's encoding, as the push limits count it.
[[nodiscard]] std::int64_t encodedByteLength(const taskapp::v1::PushListMutationsRequest& request);

}  // namespace quorla::rpc_contract
