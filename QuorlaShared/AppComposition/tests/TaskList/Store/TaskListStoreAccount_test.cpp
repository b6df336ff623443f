/*
 * Drives a task list store through account and lifecycle changes and checks what it keeps, drops
 * or opens again. The fixture seeds the harness, builds the store and lets its first reads land; a
 * test then publishes a new account state or flips a setting and settles the pending work before
 * looking. Observations go through the store's public getters, a testing accessor for internal
 * state, and the harness's call counters and watcher lists. The counters matter because two
 * different histories can leave the same visible state, for example a query that was kept and one
 * that was replaced.
 */
#include "AppComposition/TaskList/Store/TaskListStore.h"

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include <gtest/gtest.h>

#include <QSignalSpy>

#include "AppComposition/testing/TaskListStoreHarness.h"
#include "AppComposition/testing/TaskListStoreTesting.h"
#include "AppComposition/testing/TaskListTestRows.h"
#include "Runtime/testing/NotificationDraining.h"

namespace quorla::app_composition {
namespace {

using app_logic::AccountTaskQueryState;
using app_logic::TaskListRoute;
using app_logic::testing::listOf;
using local_db::LocalInitialTaskListState;
using testing::listSelection;
using testing::readyRows;
using testing::TaskListStoreHarness;
using Testing = testing::TaskListStoreTesting;

std::vector<domain::UserId> userIDs(std::initializer_list<const char*> values) {
    std::vector<domain::UserId> ids;
    for (const char* value : values) {
        ids.push_back(domain::UserId{value});
    }
    return ids;
}

// Builds one membership per given user, each carrying both the user and the workspace id. An empty
// member list gives a workspace without memberships, which is enough for the rows of the
// workspaces query, since those tests look at their number.
domain::Workspace workspaceOf(const std::string& id, const std::vector<domain::UserId>& members) {
    domain::Workspace workspace;
    workspace.id = {id};
    workspace.name = "Workspace " + id;
    for (const auto& member : members) {
        domain::Membership membership;
        membership.userId = member;
        membership.workspaceId = {id};
        workspace.memberships.push_back(std::move(membership));
    }
    return workspace;
}

// User "u", a member of w1 and w2, ready in `workspace` with lists L1 to L3 of it.
LocalInitialTaskListState readyAsMember(
    const std::string& workspace, const std::vector<domain::UserId>& members = userIDs({"u"})) {
    // The user belongs to w1 and w2 whichever workspace is ready, so publishing "w2" is a move by
    // the same user and not a change of account. The list ids are the same in both workspaces.
    // With the default members only "u" remains assignable.
    return LocalInitialTaskListState::ready({
        .lists = {listOf("L1", "a", workspace), listOf("L2", "b", workspace),
                  listOf("L3", "c", workspace)},
        .selectedList = listOf("L1", "a", workspace),
        .tasks = {},
        .taskComments = {},
        .user = {.id = {"u"}, .personalWorkspaceId = {}, .workspaceIds = {{"w1"}, {"w2"}}},
        .workspace = workspaceOf(workspace, members),
    });
}

// The draft carries a schedule besides its assignees so that two outcomes can be told apart:
// filtering the assignees leaves the schedule in place, while a full reset of the composer removes
// it as well.
app_logic::TaskListComposerDraft assignedDraft(std::vector<domain::UserId> assignees) {
    auto draft = app_logic::TaskListComposerDraft::empty();
    draft.state.assigneeUserIds = std::move(assignees);
    draft.scheduleDraft = app_logic::TaskScheduleFormFields{.date = "2025-01-16",
                                                            .enabled = true,
                                                            .reminderOffsetsSeconds = {},
                                                            .time = "09:00",
                                                            .timeZone = "Asia/Tokyo"};
    return draft;
}

// A started store over w1 whose first reads have landed.
class TaskListStoreAccountTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The workspaces and the comment counts are put in place before the store is made, because
        // its first reads start with it and must find them.
        harness_.opener.store->setWorkspaces(
            std::vector<domain::Workspace>{workspaceOf("w1", {}), workspaceOf("w2", {})});
        harness_.countsAnswer = {{domain::TaskId{"t1"}, 2}};
        store_ = harness_.makeStore();
        settle();
        // Two workspaces and a nonempty count are the starting point that later tests compare
        // against. Asserting them here stops a test whose fixture never got ready, instead of
        // letting an emptiness check pass for the wrong reason.
        ASSERT_TRUE(runtime::runUntil(
            [&] { return store_->workspaces().size() == 2 && !store_->commentCounts().empty(); }));
    }
    // TearDown runs before the fixture's members are destroyed, so work sleeping on the harness
    // clock is cancelled while the store and the harness both still exist.
    void TearDown() override { harness_.clock.cancelSleepers(); }

