// The pure state machine behind the list manager's menus and dialogs.
#pragma once

#include <optional>
#include <vector>

#include "AppLogic/ListManager/ListManagerFlow.h"

namespace quorla::app_logic::ListManagerFlowLogic {

// `lists` is always the workspace's lists in display order; lists match by identifier.

// The next state and the change to carry out. `taskCount` is read only by a delete request (a
// delete without a count closes the flow). An event about a missing list, an unavailable action,
// an unknown key or one that does not fit the open stage never yields an effect.
[[nodiscard]] ListManagerFlowTransition transition(const ListManagerFlowState& state,
                                                   const ListManagerFlowEvent& event,
                                                   const std::vector<ListManagerFlowList>& lists,
                                                   std::optional<int> taskCount);

// The action menu of an open `menu` stage, the destination choice of a `destination` stage (its
// title even without items), else no items and no title; also none when the stage's list is gone.
[[nodiscard]] ListManagerMenu menu(const ListManagerFlowStage& stage,
                                   const std::vector<ListManagerFlowList>& lists,
                                   const ListManagerMenuLabels& labels);

// Rename (never disabled), then delete, disabled when the list cannot be deleted.
[[nodiscard]] std::vector<ListManagerAvailableAction> actions(
    const ListManagerFlowList& list, const std::vector<ListManagerFlowList>& lists);

// True when another list exists: the only list of a workspace cannot be deleted.
[[nodiscard]] bool canDeleteList(const ListManagerFlowList& list,
                                 const std::vector<ListManagerFlowList>& lists);

// The other lists, in their order.
[[nodiscard]] std::vector<ListManagerFlowList> destinations(
    const domain::ListId& listId, const std::vector<ListManagerFlowList>& lists);

// True only in the delete dialog of a list holding tasks while another list exists.
[[nodiscard]] bool canMoveBeforeDeleting(const ListManagerFlowStage& stage,
                                         const std::vector<ListManagerFlowList>& lists);

}  // namespace quorla::app_logic::ListManagerFlowLogic
