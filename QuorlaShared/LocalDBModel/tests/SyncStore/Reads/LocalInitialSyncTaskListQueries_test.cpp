#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "LocalDBModel/SyncStore/LocalInitialSyncRepository.h"
#include "LocalDBModel/testing/SyncStore/StoredAccountFixture.h"

namespace quorla::local_db {
namespace {

using testing::InMemoryLocalInitialSyncDriver;
using testing::InMemorySyncStoreState;
using testing::kOwner;
using testing::listOf;
using testing::taskOf;
using TaskListState = LocalInitialTaskListState;
using StateResult = LocalInitialSyncRepository::LocalQuery<TaskListState>::Result;

const std::unexpected<LocalRepositoryReadError> kQueryFailed{LocalRepositoryReadError::queryFailed};

class TaskListStateTest : public ::testing::Test {
protected:
    StateResult initialTaskList(std::optional<const char*> listId = std::nullopt,
                                std::optional<const char*> workspaceId = std::nullopt) const {
        return read(&LocalInitialSyncRepository::observeInitialTaskList, listId, workspaceId);
    }

    StateResult taskListContext(std::optional<const char*> listId = std::nullopt,
                                std::optional<const char*> workspaceId = std::nullopt) const {
        return read(&LocalInitialSyncRepository::observeTaskListContext, listId, workspaceId);
    }

    template <class Observe>
    StateResult read(Observe observe, std::optional<const char*> listId,
                     std::optional<const char*> workspaceId) const {
        return (repository_.*observe)(kOwner.id, optionalId<domain::ListId>(listId),
                                      optionalId<domain::WorkspaceId>(workspaceId))
            .reader();
    }

    template <class Id>
    static std::optional<Id> optionalId(std::optional<const char*> text) {
        return text ? std::optional(Id{*text}) : std::nullopt;
    }

    std::shared_ptr<InMemoryLocalInitialSyncDriver> driver_ =
        std::make_shared<InMemoryLocalInitialSyncDriver>();
    LocalInitialSyncRepository repository_{driver_};
};

TEST_F(TaskListStateTest, ReportsTheStateTheStoredRowsAreIn) {
    InMemorySyncStoreState withoutUser = testing::storedAccount();
    withoutUser.users.clear();
    InMemorySyncStoreState withoutAccess = testing::storedAccount();
    withoutAccess.userWorkspaceAccess.clear();
    withoutAccess.users.front().personalWorkspaceId.reset();
    InMemorySyncStoreState withoutWorkspaceRow = testing::storedAccount();
    std::erase_if(withoutWorkspaceRow.workspaces,
                  [](const auto& row) { return row.id.value == "p"; });
    InMemorySyncStoreState tasksNotSynced = testing::storedAccount();
    tasksNotSynced.syncCursors.erase({"p", sync::SyncCollection::tasks});
    InMemorySyncStoreState listsNotSynced = testing::storedAccount();
    listsNotSynced.syncCursors.at({"p", sync::SyncCollection::lists})
        .position.initialSyncCompleted = false;
    InMemorySyncStoreState withoutLists = testing::storedAccount();
    std::erase_if(withoutLists.lists, [](const auto& row) { return row.workspaceId.value == "p"; });
    InMemorySyncStoreState withBadList = testing::storedAccount();
    withBadList.lists.push_back(ListProjectionRecord{.id = domain::CanonicalText{""},
                                                     .name = domain::CanonicalText{"x"},
                                                     .orderKey = domain::CanonicalText{"Z"},
                                                     .projectionVersion = 1,
                                                     .workspaceId = domain::CanonicalText{"p"}});
    domain::User withoutWorkspaces = kOwner;
    withoutWorkspaces.workspaceIds.clear();
    withoutWorkspaces.personalWorkspaceId.reset();
    struct Case {
        const char* name;
        InMemorySyncStoreState state;
        StateResult expected;
    };
    const std::vector<Case> cases{
        {"no users row", withoutUser, TaskListState::noAccount()},
        {"no access rows", withoutAccess, TaskListState::noWorkspaces(withoutWorkspaces)},
        {"no row of the chosen workspace", withoutWorkspaceRow, TaskListState::loading()},
        {"tasks not downloaded yet", tasksNotSynced, TaskListState::loading()},
        {"lists not downloaded yet", listsNotSynced, TaskListState::loading()},
        {"synced workspace without lists", withoutLists, kQueryFailed},
        {"a list row the converter refuses", withBadList, kQueryFailed},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.name);
        driver_->setState(each.state);

        EXPECT_EQ(initialTaskList(), each.expected);
        EXPECT_EQ(taskListContext(), each.expected);
    }
}

TEST_F(TaskListStateTest, ChoosesTheRequestedWorkspaceOnlyWhenItIsTheUsers) {
    InMemorySyncStoreState personalIsW = testing::storedAccount();
    personalIsW.users.front().personalWorkspaceId = domain::CanonicalText{"w"};
    InMemorySyncStoreState withoutPersonal = testing::storedAccount();
    withoutPersonal.users.front().personalWorkspaceId.reset();
    struct Case {
        const char* name;
        InMemorySyncStoreState state;
        std::optional<const char*> requested;
        const char* chosen;
    };
    const std::vector<Case> cases{
        {"requested one of the user's wins over the personal one", personalIsW, "p", "p"},
        {"requested elsewhere gives the personal one", personalIsW, "x", "w"},
        {"none requested gives the personal one", personalIsW, std::nullopt, "w"},
        {"without personal the user's first", withoutPersonal, "x", "p"},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.name);
        driver_->setState(each.state);

        const StateResult result = taskListContext(std::nullopt, each.requested);

        ASSERT_TRUE(result.has_value());
        const auto& ready = std::get<LocalReadyTaskListState>(result->value);
        EXPECT_EQ(ready.workspace.id, domain::WorkspaceId{each.chosen});
    }
}

