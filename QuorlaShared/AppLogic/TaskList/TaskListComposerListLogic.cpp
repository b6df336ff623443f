/*
 * Resolves the composer's destination list from its tab, the list picked by hand and the list
 * remembered for Today. selectTab and selectList return a new state and leave the stored one to
 * the caller, while destination reads that state against the current lists on each call. A pick is
 * therefore checked twice: when it is made and again when it is used.
 */
#include "AppLogic/TaskList/TaskListComposerListLogic.h"

#include <algorithm>
#include <variant>

#include "AppLogic/ListManager/ListManagerLogic.h"

namespace quorla::app_logic::TaskListComposerListLogic {
namespace {

// Returns a copy of the first match, so the result does not depend on the vector staying alive.
std::optional<domain::List> listWithId(const std::vector<domain::List>& lists,
                                       const domain::ListId& id) {
    const auto found = std::ranges::find(lists, id, &domain::List::id);
    if (found == lists.end()) {
        return std::nullopt;
    }
    return *found;
}

std::optional<domain::List> firstInDisplayOrder(const std::vector<domain::List>& lists) {
    // Guards the front() below, which is undefined on an empty vector.
    if (lists.empty()) {
        return std::nullopt;
    }
    return ListManagerLogic::orderedLists(lists).front();
}

}  // namespace

TaskListComposerListState selectTab(const TaskListRoute::Selection& tab,
                                    const TaskListComposerListState& state) {
    if (tab == state.tab) {
        return state;
    }
    // A pick belongs to the tab it was made on, so going to another tab and back does not restore
    // it.
    return {.tab = tab, .selectedListID = std::nullopt};
}

TaskListComposerListState selectList(const domain::ListId& id,
                                     const TaskListComposerListState& state,
                                     const std::vector<domain::List>& availableLists) {
    if (!listWithId(availableLists, id)) {
        return state;
    }
    return {.tab = state.tab, .selectedListID = id};
}

std::optional<domain::ListId> rememberedTodayListID(const TaskListComposerListState& state) {
    if (!std::holds_alternative<TaskListRoute::Today>(state.tab)) {
        return std::nullopt;
    }
    return state.selectedListID;
}

std::optional<domain::List> destination(const TaskListComposerListState& state,
                                        const std::vector<domain::List>& lists,
                                        const std::vector<domain::List>& availableLists,
                                        const std::optional<domain::ListId>& rememberedListID) {
    // A pick that has left `availableLists` is passed over, not cleared: the tab decides for now,
    // and the pick counts again if the list returns.
    if (state.selectedListID) {
        if (auto picked = listWithId(availableLists, *state.selectedListID)) {
            return picked;
        }
    }
    if (const auto* list = std::get_if<TaskListRoute::List>(&state.tab)) {
        // Searches `lists`, not `availableLists`. An id that is not found gives none and does not
        // fall back to another list.
        return listWithId(lists, domain::ListId{list->listId});
    }
    if (std::holds_alternative<TaskListRoute::FirstList>(state.tab)) {
        return firstInDisplayOrder(lists);
    }
    return selectedList(availableLists, rememberedListID);
}

std::optional<domain::List> selectedList(const std::vector<domain::List>& lists,
                                         const std::optional<domain::ListId>& rememberedListId) {
    // A remembered id that no longer matches a list is treated as if nothing were remembered.
    if (rememberedListId) {
        if (auto remembered = listWithId(lists, *rememberedListId)) {
            return remembered;
        }
    }
    return firstInDisplayOrder(lists);
}

}  // namespace quorla::app_logic::TaskListComposerListLogic
