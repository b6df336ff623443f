// How a sync store serves the task list state, as a suite over a store factory: a test file
// includes it once and instantiates it with its store.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "LocalDBModel/Queries/LocalMemberWorkspaceContext.h"
#include "LocalDBModel/SyncStore/LocalInitialSyncRepository.h"
#include "LocalDBModel/testing/SyncStore/StoredAccountFixture.h"
#include "LocalDBModel/testing/SyncStore/SyncStoreSuite.h"

namespace quorla::local_db::testing::task_list_state {

using TaskListState = LocalInitialTaskListState;
using StateResult = LocalInitialSyncRepository::LocalQuery<TaskListState>::Result;

// Typed as std::unexpected, so it converts to a StateResult where a case table needs one. A failed
// read can then sit in the same column as the states.
inline const std::unexpected<LocalRepositoryReadError> kQueryFailed{
    LocalRepositoryReadError::queryFailed};

// Each test fills store_ through setState and then reads through repository_, which works on that
// store's driver. GetParam() is the store factory, so a test that wants an empty store calls it
// and must then rebuild repository_ from the new driver, or it would go on reading through the old
// one.
class TaskListStateSuite : public SyncStoreSuite {
protected:
    // Reads the selected list's tasks and comments along with the workspace and lists. Both ids
    // are optional: without a workspace id the choice falls to the user's personal workspace, and
    // without a list id to the first list in order.
    StateResult initialTaskList(std::optional<const char*> listId = std::nullopt,
                                std::optional<const char*> workspaceId = std::nullopt) const {
        return read(&LocalInitialSyncRepository::observeInitialTaskList, listId, workspaceId);
    }

    // Takes the same arguments and makes the same choice of workspace and list as initialTaskList,
    // but its ready state carries neither tasks nor comments. The tests compare the two on that
    // basis.
    StateResult taskListContext(std::optional<const char*> listId = std::nullopt,
                                std::optional<const char*> workspaceId = std::nullopt) const {
        return read(&LocalInitialSyncRepository::observeTaskListContext, listId, workspaceId);
    }

    // Observe is a pointer to a repository member function, which lets both observe queries share
    // one call. The query's reader() is run once here, so a test gets the current result directly
    // and needs no observation. The user is kOwner in every call.
    template <class Observe>
    StateResult read(Observe observe, std::optional<const char*> listId,
                     std::optional<const char*> workspaceId) const {
        return (repository_.*observe)(kOwner.id, optionalId<domain::ListId>(listId),
                                      optionalId<domain::WorkspaceId>(workspaceId))
            .reader();
    }

    // The member workspaces as the user's workspaces and then each one's context read them.
    LocalSyncReadResult<std::vector<LocalMemberWorkspaceContext>> memberContextsOneByOne() const {
        // A failure here fails the whole result, while a failure of a single context further down
        // is stored in that workspace's entry and leaves the others intact.
        auto workspaces = repository_.readWorkspaces(kOwner.id);
        if (!workspaces) {
            return std::unexpected(workspaces.error());
        }
        std::vector<LocalMemberWorkspaceContext> contexts;
        for (const domain::Workspace& workspace : *workspaces) {
            // The user's workspace ids alone don't make a member: "x" in the last test is listed
            // for the user, but its only membership is that of "m0", so it is skipped.
            if (domain::findMembership(workspace, kOwner.id) != nullptr) {
                contexts.push_back(
                    {.workspace = workspace,
                     .context = taskListContext(std::nullopt, workspace.id.value.c_str())});
            }
        }
        // The combined read gives its entries in id order, and the comparison in the last test is
        // by position, so this list has to be brought into the same order.
        std::ranges::sort(contexts, {}, [](const LocalMemberWorkspaceContext& each) {
            return each.workspace.id.value;
        });
        return contexts;
    }

