// A drag of an open task to another place of its list column.
#include <algorithm>
#include <utility>

#include <QPointer>

#include "AppComposition/AccountData/AccountDataStore.h"
#include "AppComposition/TaskList/Store/TaskListNoticeKeys.h"
#include "AppComposition/TaskList/Store/TaskListStore.h"
#include "AppLogic/AccountData/AccountDataController.h"
#include "AppLogic/TaskList/TaskListCompletedLogic.h"
#include "AppLogic/TaskList/TaskListReorderLogic.h"

namespace quorla::app_composition {
namespace {

std::vector<domain::Task> openRowsInOrder(const std::vector<domain::Task>& rows) {
    std::vector<domain::Task> open;
    std::ranges::copy_if(rows, std::back_inserter(open), [](const domain::Task& task) {
        return task.status == domain::TaskStatus::open;
    });
    return app_logic::TaskListReorderLogic::ordered(std::move(open));
}

}  // namespace

QCoro::Task<bool> TaskListStore::reorder(std::vector<std::string> orderedTaskIDs,
                                         std::string movedTaskID) {
    if (batchSelection_.isSelecting || reordering_) {
        co_return false;
    }
    const auto listID = taskListID(movedTaskID);
    if (!listID || (selectedListID() != *listID &&
                    !(columnsActive_ && visibleColumnListIDs_.contains(*listID)))) {
        co_return false;
    }
    const auto page = listPageStates_.find(*listID);
    const auto* rows = page == listPageStates_.end()
                           ? nullptr
                           : std::get_if<TaskListPageState::Ready>(&page->second.value);
    if (rows == nullptr || firstRowsPages_.contains(*listID)) {
        co_return false;
    }
    // The column as shown, held rows in place.
    const auto previous = visibleListTasks(rows->tasks, *listID, std::nullopt);
    auto change = app_logic::TaskListReorderLogic::reorder(previous, orderedTaskIDs, movedTaskID);
    // A drop at the task's own place is a change for the rules, none for the column.
    if (!change || std::ranges::equal(change->orderedTasks, openRowsInOrder(previous),
                                      [](const domain::Task& moved, const domain::Task& shown) {
                                          return moved.id == shown.id;
                                      })) {
        co_return false;
    }
    const auto* state = ready();
    const std::optional<domain::WorkspaceId> workspaceID =
        state == nullptr ? std::nullopt : std::optional(state->workspace.id);

    reorderLatestTasks_.reset();
    reorderWorkspaceID_ = workspaceID;
    reorderListID_ = change->task.listId;
    write(reordering_, true, &TaskListStore::reorderingChanged);

    std::vector<domain::Task> completed;
    std::ranges::copy_if(previous, std::back_inserter(completed), [](const domain::Task& task) {
        return task.status == domain::TaskStatus::completed;
    });
    // The rows keep the completed tasks after the open ones; the page holds them first.
    if (selectedListID() == *listID) {
        auto rows = change->orderedTasks;
        rows.insert(rows.end(), completed.begin(), completed.end());
        writeTasks(rows);
    }
    auto optimistic = std::move(completed);
    optimistic.insert(optimistic.end(), change->orderedTasks.begin(), change->orderedTasks.end());
    writeListPage(*listID, std::move(optimistic));

    const QPointer self(this);
    const auto controller = accountData_->controller();
    TaskWriteBody move =
        [task = change->task,
         placement = app_logic::TaskMovePlacement{.listId = std::nullopt,
                                                  .nextTask = change->nextTask,
                                                  .previousTask = change->previousTask}](
            app_logic::TaskActions actions) { return actions.move(task, placement); };
    auto moving = controller->performTaskAction<domain::Task>(std::move(move));
    auto moved = co_await std::move(moving);
    if (!self) {
        co_return moved.has_value();
    }
    reportTaskOperation(app_logic::ProductTaskAction::updated, moved.has_value());

    write(reordering_, false, &TaskListStore::reorderingChanged);
    auto newest = std::move(reorderLatestTasks_);
    reorderLatestTasks_.reset();
    reorderWorkspaceID_.reset();
    reorderListID_.reset();

    // A late answer changes no column of another workspace.
    const auto* now = ready();
    const bool settles = now != nullptr ? workspaceID == now->workspace.id : !workspaceID;
    const bool hasPage = listPageStates_.contains(*listID);
    if (moved) {
        // The column shows what the database holds, never the moved task the action computed:
        // the newest result when one came meanwhile, else the dragged order stays until the read
        // the move's change notice started brings the stored rows.
        if (settles && hasPage && newest) {
            showListPage(*listID, app_logic::TaskListCompletedLogic::ordered(std::move(*newest)));
        }
        co_return true;
    }
    // The newest query result when one came meanwhile, else the order before the drag.
    auto settling = newest ? std::move(*newest) : previous;
    if (settles && hasPage) {
        showListPage(*listID, app_logic::TaskListCompletedLogic::ordered(settling));
    }
    raiseNotice(TaskListNoticeKeys::kReorderFailed);
    co_return false;
}

void TaskListStore::showListPage(const domain::ListId& listID, std::vector<domain::Task> tasks) {
    if (selectedListID() == listID) {
        writeTasks(tasks);
    }
    writeListPage(listID, std::move(tasks));
}

void TaskListStore::writeListPage(const domain::ListId& listID, std::vector<domain::Task> tasks) {
    writtenListPages_.insert(listID);
    TaskListPageState state = readyTaskListPage(std::move(tasks));
    auto [entry, created] = listPageStates_.try_emplace(listID, state);
    if (const auto* before = std::get_if<TaskListPageState::Ready>(&entry->second.value);
        !created && before != nullptr) {
        keepUnchangedRows(std::get<TaskListPageState::Ready>(state.value).tasks, before->tasks);
    }
    if (created || entry->second != state) {
        entry->second = std::move(state);
        tellListPagesChanged();
    }
}

}  // namespace quorla::app_composition
