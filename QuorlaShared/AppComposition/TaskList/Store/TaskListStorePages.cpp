/*
 * Decides which lists have a live page and keeps subscriptions, page states and completed sections
 * in step with that choice. reconcileListPages is the centre: it settles the first list, works out
 * the wanted lists from the selection and the visible columns, drops the other pages and starts
 * the missing ones. Column changes lead back to it, and a change of workspace or user first clears
 * everything through stopListPages. The remaining methods answer what is selected, what a page
 * should show and which list a task belongs to.
 */
#include <algorithm>
#include <utility>

#include <QPointer>

#include "AppComposition/AccountData/AccountDataStore.h"
#include "AppComposition/TaskList/Store/TaskListStore.h"
#include "AppLogic/ListManager/ListManagerLogic.h"

namespace quorla::app_composition {
namespace {

bool listsHold(const std::vector<domain::List>& lists, const domain::ListId& listID) {
    return std::ranges::any_of(lists,
                               [&listID](const domain::List& list) { return list.id == listID; });
}

std::optional<domain::ListId> firstListInDisplayOrder(const std::vector<domain::List>& lists) {
    // Empty input gives no id, which callers treat as having no first list.
    const auto ordered = app_logic::ListManagerLogic::orderedLists(lists);
    return ordered.empty() ? std::nullopt : std::optional(ordered.front().id);
}

}  // namespace

const TaskListPageState& TaskListStore::shownPageState(const TaskListPageState& state) const {
    static const TaskListPageState arriving{TaskListPageState::Loading{}};
    const auto* ready = std::get_if<TaskListPageState::Ready>(&state.value);
    return tasksArriving_ && ready != nullptr && ready->tasks.empty() ? arriving : state;
}

const app_logic::AccountTaskQueryState& TaskListStore::shownPageState(
    const app_logic::AccountTaskQueryState& state) const {
    static const app_logic::AccountTaskQueryState arriving{
        app_logic::AccountTaskQueryState::Loading{}};
    const auto* ready = std::get_if<app_logic::AccountTaskQueryState::Ready>(&state.value);
    return tasksArriving_ && ready != nullptr && ready->tasks.empty() ? arriving : state;
}

std::optional<domain::ListId> TaskListStore::selectedListID() const {
    const auto* state = ready();
    return state == nullptr ? std::nullopt : selectedListID(*state);
}

// An explicitly selected list is returned without checking that it still exists, and Today has no
// list. Otherwise the first list is meant: the one already resolved for this workspace or, before
// that, the first in display order.
std::optional<domain::ListId> TaskListStore::selectedListID(
    const local_db::LocalReadyTaskListState& ready) const {
    if (const auto* list = std::get_if<app_logic::TaskListRoute::List>(&selection_)) {
        return domain::ListId{list->listId};
    }
    if (std::holds_alternative<app_logic::TaskListRoute::Today>(selection_)) {
        return std::nullopt;
    }
    if (resolvedFirstWorkspaceID_ == ready.workspace.id) {
        return resolvedFirstListID_;
    }
    return firstListInDisplayOrder(ready.lists);
}

void TaskListStore::reconcileListPages(const local_db::LocalReadyTaskListState& ready) {
    // The first list stays put while it exists: with A resolved, moving B ahead of A keeps A, and
    // only deleting A picks a new one. This has to be evaluated before the page user is updated
    // below, or a change of user would go unnoticed.
    const bool keepsFirstList =
        pageUserID_ == ready.user.id && resolvedFirstWorkspaceID_ == ready.workspace.id &&
        resolvedFirstListID_ && listsHold(ready.lists, *resolvedFirstListID_);
    if (!keepsFirstList) {
        write(resolvedFirstWorkspaceID_, ready.workspace.id,
              &TaskListStore::resolvedFirstListChanged);
        write(resolvedFirstListID_, firstListInDisplayOrder(ready.lists),
              &TaskListStore::resolvedFirstListChanged);
    }

    // The ids are set after the stop because stopListPages resets them.
    if (pageWorkspaceID_ != ready.workspace.id || pageUserID_ != ready.user.id) {
        stopListPages();
        pageWorkspaceID_ = ready.workspace.id;
        pageUserID_ = ready.user.id;
    }

    // Positions count in the order the ready state holds its lists, not in display order; with
    // no selected list among them (position 0) only the first list is wanted.
    std::vector<domain::ListId> wanted;
    const auto selected = selectedListID(ready);
    std::ptrdiff_t selectedPosition = 0;
    if (selected) {
        const auto found = std::ranges::find_if(
            ready.lists, [&selected](const domain::List& list) { return list.id == *selected; });
        if (found != ready.lists.end()) {
            selectedPosition = found - ready.lists.begin() + 1;
        }
    }
    for (std::ptrdiff_t position = 1; position <= std::ssize(ready.lists); ++position) {
        // Keeps the selected list and its direct neighbours: with A, B, C, D and C selected
        // (position 3), positions 2 to 4 give B, C and D.
        if (std::abs(position - selectedPosition) <= 1) {
            wanted.push_back(ready.lists[position - 1].id);
        }
    }
    if (columnsActive_) {
        for (const domain::List& list : ready.lists) {
            // A visible column may already be wanted as a neighbour; without the second test it
            // would be subscribed twice.
            if (visibleColumnListIDs_.contains(list.id) &&
                std::ranges::find(wanted, list.id) == wanted.end()) {
                wanted.push_back(list.id);
            }
        }
    }
    const std::unordered_set<domain::ListId> wantedSet(wanted.begin(), wanted.end());

    // The states change in place once the subscriptions are settled: a copy of the map would
    // copy every column's tasks.
    std::vector<domain::ListId> dropped;
    bool droppedSection = false;
    // The map being walked must not lose entries here, so the ids are collected and their states
    // erased after the loop.
    for (const auto& [listID, state] : listPageStates_) {
        if (wantedSet.contains(listID)) {
            continue;
        }
        if (const auto page = pageSubscriptions_.find(listID); page != pageSubscriptions_.end()) {
            page->second->cancel();
            pageSubscriptions_.erase(page);
        }
        dropped.push_back(listID);
        firstRowsPages_.erase(listID);
        if (const auto section = previousCompleted_.find(listID);
            section != previousCompleted_.end()) {
            section->second->stop();
            previousCompleted_.erase(section);
            droppedSection = true;
        }
    }

    // A new subscription's column shows as loading unless it holds rows already; one that could
    // not start shows the error.
    std::vector<domain::ListId> loading;
    std::vector<domain::ListId> failed;
    const bool hidesImmediately = visibility_ == domain::CompletedTaskVisibility::immediately;
    for (const domain::ListId& listID : wanted) {
        // A running subscription is left alone, which makes it cheap to call this method
        // repeatedly.
        if (pageSubscriptions_.contains(listID)) {
            continue;
        }
        auto query = observeListTasks_(listID, completedBoundary_, hidesImmediately);
        if (!query) {
            // A failed list gets no subscription, so the next reconciliation tries it again.
            failed.push_back(listID);
            continue;
        }
        loading.push_back(listID);
        // The callback carries the workspace and user it was started for, so that late changes can
        // be told apart from those of the current pages.
        pageSubscriptions_[listID] = startTaskListPageSubscription(
            std::move(*query),
            [store = QPointer(this), listID, workspaceID = ready.workspace.id,
             userID = ready.user.id](std::optional<local_db::VisibleListTaskChanges> changes) {
                if (store) {
                    store->receiveListPageChanges(std::move(changes), listID, workspaceID, userID);
                }
            },
            &clock_, listFirstRowsLead(listID, ready));
    }
    bool statesChanged = false;
    for (const domain::ListId& listID : dropped) {
        statesChanged |= listPageStates_.erase(listID) > 0;
    }
    for (const domain::ListId& listID : loading) {
        // try_emplace leaves an existing entry untouched, and only a new one counts as a change.
        statesChanged |=
            listPageStates_.try_emplace(listID, TaskListPageState{TaskListPageState::Loading{}})
                .second;
    }
    const TaskListPageState error{TaskListPageState::Error{}};
    for (const domain::ListId& listID : failed) {
        auto [entry, created] = listPageStates_.try_emplace(listID, error);
        // Unlike loading, an error replaces what the page held. A page that already shows this
        // error doesn't count as changed.
        if (!created && entry->second != error) {
            entry->second = error;
            created = true;
        }
        statesChanged |= created;
    }
    // One notification covers all the drops, additions and errors of this pass.
    if (statesChanged) {
        tellListPagesChanged();
    }
    if (droppedSection) {
        Q_EMIT previousCompletedChanged();
    }
    syncPreviousCompleted(wantedSet);
    updateVisibleTasks();
}

// Clears everything tied to the current workspace and user. Subscriptions are cancelled and
// sections stopped before their owners are cleared.
void TaskListStore::stopListPages() {
    write(firstVisibleTaskIDs_, std::unordered_map<Selection, domain::TaskId>{},
          &TaskListStore::firstVisibleTaskIDsChanged);
    write(addedTaskID_, std::nullopt, &TaskListStore::addedTaskIDChanged);
    for (const auto& [listID, page] : pageSubscriptions_) {
        page->cancel();
    }
    pageSubscriptions_.clear();
    firstRowsPages_.clear();
    write(listPageStates_, std::unordered_map<domain::ListId, TaskListPageState>{},
          &TaskListStore::tellListPagesChanged);
    for (const auto& [listID, section] : previousCompleted_) {
        section->stop();
    }
    previousCompleted_.clear();
    Q_EMIT previousCompletedChanged();
    replace(completingListTasks_, std::unordered_map<domain::TaskId, TaskListCompletingTodayTask>{},
            &TaskListStore::completingListTasksChanged);
    pendingCompletionChanges_.clear();
    write(reopeningListTaskIDs_, std::unordered_set<domain::TaskId>{},
          &TaskListStore::reopeningListTaskIDsChanged);
    reopeningAwaitingObservation_.clear();
    // With both ids empty, the next reconciliation sees a mismatch and sets the pages up afresh.
    pageWorkspaceID_.reset();
    pageUserID_.reset();
}

void TaskListStore::rememberFirstVisibleTask(const domain::TaskId& taskID,
                                             const Selection& selection,
                                             const domain::WorkspaceId& workspaceID) {
    const auto* state = ready();
    if (state == nullptr || state->workspace.id != workspaceID) {
        return;
    }
    Selection key = selection;
    // The first-list route is stored under the actual list's key, so the position is found again
    // whichever route leads to that list. receiveListFirstRows looks it up under the same key.
    if (std::holds_alternative<app_logic::TaskListRoute::FirstList>(selection)) {
        const auto listID = selectedListID(*state);
        if (!listID) {
            return;
        }
        key = app_logic::TaskListRoute::List{listID->value};
    }
    // A late report for a list that no longer exists is ignored.
    if (const auto* list = std::get_if<app_logic::TaskListRoute::List>(&key);
        list != nullptr && !listsHold(state->lists, domain::ListId{list->listId})) {
        return;
    }
    auto remembered = firstVisibleTaskIDs_;
    remembered.insert_or_assign(key, taskID);
    write(firstVisibleTaskIDs_, std::move(remembered), &TaskListStore::firstVisibleTaskIDsChanged);
}

void TaskListStore::setColumnLayoutActive(bool active) {
    if (active == columnsActive_) {
        return;
    }
    write(columnsActive_, active, &TaskListStore::columnsActiveChanged);
    // Forgetting the columns before reconciling drops their pages, apart from the selected list
    // and its neighbours.
    if (!active) {
        visibleColumnListIDs_.clear();
    }
    if (const auto* state = ready()) {
        reconcileListPages(*state);
    }
}

void TaskListStore::setListColumnVisible(const domain::ListId& listID, bool visible) {
    if (visible) {
        visibleColumnListIDs_.insert(listID);
    } else {
        visibleColumnListIDs_.erase(listID);
    }
    // The visibility is recorded in any case but affects the pages only while the column layout is
    // active and the store is ready.
    if (const auto* state = ready(); columnsActive_ && state != nullptr) {
        reconcileListPages(*state);
    }
}

std::optional<domain::ListId> TaskListStore::taskListID(const std::string& taskID) const {
    if (auto task = findTask(taskID)) {
        return task->listId;
    }
    // A task being completed may no longer be found among the current ones, so the held copies are
    // searched too.
    for (const auto* held : {&completingTodayTasks_, &completingListTasks_}) {
        if (const auto found = held->find(domain::TaskId{taskID}); found != held->end()) {
            return found->second.task.listId;
        }
    }
    return std::nullopt;
}

}  // namespace quorla::app_composition