    // None stays none, and any given text becomes an id, the empty text included. That keeps
    // "nothing requested" apart from "requested something that does not exist", which the tests
    // treat as separate cases.
    template <class Id>
    static std::optional<Id> optionalId(std::optional<const char*> text) {
        return text ? std::optional(Id{*text}) : std::nullopt;
    }
};

TEST_P(TaskListStateSuite, ReportsTheStateTheStoredRowsAreIn) {
    SyncStoreState withoutUser = testing::storedAccount();
    withoutUser.users.clear();
    SyncStoreState withoutAccess = testing::storedAccount();
    // The access rows and the personal id go together, because the expected state holds a user
    // with neither. Leaving the personal id in the row would make the user read back differ from
    // withoutWorkspaces.
    withoutAccess.userWorkspaceAccess.clear();
    withoutAccess.users.front().personalWorkspaceId.reset();
    SyncStoreState withoutWorkspaceRow = testing::storedAccount();
    // Only the workspace row goes; the user's access row still names "p". A workspace that is
    // known but has not arrived counts as loading, not as an error.
    std::erase_if(withoutWorkspaceRow.workspaces,
                  [](const auto& row) { return row.id.value == "p"; });
    SyncStoreState tasksNotSynced = testing::storedAccount();
    // A download can be unfinished in two ways, and both are covered: here the cursor is missing
    // altogether, while for the lists below it exists with initialSyncCompleted false.
    tasksNotSynced.syncCursors.erase({"p", sync::SyncCollection::tasks});
    SyncStoreState listsNotSynced = testing::storedAccount();
    listsNotSynced.syncCursors.at({"p", sync::SyncCollection::lists})
        .position.initialSyncCompleted = false;
    SyncStoreState withoutLists = testing::storedAccount();
    std::erase_if(withoutLists.lists, [](const auto& row) { return row.workspaceId.value == "p"; });
    // Copied from withoutLists, so the two states differ only in the tasks cursor. That one
    // difference turns the expected result from a failed query into loading: an absence of lists
    // is an error only once the workspace has finished syncing.
    SyncStoreState tasksNotSyncedWithoutLists = withoutLists;
    tasksNotSyncedWithoutLists.syncCursors.erase({"p", sync::SyncCollection::tasks});
    domain::User withoutWorkspaces = kOwner;
    withoutWorkspaces.workspaceIds.clear();
    withoutWorkspaces.personalWorkspaceId.reset();
    struct Case {
        const char* name;
        SyncStoreState state;
        StateResult expected;
    };
    const std::vector<Case> cases{
        {"no users row", withoutUser, TaskListState::noAccount()},
        {"no access rows", withoutAccess, TaskListState::noWorkspaces(withoutWorkspaces)},
        {"no row of the chosen workspace", withoutWorkspaceRow, TaskListState::loading()},
        {"tasks not downloaded yet, nor any list", tasksNotSyncedWithoutLists,
         TaskListState::loading()},
        {"lists not downloaded yet", listsNotSynced, TaskListState::loading()},
        {"synced workspace without lists", withoutLists, kQueryFailed},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.name);
        store_->setState(each.state);

        // Neither a state other than ready nor a failure carries tasks, so both reads must give
        // exactly the same result for these cases.
        EXPECT_EQ(initialTaskList(), each.expected);
        EXPECT_EQ(taskListContext(), each.expected);
    }

    // While its tasks are still on their first download, the workspace is ready with those that
    // have arrived, and says they are still arriving.
    domain::Task personal = taskOf("t1", "a", "P1");
    // taskOf puts its tasks in "w", but this one belongs to list "P1" of "p", the workspace chosen
    // when none is requested.
    personal.workspaceId = domain::WorkspaceId{"p"};
    SyncStoreState synced = testing::storedAccount();
    // The same task goes into both states, which leaves the missing tasks cursor as their only
    // difference.
    testing::storeTask(synced, personal);
    testing::storeTask(tasksNotSynced, personal);
    store_->setState(synced);
    // Derives the expected result from a fully synced read by setting one flag on a copy. Equality
    // below therefore shows that nothing but tasksArriving changes. std::get throws if the state
    // is not the ready one.
    const auto arriving = [](StateResult synced) {
        std::get<LocalReadyTaskListState>(synced->value).tasksArriving = true;
        return synced;
    };
    // Both reads must happen before setState replaces the synced rows, since they supply the
    // expected values for the unsynced store.
    const StateResult initial = arriving(initialTaskList());
    const StateResult context = arriving(taskListContext());
    // Without this check, two empty task lists would compare equal and the test would say nothing
    // about tasks that have already arrived.
    ASSERT_FALSE(std::get<LocalReadyTaskListState>(initial->value).tasks.empty());
    store_->setState(tasksNotSynced);

    EXPECT_EQ(initialTaskList(), initial);
    EXPECT_EQ(taskListContext(), context);
}

