/*
 * Moves a started store between lists, Today and workspaces, and checks which transient states
 * survive, which selection results and whether the controller was sent anything. The fixture
 * builds the store over a fake account and waits for its pages. Tests then note a running count,
 * make one call and compare the count again, so the count has to be read after the set-up calls
 * and before the call under test. Selections that return a task are run to completion before the
 * checks, while selectToday() acts at once. The last two suites build harnesses of their own, for
 * a workspace without lists and for a user without workspaces.
 */
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "AppComposition/TaskList/Store/TaskListStore.h"
#include "AppComposition/testing/TaskListStoreHarness.h"
#include "AppComposition/testing/TaskListStoreTesting.h"
#include "AppComposition/testing/TaskListTestRows.h"
#include "Runtime/Cancellation.h"

namespace quorla::app_composition {
namespace {

using app_logic::AccountTaskQueryState;
using app_logic::TaskListRoute;
using app_logic::testing::listOf;
using testing::listSelection;
using testing::memberAccount;
using testing::TaskListStoreHarness;
using Testing = testing::TaskListStoreTesting;

// The identifiers are the same for whichever workspace is passed, so a test that switches from w1
// to w2 finds an L2 in both. The order keys a, b and c make L1 the first list in display order.
std::vector<domain::List> listsOf(const std::string& workspace) {
    return {listOf("L1", "a", workspace), listOf("L2", "b", workspace),
            listOf("L3", "c", workspace)};
}

// A started store over w1 (lists L1 to L3) with its first pages delivered.
class TaskListStoreSelectionTest : public ::testing::Test {
protected:
    // Pages arrive after makeStore() has returned, hence the wait. L3 is not waited for, so a test
    // that needs its page has to wait by itself. A failed ASSERT in SetUp keeps the test body from
    // running.
    void SetUp() override {
        store_ = harness_.makeStore();
        ASSERT_TRUE(runtime::runUntil([&] { return pageReady("L1") && pageReady("L2"); }));
    }
    // Runs before the fixture's members are destroyed, so whatever still sleeps on the harness
    // clock is cancelled while the store exists.
    void TearDown() override { harness_.clock.cancelSleepers(); }

    // A list with no entry and a list whose page is in another state both count as not ready. The
    // end check has to come first, as found is dereferenced after it.
    [[nodiscard]] bool pageReady(const char* listID) const {
        const auto found = store_->listPageStates().find(domain::ListId{listID});
        return found != store_->listPageStates().end() &&
               std::holds_alternative<TaskListPageState::Ready>(found->second.value);
    }
    // The task-list reads the controller made so far, each one for a selection it was sent.
    [[nodiscard]] std::size_t controllerReads() const {
        // The count runs from the making of the harness, so it means something only as a
        // difference between two readings.
        return harness_.calls("observeInitialTaskList");
    }
    // Counts the matching entries of the opener's log since the harness was made. The count comes
    // back signed and is cast, so that it compares with an unsigned count plus one.
    [[nodiscard]] std::size_t syncPasses() const {
        return static_cast<std::size_t>(std::ranges::count(*harness_.opener.log, "u.synchronize"));
    }
    // An ASSERT in a helper ends the helper and not the test that called it, though the test is
    // still marked as failed.
    void select(const char* listID) {
        runtime::runToCompletion(store_->selectList(listID));
        ASSERT_EQ(store_->selection(), listSelection(listID));
    }
    // The transient states a selection may tidy away: an added task, a reopen-all question for
    // L1 and a batch selection.
    void makeTransientStates() {
        // The states are set directly, without the store's own operations. The question names L1
        // whichever list is shown, so a test can hold it while L2 is selected.
        Testing::setAddedTaskID(*store_, domain::TaskId{"added"});
        Testing::askReopenAll(*store_, {.userID = domain::UserId{"u"},
                                        .workspaceID = domain::WorkspaceId{"w1"},
                                        .listID = domain::ListId{"L1"}});
        Testing::setBatchSelecting(*store_, true);
    }