    // Runs the reactions and the reads they start.
    static void settle() {
        // The first idle run lets reactions start their reads, the middle step finishes those
        // reads off the main loop, and the second idle run hands their results to the store.
        // Without the last step a test would look before the results arrive.
        runtime::runUntilIdle();
        runtime::finishOffloadedWork();
        runtime::runUntilIdle();
    }
    void publish(LocalInitialTaskListState state) {
        harness_.publish(std::move(state));
        settle();
    }

    // Declared before the store, so it is destroyed after it and outlives the store that uses it.
    // The members include u1 to u3, which makes the assignees of the drafts valid until a test
    // publishes a smaller workspace.
    TaskListStoreHarness harness_{readyAsMember("w1", userIDs({"u", "u1", "u2", "u3"}))};
    std::unique_ptr<TaskListStore> store_;
};

TEST_F(TaskListStoreAccountTest, StartingAStartedStoreDoesNothingAndARestartSyncsOnce) {
    store_->start();
    // SetUp's store is already started, so the generation of 1 and the single workspaces query
    // come from that first start; a second start must add to neither.
    EXPECT_EQ(Testing::observationGeneration(*store_), 1U);
    EXPECT_EQ(harness_.calls("observeWorkspaces"), 1U);

    store_->stop();
    EXPECT_FALSE(Testing::observesWorkspaces(*store_));
    EXPECT_TRUE(store_->workspaces().empty());
    EXPECT_TRUE(store_->listPageStates().empty());
    EXPECT_FALSE(Testing::queriesToday(*store_));
    EXPECT_FALSE(Testing::observesCommentCounts(*store_));
    store_->start();
    settle();

    // The generation was 1 after the first start, and the stop and the restart together raise it
    // by two. The query counts below go from one to two, so the restart opened each query once and
    // not twice.
    EXPECT_EQ(Testing::observationGeneration(*store_), 3U);
    EXPECT_EQ(harness_.calls("observeWorkspaces"), 2U);
    EXPECT_EQ(harness_.commentCountQueries, 2);
    EXPECT_EQ(store_->workspaces().size(), 2U);
    EXPECT_TRUE(Testing::queriesToday(*store_));
}

TEST_F(TaskListStoreAccountTest, AfterARestartEachReactionRunsOnceForItsChange) {
    store_->stop();
    store_->start();
    settle();
    // The watches of the first start are still registered; they must do nothing.
    ASSERT_EQ(harness_.visibilityWatchers.pending(), 2U);
    ASSERT_EQ(harness_.commentCountsWatchers.pending(), 2U);

    // The completed-task setting alone: the clock is refreshed and the pages open again.
    const auto boundary = Testing::completedBoundary(*store_);
    // Counts are taken as a baseline because both starts have already observed lists. The later
    // check asks for more than before and not for an exact number, since reopening the pages may
    // observe several lists.
    const auto observed = harness_.observedLists.size();
    harness_.visibility = domain::CompletedTaskVisibility::day7;
    harness_.visibilityWatchers.notify();
    settle();
    EXPECT_NE(Testing::completedBoundary(*store_), boundary);
    EXPECT_GT(harness_.observedLists.size(), observed);
    // Only the current reaction ran, and it armed itself again.
    EXPECT_EQ(harness_.visibilityWatchers.pending(), 1U);

    // The comment-count switch.
    harness_.commentCountsEnabled = false;
    harness_.commentCountsWatchers.notify();
    settle();
    EXPECT_FALSE(Testing::observesCommentCounts(*store_));
    EXPECT_EQ(harness_.commentCountsWatchers.pending(), 1U);

    // The display time zone: a new zone opens a new Today query.
    const auto todayQueries = harness_.calls("observeOpenTasksDueBefore");
    // The zone source changes before the notification is posted, so the reaction finds the new
    // zone when it runs. Exactly one more Today query is expected; two would mean that the
    // reaction of the first start ran too.
    harness_.zoneSource->set("Europe/Berlin");
    harness_.notifications.post(runtime::kSystemTimeZoneDidChangeNotification);
    ASSERT_TRUE(runtime::deliverPostedNotifications(harness_.notifications));
    settle();
    EXPECT_EQ(harness_.calls("observeOpenTasksDueBefore"), todayQueries + 1);

    // The account.
    publish(LocalInitialTaskListState::loading());
    EXPECT_FALSE(Testing::queriesToday(*store_));
}