TEST_P(TaskListStateSuite, ChoosesTheRequestedWorkspaceOnlyWhenItIsTheUsers) {
    SyncStoreState personalIsW = testing::storedAccount();
    // With "w" as the personal workspace, a request for "p" has a different answer from the
    // fallback, so the first case can tell them apart.
    personalIsW.users.front().personalWorkspaceId = domain::CanonicalText{"w"};
    SyncStoreState withoutPersonal = testing::storedAccount();
    withoutPersonal.users.front().personalWorkspaceId.reset();
    struct Case {
        const char* name;
        SyncStoreState state;
        std::optional<const char*> requested;
        const char* chosen;
    };
    // The account has no workspace "x", so requesting it acts like requesting nothing: "w" while
    // that is the personal one, and "p", the first of the owner's ids, once the personal id is
    // gone.
    const std::vector<Case> cases{
        {"requested one of the user's wins over the personal one", personalIsW, "p", "p"},
        {"requested elsewhere gives the personal one", personalIsW, "x", "w"},
        {"none requested gives the personal one", personalIsW, std::nullopt, "w"},
        {"without personal the user's first", withoutPersonal, "x", "p"},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.name);
        store_->setState(each.state);

        const StateResult result = taskListContext(std::nullopt, each.requested);

        // Has to stop the test on failure, because the next line dereferences the result.
        ASSERT_TRUE(result.has_value());
        const auto& ready = std::get<LocalReadyTaskListState>(result->value);
        EXPECT_EQ(ready.workspace.id, domain::WorkspaceId{each.chosen});
    }
}

