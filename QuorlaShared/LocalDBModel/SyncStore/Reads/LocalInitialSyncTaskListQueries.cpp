// The task list's live reads: which state the stored rows are in and, when ready, what it shows.
#include <algorithm>
#include <utility>

#include "Domain/List/OrderKey.h"
#include "LocalDBModel/SyncStore/InvalidStoredData.h"
#include "LocalDBModel/SyncStore/LocalInitialSyncRepository.h"
#include "LocalDBModel/SyncStore/Reads/LocalDriverQueries.h"
#include "LocalDBModel/SyncStore/Reads/StoredProjectionReads.h"

namespace quorla::local_db {
namespace {

struct TaskListRequest {
    domain::UserId userId;
    std::optional<domain::ListId> listId;
    std::optional<domain::WorkspaceId> workspaceId;
    bool readsTasks = true;
};

domain::WorkspaceId chosenWorkspace(const domain::User& user,
                                    const std::optional<domain::WorkspaceId>& requested) {
    if (requested && std::ranges::find(user.workspaceIds, *requested) != user.workspaceIds.end()) {
        return *requested;
    }
    // The personal workspace is taken as stored, even when the access rows do not list it.
    return user.personalWorkspaceId.value_or(user.workspaceIds.front());
}

bool hasSynced(LocalInitialSyncDriver& driver, const domain::WorkspaceId& workspaceId,
               sync::SyncCollection collection) {
    return driver.readCollectionProgress(workspaceId, collection).initialSyncCompleted;
}

LocalInitialTaskListState readTaskListState(LocalInitialSyncDriver& driver,
                                            const TaskListRequest& request) {
    auto user = StoredProjectionReads::readUser(driver, request.userId);
    if (!user) {
        return LocalInitialTaskListState::noAccount();
    }
    if (user->workspaceIds.empty()) {
        return LocalInitialTaskListState::noWorkspaces(std::move(*user));
    }
    const domain::WorkspaceId workspaceId = chosenWorkspace(*user, request.workspaceId);
    auto workspace = StoredProjectionReads::readWorkspaceWithFigures(driver, workspaceId);
    if (!workspace) {
        return LocalInitialTaskListState::loading();
    }
    const auto listRows = driver.readLists(workspaceId);
    if (!hasSynced(driver, workspaceId, sync::SyncCollection::lists)) {
        return LocalInitialTaskListState::loading();
    }
    // The tasks show page by page as their first download lands.
    const bool tasksArriving = !hasSynced(driver, workspaceId, sync::SyncCollection::tasks);
    auto lists = StoredProjectionReads::listsFromRows(driver, listRows);
    std::ranges::stable_sort(lists, domain::precedesInSiblingOrder<domain::List>);
    if (lists.empty()) {
        if (tasksArriving) {
            return LocalInitialTaskListState::loading();
        }
        throw InitialSyncWrites::InvalidStoredData::invalid();
    }
    const auto requestedList = std::ranges::find_if(lists, [&](const domain::List& list) {
        return request.listId && list.id == *request.listId;
    });
    domain::List selectedList = requestedList == lists.end() ? lists.front() : *requestedList;
    LocalReadyTaskListState ready{.lists = std::move(lists),
                                  .selectedList = std::move(selectedList),
                                  .tasks = {},
                                  .taskComments = {},
                                  .user = std::move(*user),
                                  .workspace = std::move(workspace->workspace),
                                  .workspaceFigures = std::move(workspace->figures),
                                  .tasksArriving = tasksArriving};
    if (request.readsTasks) {
        ready.tasks = StoredProjectionReads::tasksFromRows(
            driver, driver.readTasks(workspaceId, ready.selectedList.id.value));
        ready.taskComments.reserve(ready.tasks.size());
        for (const domain::Task& task : ready.tasks) {
            ready.taskComments.push_back(
                StoredProjectionReads::taskComments(driver, workspaceId, task.id));
        }
    }
    return LocalInitialTaskListState::ready(std::move(ready));
}

LocalInitialSyncRepository::LocalQuery<LocalInitialTaskListState> taskListStateQuery(
    const LocalInitialSyncRepository& repository, TaskListRequest request) {
    return LocalDriverQueries::taskSideQuery(
        repository.driver, [repository, request = std::move(request)] {
            return readTaskListState(*repository.driver, request);
        });
}

}  // namespace

LocalInitialSyncRepository::LocalQuery<LocalInitialTaskListState>
LocalInitialSyncRepository::observeInitialTaskList(
    const domain::UserId& userId, const std::optional<domain::ListId>& listId,
    const std::optional<domain::WorkspaceId>& workspaceId) const {
    return taskListStateQuery(
        *this,
        TaskListRequest{
            .userId = userId, .listId = listId, .workspaceId = workspaceId, .readsTasks = true});
}

LocalInitialSyncRepository::LocalQuery<LocalInitialTaskListState>
LocalInitialSyncRepository::observeTaskListContext(
    const domain::UserId& userId, const std::optional<domain::ListId>& listId,
    const std::optional<domain::WorkspaceId>& workspaceId) const {
    return taskListStateQuery(
        *this,
        TaskListRequest{
            .userId = userId, .listId = listId, .workspaceId = workspaceId, .readsTasks = false});
}

}  // namespace quorla::local_db