TEST_F(TaskListStoreAccountTest, AStoppedStoreReactsToNothing) {
    store_->stop();
    harness_.visibility = domain::CompletedTaskVisibility::day7;
    harness_.visibilityWatchers.notify();
    publish(readyAsMember("w2"));

    EXPECT_TRUE(store_->listPageStates().empty());
    // A stopped store neither follows the published w2 nor forgets its request, so the w1 from
    // before the stop remains.
    EXPECT_EQ(store_->requestedWorkspaceID(), domain::WorkspaceId{"w1"});
    // The notification consumed the one watch left from the start, and a stopped store does not
    // register a new one.
    EXPECT_EQ(harness_.visibilityWatchers.pending(), 0U);
}

TEST_F(TaskListStoreAccountTest, LoadingKeepsTheWorkspacesAndDropsEverythingOfTheAccount) {
    // The draft and the batch selection are filled first, so that finding them empty after the
    // publish proves they were cleared and not merely never set.
    Testing::setComposerDraft(*store_, assignedDraft(userIDs({"u1"})));
    Testing::setBatchSelecting(*store_, true);
    ASSERT_FALSE(store_->listPageStates().empty());

    publish(LocalInitialTaskListState::loading());

    EXPECT_EQ(store_->workspaces().size(), 2U);
    EXPECT_TRUE(Testing::observesWorkspaces(*store_));
    EXPECT_TRUE(store_->listPageStates().empty());
    EXPECT_TRUE(Testing::pagedLists(*store_).empty());
    EXPECT_TRUE(store_->commentCounts().empty());
    EXPECT_FALSE(Testing::observesCommentCounts(*store_));
    // Counted on the publishing side: the store could report that it observes nothing while a
    // subscription was still held, and this would show it.
    EXPECT_EQ(harness_.commentCounts.subscribers(), 0U);
    EXPECT_FALSE(Testing::queriesToday(*store_));
    // Today goes back to loading and not to an empty ready result, which would claim that the
    // account has no tasks due.
    EXPECT_EQ(store_->todayQueryState(), AccountTaskQueryState{AccountTaskQueryState::Loading{}});
    EXPECT_FALSE(store_->batchSelection().isSelecting);
    EXPECT_TRUE(store_->composer().assigneeUserIds.empty());
    EXPECT_EQ(store_->composerDraft().scheduleDraft, std::nullopt);
    EXPECT_EQ(Testing::completedBoundary(*store_), std::nullopt);

    // Loading may still end with the same user, so the workspaces survived it above. With no
    // account there is nobody they could belong to, and both the rows and their query go.
    publish(LocalInitialTaskListState::noAccount());
    EXPECT_TRUE(store_->workspaces().empty());
    EXPECT_FALSE(Testing::observesWorkspaces(*store_));
}

TEST_F(TaskListStoreAccountTest, TheSameUserKeepsItsWorkspacesQueryWhichReadsAgain) {
    // The third workspace is stored without a change notice. It can therefore reach the store only
    // if the publish below makes the existing query read again, and the call count staying at 1
    // shows that no second query was opened.
    harness_.opener.store->setWorkspaces(std::vector<domain::Workspace>{
        workspaceOf("w1", {}), workspaceOf("w2", {}), workspaceOf("w3", {})});

    publish(readyAsMember("w2"));

    ASSERT_TRUE(runtime::runUntil([&] { return store_->workspaces().size() == 3; }));
    EXPECT_EQ(harness_.calls("observeWorkspaces"), 1U);
}

