// A list page that shows no rows yet reads its first open tasks before the whole list: a long
// list then shows its first screen while the rest is read and converted.
#include <algorithm>
#include <utility>
#include <variant>

#include "AppComposition/TaskList/Store/TaskListStore.h"
#include "AppLogic/LocalRepository/ReactiveQueryRead.h"

namespace quorla::app_composition {

TaskListPageSubscription::Lead TaskListStore::listFirstRowsLead(
    const domain::ListId& listID, const local_db::LocalReadyTaskListState& ready) {
    if (!observeListFirstRows_) {
        return {};
    }
    // Shown rows stay until the page's own read replaces them.
    if (const auto page = listPageStates_.find(listID);
        page != listPageStates_.end() &&
        std::holds_alternative<TaskListPageState::Ready>(page->second.value)) {
        return {};
    }
    auto query = observeListFirstRows_(listID);
    if (!query) {
        return {};
    }
    return [store = QPointer(this), query = std::move(*query), listID,
            workspaceID = ready.workspace.id,
            userID = ready.user.id](std::weak_ptr<const TaskListPageSubscription> page) {
        return readListFirstRows(store, query, listID, workspaceID, userID, std::move(page));
    };
}

QCoro::Task<void> TaskListStore::readListFirstRows(
    QPointer<TaskListStore> store, ListFirstRowsQuery query, domain::ListId listID,
    domain::WorkspaceId workspaceID, domain::UserId userID,
    std::weak_ptr<const TaskListPageSubscription> page) {
    auto reading = app_logic::read(std::move(query));
    auto read = co_await std::move(reading);
    const auto live = page.lock();
    // A failed read leaves the page to its full read.
    if (!store || !live || !live->active() || !read) {
        co_return;
    }
    store->receiveListFirstRows(std::move(*read), listID, workspaceID, userID);
}

void TaskListStore::receiveListFirstRows(local_db::ListTaskRun rows, const domain::ListId& listID,
                                         const domain::WorkspaceId& workspaceID,
                                         const domain::UserId& userID) {
    if (pageWorkspaceID_ != workspaceID || pageUserID_ != userID || rows.ended ||
        rows.tasks.empty()) {
        return;
    }
    const auto page = listPageStates_.find(listID);
    if (page == listPageStates_.end() ||
        !std::holds_alternative<TaskListPageState::Loading>(page->second.value)) {
        return;
    }
    // Shown without it, the view would report their first row as the one to come back to.
    if (const auto remembered =
            firstVisibleTaskIDs_.find(Selection{app_logic::TaskListRoute::List{listID.value}});
        remembered != firstVisibleTaskIDs_.end() &&
        std::ranges::none_of(
            rows.tasks, [&](const domain::Task& task) { return task.id == remembered->second; })) {
        return;
    }
    firstRowsPages_.insert(listID);
    receiveListPageState(readyTaskListPage(std::move(rows.tasks)), listID);
}

}  // namespace quorla::app_composition
