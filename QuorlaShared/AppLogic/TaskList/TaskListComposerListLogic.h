// Which list a task made in the composer goes to: the list picked in the composer's list menu
// while it may receive tasks, else the list of the tab (the first list in display order, or on
// Today the list remembered for the workspace).
#pragma once

#include <optional>
#include <vector>

#include "AppLogic/TaskList/TaskListComposerDraft.h"
#include "Domain/List/List.h"

namespace quorla::app_logic::TaskListComposerListLogic {

// The same tab keeps the state (and its picked list); another tab starts without a picked list.
[[nodiscard]] TaskListComposerListState selectTab(const TaskListRoute::Selection& tab,
                                                  const TaskListComposerListState& state);

// Picks the list when `availableLists` holds it; otherwise nothing changes.
[[nodiscard]] TaskListComposerListState selectList(const domain::ListId& id,
                                                   const TaskListComposerListState& state,
                                                   const std::vector<domain::List>& availableLists);

// The picked list while on Today, which the store remembers per workspace; none elsewhere.
[[nodiscard]] std::optional<domain::ListId> rememberedTodayListID(
    const TaskListComposerListState& state);

// The picked list when it is available; else by tab: that list of `lists`, the first of `lists` in
// display order, or on Today selectedList of the available lists. None when no list qualifies.
[[nodiscard]] std::optional<domain::List> destination(
    const TaskListComposerListState& state, const std::vector<domain::List>& lists,
    const std::vector<domain::List>& availableLists,
    const std::optional<domain::ListId>& rememberedListID);

// The first list (array order) with the remembered identifier, else the first in display order
// (order key, then identifier, in UTF-16 units); none for no lists.
[[nodiscard]] std::optional<domain::List> selectedList(
    const std::vector<domain::List>& lists, const std::optional<domain::ListId>& rememberedListId);

}  // namespace quorla::app_logic::TaskListComposerListLogic