TEST_P(TaskListStateSuite, SortsListsByUtf16OrderKeyThenIdAndSelectsTheRequestedList) {
    SyncStoreState state = testing::storedAccount();
    // The driver gives them by bytes: P1 ("M"), then L0 and L1 (U+FF61) before L2 (U+10000).
    testing::storeList(state, listOf("L1", "\uFF61", "p"));
    // Stored after "L1" under the same order key, so only the tie-break by id can put "L0" first.
    testing::storeList(state, listOf("L0", "\uFF61", "p"));
    // In UTF-16, U+10000 is the pair D800 DC00, and D800 is below FF61, so "L2" comes before "L0"
    // and "L1". In UTF-8 its first byte F0 is above EF, which gives the opposite order.
    testing::storeList(state, listOf("L2", "\U00010000", "p"));
    // Goes to "w" by default. Its key "0" sorts before "M", so if lists of another workspace
    // slipped in, it would come first and also be selected.
    testing::storeList(state, listOf("L3", "0"));
    store_->setState(state);
    struct Case {
        const char* name;
        std::optional<const char*> requested;
        const char* selected;
    };
    // A list request never moves the choice to another workspace: "L3" exists, but in "w", so it
    // falls back to "P1" just as the unknown "L1x" does.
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

TEST_P(TaskListStateSuite, ReadyStateHoldsTheListsTasksWithCommentsAndTheContextNone) {
    SyncStoreState state = testing::storedAccount();
    const domain::Task second = taskOf("t2", "b");
    const domain::Task first = taskOf("t1", "a");
    // commentsOn gives "c2" second 100 and "c1" second 101, so the order by time is the reverse of
    // the order by id. The expected state keeps "c2" first.
    const domain::TaskComments secondComments = testing::commentsOn(second, {"c2", "c1"});
    // Stored in reverse, so that the expected order "t1", "t2" has to come from the order keys "a"
    // and "b".
    testing::storeTask(state, second);
    testing::storeTask(state, first);
    // Belongs to "L1", while "L2" is selected because its key "A" sorts before "M". This task must
    // therefore not appear in the ready state.
    testing::storeTask(state, taskOf("t3", "a", "L1"));
    testing::storeComments(state, secondComments);
    store_->setState(state);
    // Every task has an entry in taskComments at the same position, even "t1", which has no
    // comments and gets an empty one.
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

    // The workspace is named because the fallback would be the personal workspace "p", which holds
    // none of these rows.
    EXPECT_EQ(initialTaskList(std::nullopt, "w"), TaskListState::ready(expected));
    EXPECT_EQ(taskListContext(std::nullopt, "w"), TaskListState::ready(context));
}

// A task or a task's comments that do not read are reported and left out; the state is ready
// with everything else.
TEST_P(TaskListStateSuite, ARefusedTaskOrCommentIsLeftOutOfTheReadyState) {
    SyncStoreState badTask = testing::storedAccount();
    testing::storeTask(badTask, taskOf("t1", "a"));
    testing::storeTask(badTask, taskOf("t2", "b"));
    // Changes the row stored last, "t2", after it was written from a valid task, since a domain
    // task could not carry this status.
    badTask.tasks.back().status = domain::CanonicalText{"DONE"};
    // Written as a raw record because the list is meant to be refused for its empty id. Its key
    // "Z" would place it last, after "A" and "M".
    badTask.lists.push_back(ListProjectionRecord{.id = domain::CanonicalText{""},
                                                 .name = domain::CanonicalText{"x"},
                                                 .orderKey = domain::CanonicalText{"Z"},
                                                 .projectionVersion = 1,
                                                 .workspaceId = domain::CanonicalText{"w"}});
    SyncStoreState repeatedComment = testing::storedAccount();
    const domain::Task task = taskOf("t1", "a");
    testing::storeTask(repeatedComment, task);
    // The repeated id spoils the comments of the task as a whole: neither "c1" is kept, one key is
    // reported for the task, and the task itself stays with an empty comment entry.
    testing::storeComments(repeatedComment, testing::commentsOn(task, {"c1", "c1"}));
    struct Case {
        const char* name;
        SyncStoreState state;
        std::vector<std::string> reportedKeys;
    };
    const std::vector<Case> cases{
        {.name = "list and task",
         .state = badTask,
         .reportedKeys = {"lists workspace_id 'w', id ''", "tasks workspace_id 'w', id 't2'"}},
        {.name = "comments",
         .state = repeatedComment,
         .reportedKeys = {"comments workspace_id 'w', task_id 't1'"}},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.name);
        // The store collects its unreadable rows, so each case starts on a new one; reports from
        // the previous case would otherwise be counted again. The repository is rebuilt next to
        // follow the new driver.
        store_ = GetParam()();
        repository_ = LocalInitialSyncRepository{store_->driver()};
        store_->setState(each.state);

        const auto state = initialTaskList(std::nullopt, "w");

        ASSERT_TRUE(state.has_value());
        const auto* ready = std::get_if<LocalReadyTaskListState>(&state->value);
        ASSERT_NE(ready, nullptr);
        // Both cases expect the same lists, task and empty comments, although different rows are
        // refused. The valid "t1" is built from the same arguments in each state.
        EXPECT_EQ(ready->lists, (std::vector{listOf("L2", "A"), listOf("L1", "M")}));
        EXPECT_EQ(ready->tasks, std::vector{task});
        EXPECT_EQ(ready->taskComments, std::vector{testing::commentsOn(task, {})});
        std::vector<std::string> reported;
        for (const LocalUnreadableRow& row : store_->unreadableRows()) {
            EXPECT_FALSE(row.reason.empty());
            reported.push_back(row.table + " " + row.key);
        }
        EXPECT_EQ(reported, each.reportedKeys);
        // Reading must not repair or delete anything: the refused rows are still stored exactly as
        // they were.
        EXPECT_EQ(store_->state(), each.state);
    }
}

