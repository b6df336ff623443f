// The task list's live reads: which state the stored rows are in and, when ready, what it shows.
#include <algorithm>
#include <expected>
#include <string>
#include <utility>
#include <vector>

#include "Domain/List/OrderKey.h"
#include "LocalDBModel/Queries/LocalMemberWorkspaceContext.h"
#include "LocalDBModel/SyncStore/InvalidStoredData.h"
#include "LocalDBModel/SyncStore/LocalInitialSyncRepository.h"
#include "LocalDBModel/SyncStore/Reads/LocalDriverQueries.h"
#include "LocalDBModel/SyncStore/Reads/StoredProjectionReads.h"
#include "LocalDBModel/SyncStore/SyncStoreAnswers.h"

namespace quorla::local_db {
namespace {

// One read's parameters, kept unchanged in the query's closure so that each rerun asks for the
// same thing. Both optional ids are wishes, not demands: an id that is not found falls back to
// another choice instead of failing the read.
struct TaskListRequest {
    domain::UserId userId;
    std::optional<domain::ListId> listId;
    std::optional<domain::WorkspaceId> workspaceId;
    // When false, a ready state has empty `tasks` and `taskComments` whatever is stored. The list
    // choice, the loading checks and `tasksArriving` are worked out as usual.
    bool readsTasks = true;
};

// Needs a non-empty `workspaceIds`: `value_or` evaluates its argument first, so `front()` runs
// even when a personal workspace is set. With ids a and b and personal b, a request for a gives a,
// while a request for c gives b. Without a personal workspace, the request for c gives a.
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

// The rest of `readTaskListState` once the user and the chosen workspace have read.
LocalInitialTaskListState workspaceTaskListState(LocalInitialSyncDriver& driver,
                                                 const TaskListRequest& request, domain::User user,
                                                 const domain::WorkspaceId& workspaceId,
                                                 StoredProjectionReads::StoredWorkspace workspace) {
    // Read ahead of the progress check, so a failing list read throws even while the answer would
    // have been loading.
    const auto listRows = driver.readLists(workspaceId);
    // Lists are not shown part by part: until their first download has completed, rows already
    // stored still give loading.
    if (!hasSynced(driver, workspaceId, sync::SyncCollection::lists)) {
        return LocalInitialTaskListState::loading();
    }
    // The tasks show page by page as their first download lands.
    const bool tasksArriving = !hasSynced(driver, workspaceId, sync::SyncCollection::tasks);
    auto lists = StoredProjectionReads::listsFromRows(driver, listRows);
    // Stable, so lists that the sibling order treats as equal keep the order of their rows.
    std::ranges::stable_sort(lists, domain::precedesInSiblingOrder<domain::List>);
    // Refused rows are already left out, so this can be empty although list rows exist. While
    // tasks are still arriving that counts as loading; once both downloads have completed, a
    // workspace without a readable list is treated as invalid stored data.
    if (lists.empty()) {
        if (tasksArriving) {
            return LocalInitialTaskListState::loading();
        }
        throw InitialSyncWrites::InvalidStoredData::invalid();
    }
    // Without a requested id the predicate is false for every list, so the search ends at `end()`
    // just as it does for an unknown id.
    const auto requestedList = std::ranges::find_if(lists, [&](const domain::List& list) {
        return request.listId && list.id == *request.listId;
    });
    // Falls back to the first list in sibling order: with A, B, C, a request for B selects B and a
    // request for D selects A. This must be a copy made before `lists` is moved below, because the
    // iterator points into that vector.
    domain::List selectedList = requestedList == lists.end() ? lists.front() : *requestedList;
    LocalReadyTaskListState ready{.lists = std::move(lists),
                                  .selectedList = std::move(selectedList),
                                  .tasks = {},
                                  .taskComments = {},
                                  .user = std::move(user),
                                  .workspace = std::move(workspace.workspace),
                                  .workspaceFigures = std::move(workspace.figures),
                                  .tasksArriving = tasksArriving};
    if (request.readsTasks) {
        // Reads by the selected list, not the requested one, so after a fallback the tasks still
        // match the list shown.
        ready.tasks = StoredProjectionReads::tasksFromRows(
            driver, driver.readTasks(workspaceId, ready.selectedList.id.value));
        // Runs parallel to `tasks`: the entry at index i holds the comments of the task at index
        // i. `taskComments` gives a value even when it has nothing readable, which keeps the
        // positions aligned.
        ready.taskComments.reserve(ready.tasks.size());
        for (const domain::Task& task : ready.tasks) {
            ready.taskComments.push_back(
                StoredProjectionReads::taskComments(driver, workspaceId, task.id));
        }
    }
    return LocalInitialTaskListState::ready(std::move(ready));
}

// Decides in a fixed order: user, then the user's workspaces, then the chosen workspace's row,
// then lists and tasks. A user row that the converter refuses ends as no account, just like a
// missing one.
LocalInitialTaskListState readTaskListState(LocalInitialSyncDriver& driver,
                                            const TaskListRequest& request) {
    auto user = StoredProjectionReads::readUser(driver, request.userId);
    if (!user) {
        return LocalInitialTaskListState::noAccount();
    }
    // Must come before `chosenWorkspace`, which takes the front of this vector.
    if (user->workspaceIds.empty()) {
        return LocalInitialTaskListState::noWorkspaces(std::move(*user));
    }
    // Held by value, so it stays valid when `*user` is moved into the call below.
    const domain::WorkspaceId workspaceId = chosenWorkspace(*user, request.workspaceId);
    auto workspace = StoredProjectionReads::readWorkspaceWithFigures(driver, workspaceId);
    // A missing row and a refused one both arrive here as none, and both show as loading.
    if (!workspace) {
        return LocalInitialTaskListState::loading();
    }
    return workspaceTaskListState(driver, request, std::move(*user), workspaceId,
                                  std::move(*workspace));
}

// The context of a workspace of the user's whose rows have read, as `readTaskListState` reads it
// for that workspace and no list, with what it throws as the query's failure.
std::expected<LocalInitialTaskListState, LocalRepositoryReadError> memberWorkspaceContext(
    LocalInitialSyncDriver& driver, const domain::User& user,
    const StoredProjectionReads::StoredUserWorkspace& stored) {
    const TaskListRequest request{.userId = user.id,
                                  .listId = std::nullopt,
                                  .workspaceId = stored.workspace.id,
                                  .readsTasks = false};
    // The figures are read inside the block too, so a throw from either step becomes this
    // workspace's own failure and the caller can go on with the next one.
    try {
        // Copied from `stored`, because the caller still moves that workspace into its answer
        // afterwards.
        StoredProjectionReads::StoredWorkspace workspace{
            .workspace = stored.workspace,
            .figures =
                StoredProjectionReads::workspaceFigures(driver, stored.workspace.id, stored.row)};
        return workspaceTaskListState(driver, request, user, stored.workspace.id,
                                      std::move(workspace));
    } catch (...) {
        return std::unexpected(LocalRepositoryReadError::queryFailed);
    }
}

LocalInitialSyncRepository::LocalQuery<LocalInitialTaskListState> taskListStateQuery(
    const LocalInitialSyncRepository& repository, TaskListRequest request) {
    // The closure owns copies of the repository and the request, so it can run after the caller's
    // arguments are gone.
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

// Makes the same choices as `observeInitialTaskList` but reads no tasks, so an empty `tasks` here
// does not mean that the list is empty.
LocalInitialSyncRepository::LocalQuery<LocalInitialTaskListState>
LocalInitialSyncRepository::observeTaskListContext(
    const domain::UserId& userId, const std::optional<domain::ListId>& listId,
    const std::optional<domain::WorkspaceId>& workspaceId) const {
    return taskListStateQuery(
        *this,
        TaskListRequest{
            .userId = userId, .listId = listId, .workspaceId = workspaceId, .readsTasks = false});
}

LocalSyncReadResult<std::vector<LocalMemberWorkspaceContext>>
LocalInitialSyncRepository::readMemberWorkspaceContexts(const domain::UserId& userId) const {
    return answerOrFail<LocalSyncReadError>([&] {
        auto stored = StoredProjectionReads::readUserWorkspaces(*driver, userId);
        // None stands for a missing or refused user, or for one workspace without a row. Any of
        // these fails the whole read, whereas a refused workspace has merely been left out by now.
        if (!stored) {
            throw InitialSyncWrites::InvalidStoredData::invalid();
        }
        // The ids come from the user's access rows, the members from the workspace itself. A
        // workspace that the access rows list but that does not have the user as a member is
        // dropped.
        std::erase_if(stored->workspaces,
                      [&](const StoredProjectionReads::StoredUserWorkspace& each) {
                          return domain::findMembership(each.workspace, userId) == nullptr;
                      });
        // UTF-8 byte order is the order of Unicode scalars.
        std::ranges::sort(
            stored->workspaces, {},
            [](const StoredProjectionReads::StoredUserWorkspace& each) -> const std::string& {
                return each.workspace.id.value;
            });
        std::vector<LocalMemberWorkspaceContext> contexts;
        contexts.reserve(stored->workspaces.size());
        for (StoredProjectionReads::StoredUserWorkspace& each : stored->workspaces) {
            // Must be finished before the next statement moves `each.workspace` away. A failed
            // context is stored beside its workspace, so the entry appears either way.
            auto context = memberWorkspaceContext(*driver, stored->user, each);
            contexts.push_back(
                {.workspace = std::move(each.workspace), .context = std::move(context)});
        }
        return contexts;
    });
}

}  // namespace quorla::local_db