    // Declared before store_ and so destroyed after it: the store does not outlive the harness
    // that made it.
    TaskListStoreHarness harness_{memberAccount("w1", listsOf("w1"), {"u"})};
    std::unique_ptr<TaskListStore> store_;
};

TEST_F(TaskListStoreSelectionTest, AnUnknownListTidiesUpButKeepsTheSelectionAndSendsNothing) {
    select("L2");
    makeTransientStates();
    // Taken after select("L2"), whose own read would otherwise be counted against the unknown
    // list.
    const auto reads = controllerReads();

    runtime::runToCompletion(store_->selectList("missing"));

    EXPECT_EQ(store_->addedTaskID(), std::nullopt);
    EXPECT_EQ(store_->reopenAllConfirmation(), std::nullopt);
    EXPECT_FALSE(store_->batchSelection().isSelecting);
    EXPECT_EQ(store_->selection(), listSelection("L2"));
    EXPECT_EQ(controllerReads(), reads);
}

// Selecting the shown list again is no change of list, so what belongs to that list stays. The
// section is opened before the second selection and checked through the same pointer after it,
// which also requires the store to keep the section object itself.
TEST_F(TaskListStoreSelectionTest, TheListAlreadyShownKeepsItsQuestionBatchAndOpenSection) {
    select("L1");
    auto* section = store_->previousCompleted(domain::ListId{"L1"});
    ASSERT_NE(section, nullptr);
    section->toggle();
    ASSERT_TRUE(section->expanded());
    makeTransientStates();

    runtime::runToCompletion(store_->selectList("L1"));

    EXPECT_NE(store_->reopenAllConfirmation(), std::nullopt);
    EXPECT_TRUE(store_->batchSelection().isSelecting);
    EXPECT_TRUE(section->expanded());
    // The added task is the exception: it is cleared even though the list stays the same.
    EXPECT_EQ(store_->addedTaskID(), std::nullopt);

    // Another list tidies all of them.
    runtime::runToCompletion(store_->selectList("L2"));
    EXPECT_EQ(store_->reopenAllConfirmation(), std::nullopt);
    EXPECT_FALSE(store_->batchSelection().isSelecting);
    EXPECT_EQ(store_->selection(), listSelection("L2"));
}

TEST_F(TaskListStoreSelectionTest, ARunningReopenAllKeepsItsScopeAcrossSelections) {
    makeTransientStates();
    // With the reopening marked as running, the scope has to outlast moves to Today, to the first
    // list and to L3. Without the mark, a move to a different list drops the question, as the test
    // above shows for L2. The batch selection gets no such protection.
    Testing::setReopeningAll(*store_, true);

    store_->selectToday();
    runtime::runToCompletion(store_->selectFirstList());
    runtime::runToCompletion(store_->selectList("L3"));

    EXPECT_NE(store_->reopenAllScope(), std::nullopt);
    EXPECT_FALSE(store_->batchSelection().isSelecting);
}

TEST_F(TaskListStoreSelectionTest, TheRequestedWorkspaceOnlyEndsTheBatchSelection) {
    select("L2");
    makeTransientStates();
    // The precondition that makes the call below a repeated request. Asking for the workspace
    // already requested keeps the question, the selection and even the added task, which selecting
    // the shown list again would clear.
    ASSERT_EQ(store_->requestedWorkspaceID(), domain::WorkspaceId{"w1"});
    const auto reads = controllerReads();

    runtime::runToCompletion(store_->selectWorkspace("w1"));

    EXPECT_FALSE(store_->batchSelection().isSelecting);
    EXPECT_NE(store_->reopenAllConfirmation(), std::nullopt);
    EXPECT_EQ(store_->addedTaskID(), domain::TaskId{"added"});
    EXPECT_EQ(store_->selection(), listSelection("L2"));
    EXPECT_EQ(controllerReads(), reads);
}

// The refusal shows in three places: the requested workspace stays w1, L2 stays selected and the
// controller makes no further read.
TEST_F(TaskListStoreSelectionTest, AWorkspaceNotTheUsersChangesNothing) {
    select("L2");
    const auto reads = controllerReads();

    runtime::runToCompletion(store_->selectWorkspace("w9"));

    EXPECT_EQ(store_->requestedWorkspaceID(), domain::WorkspaceId{"w1"});
    EXPECT_EQ(store_->selection(), listSelection("L2"));
    EXPECT_EQ(controllerReads(), reads);
}

TEST_F(TaskListStoreSelectionTest, AnotherWorkspaceShowsItsFirstListOnceTheControllerSwitched) {
    select("L2");
    makeTransientStates();
    // The account has to be in place before the switch, which reads it. M2 is given first but has
    // key b, so M1 with key a being shown proves that display order decides and not the order
    // given.
    harness_.opener.store->setTaskList(
        memberAccount("w2", {listOf("M2", "b", "w2"), listOf("M1", "a", "w2")}, {"u"}));

    runtime::runToCompletion(store_->selectWorkspace("w2"));

    EXPECT_EQ(store_->requestedWorkspaceID(), domain::WorkspaceId{"w2"});
    // The selection stays the first-list route and does not turn into a route to M1;
    // selectedListID() is what resolves it to the list.
    EXPECT_EQ(store_->selection(), TaskListStore::Selection{TaskListRoute::FirstList{}});
    EXPECT_EQ(store_->reopenAllConfirmation(), std::nullopt);
    ASSERT_NE(store_->ready(), nullptr);
    EXPECT_EQ(store_->ready()->workspace.id, domain::WorkspaceId{"w2"});
    EXPECT_EQ(store_->selectedListID(), domain::ListId{"M1"});
    const auto requests = harness_.opener.store->requests();
    ASSERT_FALSE(requests.empty());
    EXPECT_EQ(requests.back().workspaceId, "w2");
}

TEST_F(TaskListStoreSelectionTest, TheFirstListIsResolvedInDisplayOrderAndSent) {
    // The store starts on the first list, so it is moved to Today first; otherwise the selection
    // below would be no change.
    store_->selectToday();

    runtime::runToCompletion(store_->selectFirstList());

    EXPECT_EQ(store_->selection(), TaskListStore::Selection{TaskListRoute::FirstList{}});
    EXPECT_EQ(store_->resolvedFirstListID(), domain::ListId{"L1"});
    EXPECT_EQ(store_->resolvedFirstWorkspaceID(), domain::WorkspaceId{"w1"});
    // The selection names the route, but the composer gets the concrete list, so a task written
    // now has a definite destination.
    EXPECT_EQ(store_->composerDestination().tab, listSelection("L1"));
}

TEST_F(TaskListStoreSelectionTest, TodayIsTheStoresOwnViewAndSendsNothing) {
    select("L2");
    makeTransientStates();
    const auto reads = controllerReads();

    store_->selectToday();

    EXPECT_EQ(store_->selection(), TaskListStore::Selection{TaskListRoute::Today{}});
    EXPECT_EQ(store_->composerDestination().tab, TaskListStore::Selection{TaskListRoute::Today{}});
    EXPECT_EQ(store_->addedTaskID(), std::nullopt);
    EXPECT_FALSE(store_->batchSelection().isSelecting);
    EXPECT_EQ(controllerReads(), reads);

    // Today again keeps a new batch selection.
    Testing::setBatchSelecting(*store_, true);
    // Today is already shown here, so this call is no change of view and must not end the batch
    // begun just before. The first call above came from L2 and did end one.
    store_->selectToday();
    EXPECT_TRUE(store_->batchSelection().isSelecting);
}

TEST_F(TaskListStoreSelectionTest, RetryReadsTheShownColumnWithoutWaitingAndReconnects) {
    select("L2");
    // Reads the selection started on the pool count before the retry's, not in its place.
    runtime::finishOffloadedWork();
    const auto reads = harness_.listTasks.readsStarted();
    const auto passes = syncPasses();

    runtime::runToCompletion(store_->retry());

    // The read may begin after retry() has completed, so it is waited for. The comparison is with
    // exactly one more, so a retry that had already started two reads would not pass.
    EXPECT_TRUE(runtime::runUntil([&] { return harness_.listTasks.readsStarted() == reads + 1; }));
    EXPECT_EQ(syncPasses(), passes + 1);
}

// The first-list column has no list of its own to read, so its retry comes down to one more
// synchronize pass. The L2 column at the end is the contrast: the same call with a list starts a
// read.
TEST_F(TaskListStoreSelectionTest, RetryingTheFirstListColumnOnlyReconnects) {
    const auto passes = syncPasses();
    const auto reads = harness_.listTasks.readsStarted();

    runtime::runToCompletion(store_->retryColumn(TaskListRoute::FirstList{}));
    // Work left on the pool could still start a read after the comparison, so the pool is emptied
    // before the count is said to be unchanged.
    runtime::finishOffloadedWork();

    EXPECT_EQ(harness_.listTasks.readsStarted(), reads);
    EXPECT_EQ(syncPasses(), passes + 1);

    runtime::runToCompletion(store_->retryColumn(listSelection("L2")));
    EXPECT_TRUE(runtime::runUntil([&] { return harness_.listTasks.readsStarted() == reads + 1; }));
}

// A route is applied in two steps, and the token is looked at between them. Cancelled from the
// start, the call still switches to w2 but leaves its first list selected. The same route without
// a token then goes on to L2, which exists in w2 because listsOf() reuses the identifiers.
TEST_F(TaskListStoreSelectionTest, ARouteSelectsItsWorkspaceThenItsListUnlessCancelled) {
    harness_.opener.store->setTaskList(memberAccount("w2", listsOf("w2"), {"u"}));
    runtime::CancellationSource cancelled;
    cancelled.cancel();

    runtime::runToCompletion(store_->applyRoute(
        {.selection = listSelection("L2"), .workspaceId = "w2"}, cancelled.token()));

    EXPECT_EQ(store_->requestedWorkspaceID(), domain::WorkspaceId{"w2"});
    EXPECT_EQ(store_->selection(), TaskListStore::Selection{TaskListRoute::FirstList{}});

    runtime::runToCompletion(
        store_->applyRoute({.selection = listSelection("L2"), .workspaceId = "w2"}));
    EXPECT_EQ(store_->selection(), listSelection("L2"));

    runtime::runToCompletion(store_->applyRoute({.selection = TaskListRoute::Today{}}));
    EXPECT_EQ(store_->selection(), TaskListStore::Selection{TaskListRoute::Today{}});
}

// An empty replacement means the route can stay as it is. For a workspace not the user's, Today is
// kept and moved to w1, while a list becomes the first list, even L2, which w1 does have. A route
// without a workspace is judged by the ready one, so "gone" is replaced there too.
TEST_F(TaskListStoreSelectionTest, AStaleRouteIsReplacedByOneToTheReadyWorkspace) {
    struct Case {
        TaskListRoute route;
        std::optional<TaskListRoute> replacement;
    };
    const TaskListRoute::Selection firstList = TaskListRoute::FirstList{};
    const TaskListRoute::Selection today = TaskListRoute::Today{};
    const std::vector<Case> cases{
        {{.selection = today, .workspaceId = "w9"}, TaskListRoute{today, "w1"}},
        {{.selection = listSelection("L2"), .workspaceId = "w9"}, TaskListRoute{firstList, "w1"}},
        {{.selection = listSelection("gone"), .workspaceId = "w1"}, TaskListRoute{firstList, "w1"}},
        {{.selection = listSelection("gone")}, TaskListRoute{firstList, "w1"}},
        {{.selection = listSelection("L2"), .workspaceId = "w1"}, std::nullopt},
        // Another of the user's workspaces: its lists are not known here.
        {{.selection = listSelection("gone"), .workspaceId = "w2"}, std::nullopt},
        {{.selection = today, .workspaceId = "w1"}, std::nullopt},
    };
    for (const Case& test : cases) {
        EXPECT_EQ(store_->replacingUnavailableDestination(test.route), test.replacement)
            << (test.route.workspaceId ? *test.route.workspaceId : "none");
    }

    // While another workspace is requested only a workspace not the user's is replaced.
    Testing::setRequestedWorkspaceID(*store_, domain::WorkspaceId{"w2"});
    EXPECT_EQ(store_->replacingUnavailableDestination(
                  {.selection = listSelection("gone"), .workspaceId = "w1"}),
              std::nullopt);
    EXPECT_EQ(store_->replacingUnavailableDestination({.selection = today, .workspaceId = "w9"}),
              (TaskListRoute{today, "w1"}));
}

TEST_F(TaskListStoreSelectionTest, TheSharedWorkspaceIsShownOnceTheControllerSelectedIt) {
    makeTransientStates();
    harness_.opener.store->setTaskList(memberAccount("w2", listsOf("w2"), {"u"}));

    // The result tells whether the workspace was selected. L1 below is the list of w2, as both
    // workspaces use the same identifiers; a call whose token is already cancelled returns false
    // and leaves w2 requested.
    EXPECT_TRUE(
        runtime::runToCompletion(store_->selectWorkspaceAfterSharing(domain::WorkspaceId{"w2"})));

    EXPECT_EQ(store_->requestedWorkspaceID(), domain::WorkspaceId{"w2"});
    EXPECT_EQ(store_->reopenAllConfirmation(), std::nullopt);
    EXPECT_EQ(store_->selection(), TaskListStore::Selection{TaskListRoute::FirstList{}});
    EXPECT_EQ(store_->selectedListID(), domain::ListId{"L1"});

    runtime::CancellationSource cancelled;
    cancelled.cancel();
    EXPECT_FALSE(runtime::runToCompletion(
        store_->selectWorkspaceAfterSharing(domain::WorkspaceId{"w1"}, cancelled.token())));
    EXPECT_EQ(store_->requestedWorkspaceID(), domain::WorkspaceId{"w2"});
}

// Without lists there is no first list to show.
TEST(TaskListStoreSelectionWithoutListsTest, TheFirstListChangesNoSelectionAndSendsNothing) {
    TaskListStoreHarness harness{memberAccount("w1", {}, {"u"})};
    const auto store = harness.makeStore();
    // The store starts on the first-list route, so only from Today can an unchanged selection be
    // told from one that moved there.
    store->selectToday();
    const auto reads = harness.calls("observeInitialTaskList");

    runtime::runToCompletion(store->selectFirstList());

    EXPECT_EQ(store->selection(), TaskListStore::Selection{TaskListRoute::Today{}});
    EXPECT_EQ(harness.calls("observeInitialTaskList"), reads);
}

TEST(TaskListStoreNotReadyTest, StartsOnTheFirstListLoadingWithAnEmptyComposerAndNoNotice) {
    TaskListStoreHarness harness{app_logic::testing::noWorkspacesState("u")};
    const auto store = harness.makeStore();

    EXPECT_EQ(store->selection(), TaskListStore::Selection{TaskListRoute::FirstList{}});
    EXPECT_EQ(store->todayQueryState(), AccountTaskQueryState{AccountTaskQueryState::Loading{}});
    EXPECT_EQ(store->composerDraft(), app_logic::TaskListComposerDraft::empty());
    EXPECT_EQ(store->notice(), std::nullopt);
    // The workspace is unknown to this user, but without a ready workspace there is none to send
    // the route to, so nothing replaces it.
    EXPECT_EQ(store->replacingUnavailableDestination({.workspaceId = "w9"}), std::nullopt);

    // Fields without a zone make no due: each attempt is a notice of its own.
    const app_logic::TaskScheduleFormFields unreadable{.date = "2025-01-16",
                                                       .enabled = true,
                                                       .reminderOffsetsSeconds = {},
                                                       .time = "09:00",
                                                       .timeZone = "Nowhere/Unknown"};
    store->selectComposerSchedule(unreadable);
    ASSERT_NE(store->notice(), std::nullopt);
    // A copy, because the next attempt puts another notice in the store's place for it. The two
    // have the same key and differ in their identifiers, which lets the second failure be told
    // from the first.
    const TaskListNotice first = *store->notice();
    store->selectComposerSchedule(unreadable);
    ASSERT_NE(store->notice(), std::nullopt);
    EXPECT_EQ(first.translationKey, "taskList.dueFailedMessage");
    EXPECT_EQ(store->notice()->translationKey, first.translationKey);
    EXPECT_TRUE(store->notice()->isError);
    EXPECT_TRUE(store->notice()->variables.empty());
    EXPECT_NE(store->notice()->id, first.id);

    store->clearNotice();
    EXPECT_EQ(store->notice(), std::nullopt);
}

}  // namespace
}  // namespace quorla::app_composition
