// What the screen shows: the workspace, a list, the first list or Today; routes and retries.
#include <algorithm>
#include <utility>

#include <QPointer>

#include "AppComposition/AccountData/AccountDataStore.h"
#include "AppComposition/TaskList/Store/TaskListStore.h"
#include "AppLogic/AccountData/AccountDataController.h"
#include "AppLogic/ListManager/ListManagerLogic.h"

namespace quorla::app_composition {
namespace {

bool readyListsHold(const local_db::LocalReadyTaskListState& ready, const std::string& listID) {
    return std::ranges::any_of(
        ready.lists, [&listID](const domain::List& list) { return list.id.value == listID; });
}

bool isMemberOf(const local_db::LocalReadyTaskListState& ready, const std::string& workspaceID) {
    return std::ranges::any_of(
        ready.user.workspaceIds,
        [&workspaceID](const domain::WorkspaceId& id) { return id.value == workspaceID; });
}

}  // namespace

// Applies the workspace part of a route first and the selection second. The order matters because
// selectWorkspace resets the selection to the first list: a route to Today in another workspace
// passes through FirstList and ends on Today.
QCoro::Task<void> TaskListStore::applyRoute(app_logic::TaskListRoute route,
                                            runtime::CancellationToken token) {
    const QPointer self(this);
    // The comparison is with the requested workspace, not the ready one, so a switch already under
    // way is not started again.
    if (route.workspaceId &&
        (!requestedWorkspaceID_ || requestedWorkspaceID_->value != *route.workspaceId)) {
        auto selecting = selectWorkspace(*route.workspaceId);
        co_await std::move(selecting);
    }
    // A route replaced meanwhile selects no list in the workspace it left.
    if (!self || token.isCancelled()) {
        co_return;
    }
    if (std::holds_alternative<app_logic::TaskListRoute::FirstList>(route.selection)) {
        auto selecting = selectFirstList();
        co_await std::move(selecting);
    } else if (const auto* list = std::get_if<app_logic::TaskListRoute::List>(&route.selection)) {
        auto selecting = selectList(list->listId);
        co_await std::move(selecting);
    } else {
        selectToday();
    }
}

// Shows the new workspace's first list at once, then asks the controller to switch, and finally
// syncs with the account state that results. Batch selection ends even when the call goes no
// further, as for a workspace the user does not belong to.
QCoro::Task<void> TaskListStore::selectWorkspace(std::string workspaceID) {
    endBatchSelection();
    const auto* state = ready();
    if (state == nullptr || !isMemberOf(*state, workspaceID) ||
        (requestedWorkspaceID_ && requestedWorkspaceID_->value == workspaceID)) {
        co_return;
    }
    cancelReopenAll();
    // This needs its own copy of the ID, since the string is moved into the controller call below.
    showFirstListOf(domain::WorkspaceId{workspaceID});
    const QPointer self(this);
    const auto controller = accountData_->controller();
    auto selecting = controller->selectWorkspace(domain::WorkspaceId{std::move(workspaceID)});
    co_await std::move(selecting);
    if (self) {
        syncAccountState();
    }
}

void TaskListStore::selectToday() {
    // While reopeningAll_ is set, a change of selection leaves the reopening running; otherwise,
    // moving to Today cancels it.
    if (!reopeningAll_) {
        cancelReopenAll();
    }
    // Selecting Today while it is already shown keeps the batch selection.
    if (!std::holds_alternative<app_logic::TaskListRoute::Today>(selection_)) {
        endBatchSelection();
    }
    write(addedTaskID_, std::nullopt, &TaskListStore::addedTaskIDChanged);
    collapsePreviousCompleted();
    write(selection_, Selection{app_logic::TaskListRoute::Today{}},
          &TaskListStore::selectionChanged);
    syncComposerTab();
    if (const auto* state = ready()) {
        reconcileListPages(*state);
    }
    refreshClock();
}

QCoro::Task<void> TaskListStore::selectList(std::string listID) {
    const auto shown = selectedListID();
    // Selecting the list already on screen keeps its batch selection, its open previous-completed
    // section and any reopening. The Today test is needed because a list ID alone does not prove
    // that the list is what is shown.
    const bool sameList = shown && shown->value == listID &&
                          !std::holds_alternative<app_logic::TaskListRoute::Today>(selection_);
    if (!reopeningAll_ && !sameList) {
        cancelReopenAll();
    }
    if (!sameList) {
        endBatchSelection();
    }
    write(addedTaskID_, std::nullopt, &TaskListStore::addedTaskIDChanged);
    if (!sameList) {
        collapsePreviousCompleted();
    }
    const auto* state = ready();
    // An unknown list leaves selection_ as it was, though the batch selection and the added-task
    // mark have already been dropped above.
    if (state == nullptr || !readyListsHold(*state, listID)) {
        co_return;
    }
    write(selection_, Selection{app_logic::TaskListRoute::List{listID}},
          &TaskListStore::selectionChanged);
    syncComposerTab();
    reconcileListPages(*state);
    const QPointer self(this);
    const auto controller = accountData_->controller();
    auto selecting = controller->selectList(domain::ListId{std::move(listID)});
    co_await std::move(selecting);
    if (self) {
        syncAccountState();
    }
}

// Resolves the first list by ListManagerLogic's order and records it with its workspace, while
// selection_ itself stays FirstList instead of naming a list. With no ready state or no lists, the
// earlier selection remains.
QCoro::Task<void> TaskListStore::selectFirstList() {
    if (!reopeningAll_) {
        cancelReopenAll();
    }
    endBatchSelection();
    write(addedTaskID_, std::nullopt, &TaskListStore::addedTaskIDChanged);
    collapsePreviousCompleted();
    const auto* state = ready();
    if (state == nullptr) {
        co_return;
    }
    const auto ordered = app_logic::ListManagerLogic::orderedLists(state->lists);
    if (ordered.empty()) {
        co_return;
    }
    const domain::ListId first = ordered.front().id;
    write(selection_, Selection{app_logic::TaskListRoute::FirstList{}},
          &TaskListStore::selectionChanged);
    write(resolvedFirstWorkspaceID_, std::optional(state->workspace.id),
          &TaskListStore::resolvedFirstListChanged);
    write(resolvedFirstListID_, std::optional(first), &TaskListStore::resolvedFirstListChanged);
    syncComposerTab();
    reconcileListPages(*state);
    const QPointer self(this);
    const auto controller = accountData_->controller();
    auto selecting = controller->selectList(first);
    co_await std::move(selecting);
    if (self) {
        syncAccountState();
    }
}

// Unlike selectWorkspace, this waits for the controller before changing anything on screen, so a
// failed or cancelled wait leaves the current view alone. True means that the ready state names
// the requested workspace after the sync, not merely that the controller accepted it.
QCoro::Task<bool> TaskListStore::selectWorkspaceAfterSharing(domain::WorkspaceId workspaceID,
                                                             runtime::CancellationToken token) {
    const QPointer self(this);
    const auto controller = accountData_->controller();
    auto waiting = controller->selectWorkspaceWhenReady(workspaceID, token);
    const bool selected = co_await std::move(waiting);
    if (!self || !selected || token.isCancelled()) {
        co_return false;
    }
    cancelReopenAll();
    showFirstListOf(workspaceID);
    syncAccountState();
    const auto* state = ready();
    co_return state != nullptr && state->workspace.id == workspaceID;
}

// Both resolved IDs are cleared because they belong to the workspace being left; selectFirstList
// fills them again. The old list pages are stopped for the same reason.
void TaskListStore::showFirstListOf(const domain::WorkspaceId& workspaceID) {
    write(requestedWorkspaceID_, std::optional(workspaceID),
          &TaskListStore::requestedWorkspaceIDChanged);
    write(selection_, Selection{app_logic::TaskListRoute::FirstList{}},
          &TaskListStore::selectionChanged);
    write(resolvedFirstListID_, std::nullopt, &TaskListStore::resolvedFirstListChanged);
    write(resolvedFirstWorkspaceID_, std::nullopt, &TaskListStore::resolvedFirstListChanged);
    stopListPages();
}

// Gives the route to use instead when the given one cannot be shown, or nullopt when it should
// stand or cannot be judged yet.
std::optional<app_logic::TaskListRoute> TaskListStore::replacingUnavailableDestination(
    const app_logic::TaskListRoute& route) const {
    const auto* state = ready();
    if (state == nullptr) {
        return std::nullopt;
    }
    const std::string& readyWorkspace = state->workspace.id.value;
    // A workspace the user is not a member of is replaced by the ready one. Today stays Today,
    // while a list becomes FirstList, since its ID belonged to the other workspace.
    if (route.workspaceId && !isMemberOf(*state, *route.workspaceId)) {
        Selection selection = app_logic::TaskListRoute::FirstList{};
        if (std::holds_alternative<app_logic::TaskListRoute::Today>(route.selection)) {
            selection = app_logic::TaskListRoute::Today{};
        }
        return app_logic::TaskListRoute{.selection = std::move(selection),
                                        .workspaceId = readyWorkspace};
    }
    // During a switch the ready lists are still those of the old workspace. With w2 requested and
    // w1 ready, a w2 list missing from them proves nothing, so the route is left alone.
    if (!requestedWorkspaceID_ || requestedWorkspaceID_->value != readyWorkspace) {
        return std::nullopt;
    }
    const auto* list = std::get_if<app_logic::TaskListRoute::List>(&route.selection);
    // A route without a workspace is taken to mean the ready one.
    if ((!route.workspaceId || *route.workspaceId == readyWorkspace) && list != nullptr &&
        !readyListsHold(*state, list->listId)) {
        return app_logic::TaskListRoute{.selection = app_logic::TaskListRoute::FirstList{},
                                        .workspaceId = readyWorkspace};
    }
    return std::nullopt;
}

QCoro::Task<void> TaskListStore::retry() {
    if (const auto listID = selectedListID()) {
        retryListColumn(*listID);
    }
    if (std::holds_alternative<app_logic::TaskListRoute::Today>(selection_)) {
        retryToday();
    }
    const auto controller = accountData_->controller();
    auto retrying = controller->retry();
    co_await std::move(retrying);
}

// Retries the given column whether or not it is the current selection. FirstList matches neither
// branch, so it gets only the controller's retry.
QCoro::Task<void> TaskListStore::retryColumn(Selection selection) {
    if (const auto* list = std::get_if<app_logic::TaskListRoute::List>(&selection)) {
        retryListColumn(domain::ListId{list->listId});
    } else if (std::holds_alternative<app_logic::TaskListRoute::Today>(selection)) {
        retryToday();
    }
    const auto controller = accountData_->controller();
    auto retrying = controller->retry();
    co_await std::move(retrying);
}

// A page that is absent or inactive is skipped, and the previous-completed section is retried
// independently of it.
void TaskListStore::retryListColumn(const domain::ListId& listID) {
    // The page reads again in a task of its own; its generation drops an older read.
    if (const auto page = pageSubscriptions_.find(listID);
        page != pageSubscriptions_.end() && page->second->active()) {
        page->second->reload();
    }
    if (auto* section = previousCompleted(listID)) {
        section->retry();
    }
}

void TaskListStore::retryToday() {
    if (todaySubscription_) {
        todaySubscription_->retry();
    }
}

void TaskListStore::clearNotice() {
    write(notice_, std::nullopt, &TaskListStore::noticeChanged);
}

void TaskListStore::raiseNotice(const char* translationKey) {
    write(notice_, std::optional(TaskListNotice(translationKey, {}, true)),
          &TaskListStore::noticeChanged);
}

}  // namespace quorla::app_composition