TEST_F(TaskListStateTest, SortsListsByUtf16OrderKeyThenIdAndSelectsTheRequestedList) {
    InMemorySyncStoreState state = testing::storedAccount();
    // The driver gives them by bytes: P1 ("M"), then L0 and L1 (U+FF61) before L2 (U+10000).
    testing::storeList(state, listOf("L1", "\uFF61", "p"));
    testing::storeList(state, listOf("L0", "\uFF61", "p"));
    testing::storeList(state, listOf("L2", "\U00010000", "p"));
    testing::storeList(state, listOf("L3", "0"));
    driver_->setState(state);
    struct Case {
        const char* name;
        std::optional<const char*> requested;
        const char* selected;
    };
    const std::vector<Case> cases{
        {"none requested", std::nullopt, "P1"},
        {"requested list of the workspace", "L2", "L2"},
        {"requested list that does not exist", "L1x", "P1"},
        {"requested list of another workspace", "L3", "P1"},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.name);
        const StateResult result = taskListContext(each.requested);

        ASSERT_TRUE(result.has_value());
        const auto& ready = std::get<LocalReadyTaskListState>(result->value);
        std::vector<std::string> ids;
        for (const domain::List& list : ready.lists) {
            ids.push_back(list.id.value);
        }
        EXPECT_EQ(ids, (std::vector<std::string>{"P1", "L2", "L0", "L1"}));
        EXPECT_EQ(ready.selectedList.id, domain::ListId{each.selected});
    }
}

TEST_F(TaskListStateTest, ReadyStateHoldsTheListsTasksWithCommentsAndTheContextNone) {
    InMemorySyncStoreState state = testing::storedAccount();
    const domain::Task second = taskOf("t2", "b");
    const domain::Task first = taskOf("t1", "a");
    const domain::TaskComments secondComments = testing::commentsOn(second, {"c2", "c1"});
    testing::storeTask(state, second);
    testing::storeTask(state, first);
    testing::storeTask(state, taskOf("t3", "a", "L1"));
    testing::storeComments(state, secondComments);
    driver_->setState(state);
    const LocalReadyTaskListState expected{
        .lists = {listOf("L2", "A"), listOf("L1", "M")},
        .selectedList = listOf("L2", "A"),
        .tasks = {first, second},
        .taskComments = {testing::commentsOn(first, {}), secondComments},
        .user = kOwner,
        .workspace = testing::sharedWorkspace()};
    LocalReadyTaskListState context = expected;
    context.tasks.clear();
    context.taskComments.clear();

    EXPECT_EQ(initialTaskList(std::nullopt, "w"), TaskListState::ready(expected));
    EXPECT_EQ(taskListContext(std::nullopt, "w"), TaskListState::ready(context));
}

TEST_F(TaskListStateTest, OneRefusedTaskOrCommentFailsTheWholeState) {
    InMemorySyncStoreState badTask = testing::storedAccount();
    testing::storeTask(badTask, taskOf("t1", "a"));
    testing::storeTask(badTask, taskOf("t2", "b"));
    badTask.tasks.back().status = domain::CanonicalText{"DONE"};
    InMemorySyncStoreState repeatedComment = testing::storedAccount();
    const domain::Task task = taskOf("t1", "a");
    testing::storeTask(repeatedComment, task);
    testing::storeComments(repeatedComment, testing::commentsOn(task, {"c1", "c1"}));

    for (const auto& state : {badTask, repeatedComment}) {
        driver_->setState(state);

        EXPECT_EQ(initialTaskList(std::nullopt, "w"), kQueryFailed);
        EXPECT_TRUE(taskListContext(std::nullopt, "w").has_value());
    }
}

}  // namespace
}  // namespace quorla::local_db