TEST_P(TaskListStateSuite, ReadsTheMemberWorkspacesWithTheContextsTheirOwnReadsGive) {
    // "x" is not the owner's, "d" does not convert, "q" has nothing downloaded and the limits of
    // "e" do not read. The access rows come back in id order, so "d" is read before "q".
    const domain::User user{.id = kOwner.id,
                            .personalWorkspaceId = domain::WorkspaceId{"p"},
                            .workspaceIds = {domain::WorkspaceId{"w"}, domain::WorkspaceId{"x"},
                                             domain::WorkspaceId{"q"}, domain::WorkspaceId{"d"},
                                             domain::WorkspaceId{"e"}, domain::WorkspaceId{"p"}}};
    const auto sharedOf = [](const char* id, const char* member) {
        return domain::makeWorkspace(
            domain::WorkspaceId{id}, domain::WorkspaceKind::shared,
            {domain::testing::membershipOf(member, domain::MembershipRole::owner, id)}, "Team",
            true);
    };
    SyncStoreState account;
    testing::storeUser(account, user);
    testing::storeWorkspace(account, testing::sharedWorkspace());
    testing::storeWorkspace(account, testing::personalWorkspace());
    for (const auto& [id, member] : {std::pair{"x", "m0"}, std::pair{"q", "owner"},
                                     std::pair{"d", "owner"}, std::pair{"e", "owner"}}) {
        testing::storeWorkspace(account, sharedOf(id, member));
    }
    testing::storeList(account, listOf("L1", "M"));
    testing::storeList(account, listOf("P1", "M", "p"));
    testing::storeList(account, listOf("E1", "M", "e"));
    // "q" is left without completed cursors, which makes it the loading member of the result.
    for (const char* id : {"w", "p", "e"}) {
        testing::completeInitialSync(account, domain::WorkspaceId{id});
    }
    // Returns a reference into the given state so the caller can damage the row in place. The id
    // must exist, because the iterator is dereferenced without a check.
    const auto rowOf = [](SyncStoreState& state, const char* id) -> WorkspaceProjectionRecord& {
        return *std::ranges::find_if(state.workspaces,
                                     [&](const auto& row) { return row.id.value == id; });
    };
    // Both rows are damaged before the copies below are taken, so every variant inherits them. The
    // effects differ: "d" drops out of the result, while "e" is reported and still returned.
    rowOf(account, "d").projectionVersion = 7;
    rowOf(account, "e").limitsJson = domain::CanonicalText{"not json"};
    SyncStoreState withoutRow = account;
    // The access row for "q" stays, and that makes the whole read fail. Only "d" is reported by
    // then, as the limits of "e" have not been reached.
    std::erase_if(withoutRow.workspaces, [](const auto& row) { return row.id.value == "q"; });
    SyncStoreState withoutUser = account;
    withoutUser.users.clear();
    SyncStoreState withoutLists = account;
    // "p" is synced but has no lists, so its own context is a failed query. It still appears among
    // the ids, since that failure stays inside its entry.
    std::erase_if(withoutLists.lists, [](const auto& row) { return row.workspaceId.value == "p"; });
    struct Case {
        const char* name;
        SyncStoreState state;
        // None: the read fails.
        std::optional<std::vector<std::string>> ids;
        std::vector<std::string> reportedKeys;
    };
    const std::vector<Case> cases{
        {"members in id order, with one refused and one loading",
         account,
         std::vector<std::string>{"e", "p", "q", "w"},
         {"workspaces id 'd'", "workspaces id 'e'"}},
        {"a workspace of the user's without its row",
         withoutRow,
         std::nullopt,
         {"workspaces id 'd'"}},
        {"no users row", withoutUser, std::nullopt, {}},
        {"a synced member workspace without lists",
         withoutLists,
         std::vector<std::string>{"e", "p", "q", "w"},
         {"workspaces id 'd'", "workspaces id 'e'"}},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.name);
        // Runs one read on a store of its own and returns the result with the keys reported during
        // it. The callable must use repository_ at call time, as these lambdas do, because the
        // member is replaced just before. On a shared store, the second read's reports would
        // include those of the first.
        const auto readOnFreshStore = [&](const auto& read) {
            store_ = GetParam()();
            repository_ = LocalInitialSyncRepository{store_->driver()};
            store_->setState(each.state);
            auto result = read();
            std::vector<std::string> reported;
            for (const LocalUnreadableRow& row : store_->unreadableRows()) {
                reported.push_back(row.table + " " + row.key);
            }
            return std::pair{std::move(result), std::move(reported)};
        };

        const auto [contexts, reported] =
            readOnFreshStore([&] { return repository_.readMemberWorkspaceContexts(kOwner.id); });
        const auto [oneByOne, reportedOneByOne] =
            readOnFreshStore([&] { return memberContextsOneByOne(); });

        // Compares whole results, so in the failing cases the errors must match as well as the
        // contexts in the others.
        EXPECT_EQ(contexts, oneByOne);
        EXPECT_EQ(reported, reportedOneByOne);
        EXPECT_EQ(reported, each.reportedKeys);
        // Stops the test on a mismatch, which guarantees that each.ids holds a value wherever it
        // is dereferenced below.
        ASSERT_EQ(contexts.has_value(), each.ids.has_value());
        if (contexts) {
            std::vector<std::string> ids;
            for (const LocalMemberWorkspaceContext& context : *contexts) {
                ids.push_back(context.workspace.id.value);
            }
            EXPECT_EQ(ids, *each.ids);
        }
    }
}

}  // namespace quorla::local_db::testing::task_list_state