TEST_F(TaskListStoreAccountTest, ARequestedWorkspaceTheUserLeftGivesWayToTheReadyOne) {
    // The selection before a sync and the one expected after it, when the requested workspace is
    // no longer one of the user's.
    struct Case {
        TaskListRoute::Selection selection;
        TaskListRoute::Selection settled;
    };
    // L2 was chosen within the lost workspace, so it falls back to the first list of the ready
    // one. Today and the first list name no particular list and stay as they are.
    const std::vector<Case> cases = {
        {listSelection("L2"), TaskListRoute::FirstList{}},
        {TaskListRoute::Today{}, TaskListRoute::Today{}},
        {TaskListRoute::FirstList{}, TaskListRoute::FirstList{}},
    };
    for (const Case& test : cases) {
        Testing::setSelection(*store_, test.selection);
        Testing::setRequestedWorkspaceID(*store_, domain::WorkspaceId{"gone"});

        // The sync is called directly and its effect is checked without settling, so the
        // correction has to happen within the call itself.
        store_->syncAccountState();

        EXPECT_EQ(store_->requestedWorkspaceID(), domain::WorkspaceId{"w1"});
        EXPECT_EQ(store_->selection(), test.settled);
    }

    // A workspace the user still belongs to stays requested, and so does the list.
    Testing::setSelection(*store_, listSelection("L2"));
    // The ready workspace is still w1 here. Membership decides, not readiness: w2 is among the
    // user's workspace ids, so a switch whose data has not arrived yet is not undone by a sync.
    Testing::setRequestedWorkspaceID(*store_, domain::WorkspaceId{"w2"});
    store_->syncAccountState();
    EXPECT_EQ(store_->requestedWorkspaceID(), domain::WorkspaceId{"w2"});
    EXPECT_EQ(store_->selection(), listSelection("L2"));
}

TEST_F(TaskListStoreAccountTest, AssigneesWhoLeftTheWorkspaceAreDroppedInOrderWithOneChange) {
    Testing::setComposerDraft(*store_, assignedDraft(userIDs({"u1", "u2", "u3"})));
    // Attached after the draft is seeded, so the seeding is not counted and the expected single
    // signal belongs to the publish alone.
    QSignalSpy drafts(store_.get(), &TaskListStore::composerDraftChanged);

    // Only u2 is missing from the new members. The draft's u1, u2, u3 becomes u1, u3 in the same
    // order, and the schedule stays because the workspace is the same.
    publish(readyAsMember("w1", userIDs({"u", "u1", "u3"})));

    EXPECT_EQ(store_->composer().assigneeUserIds, userIDs({"u1", "u3"}));
    EXPECT_NE(store_->composerDraft().scheduleDraft, std::nullopt);
    EXPECT_EQ(drafts.count(), 1);
}

TEST_F(TaskListStoreAccountTest, AnotherWorkspaceResetsTheComposerAndEndsTheBatchSelection) {
    Testing::setComposerDraft(*store_, assignedDraft(userIDs({"u1"})));
    Testing::setBatchSelecting(*store_, true);
    store_->setColumnLayoutActive(true);
    store_->setListColumnVisible(domain::ListId{"L3"}, true);
    // Makes sure L3 is paged as a column before the switch, so its absence afterwards is a real
    // removal.
    ASSERT_TRUE(Testing::pagedLists(*store_).contains(domain::ListId{"L3"}));
    QSignalSpy drafts(store_.get(), &TaskListStore::composerDraftChanged);

    // The new workspace also has u1 as a member and a list L3. The empty assignees therefore come
    // from a reset and not from the membership filter, and L3 is dropped because the workspace
    // changed, not because the list is missing.
    publish(readyAsMember("w2", userIDs({"u", "u1"})));

    EXPECT_TRUE(store_->composer().assigneeUserIds.empty());
    EXPECT_EQ(store_->composerDraft().scheduleDraft, std::nullopt);
    EXPECT_EQ(drafts.count(), 1);
    EXPECT_FALSE(store_->batchSelection().isSelecting);
    EXPECT_FALSE(Testing::pagedLists(*store_).contains(domain::ListId{"L3"}));
    EXPECT_EQ(store_->composerDestination().selectedListID, std::nullopt);
}

TEST_F(TaskListStoreAccountTest, BatchSelectionEndsOnlyWhenItsAssigneesAreNotBeingSaved) {
    Testing::setBatchSelecting(*store_, true);
    // While the assignees are being saved, a request to end the batch is ignored and not queued:
    // the selection is still on after the flag is cleared, until the end is asked for again.
    Testing::setSavingBatchAssignees(*store_, true);
    store_->endBatchSelection();
    EXPECT_TRUE(store_->batchSelection().isSelecting);

    Testing::setSavingBatchAssignees(*store_, false);
    store_->endBatchSelection();
    EXPECT_FALSE(store_->batchSelection().isSelecting);
}

TEST_F(TaskListStoreAccountTest, CommentCountsFollowTheirSwitch) {
    EXPECT_EQ(store_->commentCounts(),
              (std::unordered_map<domain::TaskId, std::int64_t>{{domain::TaskId{"t1"}, 2}}));

    harness_.commentCountsEnabled = false;
    harness_.commentCountsWatchers.notify();
    settle();
    EXPECT_TRUE(store_->commentCounts().empty());
    EXPECT_EQ(harness_.commentCounts.subscribers(), 0U);

    // On again while the account is not ready: nothing is opened until it is.
    publish(LocalInitialTaskListState::loading());
    harness_.commentCountsEnabled = true;
    harness_.commentCountsWatchers.notify();
    settle();
    EXPECT_FALSE(Testing::observesCommentCounts(*store_));

    publish(readyAsMember("w1"));
    EXPECT_TRUE(Testing::observesCommentCounts(*store_));
    // One query came from the first start and one from the return to ready. Switching the counts
    // on while loading opened none, otherwise this would be 3.
    EXPECT_EQ(harness_.commentCountQueries, 2);
}

TEST_F(TaskListStoreAccountTest, AReopenAllScopeIsCurrentOnlyWhileItsListIsOnScreen) {
    // Builds a scope from its three parts, so that each of the refusals below differs from the
    // accepted one in exactly one of user, workspace and list.
    const auto scope = [](const char* user, const char* workspace, const char* list) {
        return TaskListReopenAllScope{.userID = domain::UserId{user},
                                      .workspaceID = domain::WorkspaceId{workspace},
                                      .listID = domain::ListId{list}};
    };
    Testing::setSelection(*store_, listSelection("L1"));
    EXPECT_TRUE(Testing::isReopenAllScopeCurrent(*store_, scope("u", "w1", "L1")));
    EXPECT_FALSE(Testing::isReopenAllScopeCurrent(*store_, scope("v", "w1", "L1")));
    EXPECT_FALSE(Testing::isReopenAllScopeCurrent(*store_, scope("u", "w2", "L1")));
    EXPECT_FALSE(Testing::isReopenAllScopeCurrent(*store_, scope("u", "w1", "L3")));

    // A visible column counts while columns are on, whatever list is selected.
    store_->setListColumnVisible(domain::ListId{"L3"}, true);
    // L3 is marked visible but the column layout is off, so it is not on screen and L1 is still
    // the list that counts.
    EXPECT_FALSE(Testing::isReopenAllScopeCurrent(*store_, scope("u", "w1", "L3")));
    store_->setColumnLayoutActive(true);
    store_->setListColumnVisible(domain::ListId{"L3"}, true);
    EXPECT_TRUE(Testing::isReopenAllScopeCurrent(*store_, scope("u", "w1", "L3")));

    // A running reopen-all stays current off screen, but never for a deleted list.
    Testing::setReopeningAll(*store_, true);
    // L2 is neither selected nor a visible column, yet it exists in the account's lists, which is
    // enough while a reopen-all is running. L9 is in no list, so even a running one is refused.
    EXPECT_TRUE(Testing::isReopenAllScopeCurrent(*store_, scope("u", "w1", "L2")));
    EXPECT_FALSE(Testing::isReopenAllScopeCurrent(*store_, scope("u", "w1", "L9")));
}

TEST_F(TaskListStoreAccountTest, ASyncCancelsAReopenAllThatNoLongerBelongsOnScreen) {
    Testing::setSelection(*store_, listSelection("L2"));
    Testing::askReopenAll(*store_, {.userID = domain::UserId{"u"},
                                    .workspaceID = domain::WorkspaceId{"w1"},
                                    .listID = domain::ListId{"L2"}});
    // A sync must not disturb a confirmation that still fits: L2 is selected and exists, so the
    // scope stays.
    store_->syncAccountState();
    EXPECT_NE(store_->reopenAllScope(), std::nullopt);

    Testing::setReopeningAll(*store_, true);
    const auto generation = store_->reopenAllGeneration();
    Testing::setSelection(*store_, listSelection("L1"));
    // Leaving L2 would not cancel a running reopen-all by itself, so the list is also removed from
    // the account. The ready state is taken out of the helper's result, edited and wrapped again;
    // taking it out would throw if the helper returned another kind of state.
    publish(LocalInitialTaskListState::ready([] {
        auto state = std::get<local_db::LocalReadyTaskListState>(readyAsMember("w1").value);
        std::erase_if(state.lists, [](const domain::List& list) { return list.id.value == "L2"; });
        return state;
    }()));

    EXPECT_EQ(store_->reopenAllScope(), std::nullopt);
    EXPECT_EQ(store_->reopenAllConfirmation(), std::nullopt);
    EXPECT_EQ(store_->reopenAllGeneration(), generation + 1);
    // Cancelling withdraws the scope and the confirmation and moves the generation on by one, but
    // it leaves the running flag set.
    EXPECT_TRUE(store_->reopeningAll());
}

}  // namespace
}  // namespace quorla::app_composition
