/*
 * Drives the list manager's menu, rename and delete dialogs by sending flow events to a store
 * built on a fake repository. A scenario starts from its own harness, and an event is run to its
 * end before the next one goes out, because an event is read in the stage that the previous one
 * left behind. The checks look at three places: the flow stage with its dialog request, the
 * notice, and the mutations that reached the repository. Failures are set up on the harness
 * beforehand, by changing the published lists, the stored tasks or the outcome of a commit.
 */
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include <gtest/gtest.h>

#include <QSignalSpy>

#include "AppComposition/ListManager/ListManagerStore.h"
#include "AppComposition/testing/ListManagerStoreHarness.h"
#include "Runtime/testing/EventLoopDriving.h"

namespace quorla::app_composition {
namespace list_manager_store_flow_test {

using app_logic::ListManagerFlowEvent;
using app_logic::ListManagerFlowStage;
using app_logic::ListManagerMenuAction;
using app_logic::ListManagerNotice;
using app_logic::ListManagerNoticeRequest;
using testing::ListManagerStoreHarness;
using testing::numberedLists;
using testing::tasksOfList;

// Waits for the task behind the event, so the assertions that follow see the settled flow and not
// a read or commit still under way.
void send(ListManagerStore& store, ListManagerFlowEvent event) {
    runtime::runToCompletion(store.send(std::move(event)));
}

// RunAction names the list itself, so a delete can start without opening the list's menu first.
ListManagerFlowEvent deleteRequest(std::string listId) {
    return {ListManagerFlowEvent::RunAction{.listId = {std::move(listId)},
                                            .action = ListManagerMenuAction::remove}};
}

// Notice ids count up from 1 in each store, so an expected id also tells how many notices were
// posted up to that point.
ListManagerNoticeRequest noticeOf(int id, ListManagerNotice value) {
    return {.id = id, .value = value};
}

// A refused name is reported inside the dialog, while an accepted one is committed and ends the
// flow; both happen here in one session.
TEST(ListManagerStoreRename, ARefusedNameReopensTheDialogWithTheCode) {
    ListManagerStoreHarness harness;
    auto& store = *harness.store;
    send(store, {ListManagerFlowEvent::OpenMenu{{"l2"}}});
    send(store, {ListManagerFlowEvent::MenuSelect{"rename"}});
    ASSERT_EQ(store.flow().stage, (ListManagerFlowStage{ListManagerFlowStage::Rename{{"l2"}}}));
    // The dialog starts out with the list's present name.
    ASSERT_EQ(store.flow().rename.initialValue, "List l2");

    send(store, {ListManagerFlowEvent::RenameConfirm{""}});

    EXPECT_EQ(store.flow().stage, (ListManagerFlowStage{ListManagerFlowStage::Rename{{"l2"}}}));
    // The dialog comes back with the refused text, here the empty string, and not with "List l2"
    // again.
    EXPECT_EQ(store.flow().rename, (app_logic::ListManagerRenameRequest{
                                       .initialValue = "", .error = "LIST_NAME_REQUIRED"}));
    // The stage is the same value before and after the refusal, so only this number shows that the
    // dialog has to open again: 1 for the first opening, 2 for the reopening.
    EXPECT_EQ(store.flow().renameDialogRequestId, 2);
    EXPECT_EQ(store.notice(), std::nullopt);
    EXPECT_EQ(harness.opener.repository->commitCount(), 0U);

    // A line break in the typed name becomes a space, so "Errands\nWeekly" is saved as "Errands
    // Weekly".
    send(store, {ListManagerFlowEvent::RenameConfirm{"Errands\nWeekly"}});

    ASSERT_EQ(harness.opener.repository->listMutations.size(), 1U);
    const auto& renamed = harness.opener.repository->listMutations.front().nextList;
    EXPECT_EQ(renamed.id, domain::ListId{"l2"});
    EXPECT_EQ(renamed.name.value, "Errands Weekly");
    // A default-constructed stage means that no menu or dialog is open.
    EXPECT_EQ(store.flow().stage, ListManagerFlowStage{});
    EXPECT_FALSE(store.busy());
}

TEST(ListManagerStoreRename, AListGoneOrAFailedCommitPostsOperationFailed) {
    ListManagerStoreHarness harness;
    auto& store = *harness.store;
    send(store, {ListManagerFlowEvent::RunAction{.listId = {"l2"},
                                                 .action = ListManagerMenuAction::rename}});
    // Only l1 is left after this, so the list being renamed disappears while its dialog is open.
    harness.publishLists(numberedLists(1));
    send(store, {ListManagerFlowEvent::RenameConfirm{"Errands"}});
    EXPECT_EQ(store.notice(), noticeOf(1, ListManagerNotice::operationFailed));

    send(store, {ListManagerFlowEvent::RunAction{.listId = {"l1"},
                                                 .action = ListManagerMenuAction::rename}});
    // Set only now, so the first notice can come from nothing but the missing list.
    harness.opener.repository->failWith(local_db::LocalRepositoryWriteError::transactionFailed());
    send(store, {ListManagerFlowEvent::RenameConfirm{"Errands"}});

    // Both notices have the same value; the id 2 is what makes the second one a new notice.
    EXPECT_EQ(store.notice(), noticeOf(2, ListManagerNotice::operationFailed));
    // Unlike a refused name, a failed commit does not bring the dialog back.
    EXPECT_EQ(store.flow().stage, ListManagerFlowStage{});
    EXPECT_FALSE(store.busy());
}

TEST(ListManagerStoreDelete, ARequestCountsTheTasksBeforeTheDialogOpens) {
    ListManagerStoreHarness harness;
    auto& store = *harness.store;
    *harness.opener.listTasks = {{"l2", tasksOfList("l2", 3)}};
    // Created before the request, so that it sees busy go up as well as down.
    QSignalSpy busy(&store, &ListManagerStore::busyChanged);

    send(store, deleteRequest("l2"));

    EXPECT_EQ(store.flow().stage, (ListManagerFlowStage{ListManagerFlowStage::ConfirmDelete{
                                      .listId = {"l2"}, .taskCount = 3}}));
    // The first delete dialog of this store; the number rises with each opening, as it does for
    // renaming.
    EXPECT_EQ(store.flow().deleteDialogRequestId, 1);
    // One signal when the count of tasks begins and one when it is done.
    EXPECT_EQ(busy.count(), 2);
    EXPECT_FALSE(store.busy());
}

// When the tasks cannot be counted, no dialog opens and the stage from before the request stays,
// here the open menu of l3.
TEST(ListManagerStoreDelete, AVanishedListOrAFailedCountLeavesTheFlow) {
    ListManagerStoreHarness harness;
    auto& store = *harness.store;
    send(store, {ListManagerFlowEvent::OpenMenu{{"l3"}}});
    // This is a copy, so it keeps the earlier flow whatever the store does next.
    const auto opened = store.flow();
    QSignalSpy flows(&store, &ListManagerStore::flowChanged);
    (*harness.opener.listTasks)["l3"] =
        std::unexpected(local_db::LocalRepositoryReadError::queryFailed);

    // No list has this id. The request for l3 below gets further: that list exists, but reading
    // its tasks fails.
    send(store, deleteRequest("gone"));
    EXPECT_EQ(store.notice(), noticeOf(1, ListManagerNotice::operationFailed));
    send(store, deleteRequest("l3"));
    EXPECT_EQ(store.notice(), noticeOf(2, ListManagerNotice::operationFailed));

    EXPECT_EQ(store.flow(), opened);
    // The signal must not even be sent for a flow that is equal to the old one.
    EXPECT_EQ(flows.count(), 0);
    EXPECT_FALSE(store.busy());
}

// Covers both sides of the task limit: 400 tasks still go with their list, 401 are refused with a
// notice and nothing is committed.
TEST(ListManagerStoreDelete, DeletesTheListWithItsTasksOnConfirmation) {
    struct Case {
        int tasks;
        // Expected flag of the command: true when the dialog counted no tasks, false when tasks
        // are to be deleted along with the list.
        bool requireEmpty;
        std::optional<ListManagerNoticeRequest> notice;
    };
    for (const auto& [tasks, requireEmpty, notice] : std::vector<Case>{
             {0, true, std::nullopt},
             {400, false, std::nullopt},
             {401, false, noticeOf(1, ListManagerNotice::deleteWithTasksLimit)},
         }) {
        ListManagerStoreHarness harness;
        auto& store = *harness.store;
        *harness.opener.listTasks = {{"l2", tasksOfList("l2", tasks)}};
        send(store, deleteRequest("l2"));
        // Taken after the request has done its own reading, so that a higher number later can only
        // come from the confirmation.
        const auto reads = harness.opener.store->readsStarted();

        send(store, {ListManagerFlowEvent::DeleteConfirm{}});

        EXPECT_EQ(store.notice(), notice) << tasks;
        if (notice) {
            EXPECT_EQ(harness.opener.repository->commitCount(), 0U);
        } else {
            // Has to be a fatal check, because front() on an empty vector is undefined.
            ASSERT_EQ(harness.opener.repository->listDeletions.size(), 1U) << tasks;
            const auto& mutation = harness.opener.repository->listDeletions.front().mutation;
            EXPECT_EQ(mutation.listId, domain::ListId{"l2"});
            EXPECT_EQ(mutation.command,
                      sync::ListMutationCommand{
                          sync::ListMutationCommand::DeleteListWithTasks{requireEmpty}});
            // The local state was read again once the deletion was committed.
            EXPECT_GT(harness.opener.store->readsStarted(), reads);
        }
        // The dialog is gone in all three cases, also when the deletion was refused.
        EXPECT_EQ(store.flow().stage, ListManagerFlowStage{});
        EXPECT_FALSE(store.busy());
    }
}

// The rule is checked against the lists as they are at confirmation, since their number can change
// after the dialog has opened.
TEST(ListManagerStoreDelete, TheOnlyListOfTheWorkspaceIsNeverDeleted) {
    ListManagerStoreHarness harness(numberedLists(2));
    auto& store = *harness.store;
    // Two lists exist at this point, so the request itself posts no notice; the id 1 expected
    // below confirms it.
    send(store, deleteRequest("l1"));
    // The other list went while the dialog was open.
    harness.publishLists(numberedLists(1));

    send(store, {ListManagerFlowEvent::DeleteConfirm{}});

    EXPECT_EQ(store.notice(), noticeOf(1, ListManagerNotice::lastListDeleteForbidden));
    EXPECT_EQ(harness.opener.repository->commitCount(), 0U);
}

// The move takes three events: request the deletion, switch to choosing a destination, then pick
// the list. Only the last one commits.
TEST(ListManagerStoreDelete, MovingTheTasksSelectsAndOpensTheDestination) {
    ListManagerStoreHarness harness;
    auto& store = *harness.store;
    *harness.opener.listTasks = {{"l1", tasksOfList("l1", 2)}};
    send(store, deleteRequest("l1"));
    send(store, {ListManagerFlowEvent::DeleteChooseDestination{}});
    ASSERT_EQ(store.flow().stage,
              (ListManagerFlowStage{ListManagerFlowStage::Destination{{"l1"}}}));

    // In the destination stage the menu's value is the id of a list, whereas in a list's menu it
    // is the name of an action.
    send(store, {ListManagerFlowEvent::MenuSelect{"l3"}});

    // Deletion and move arrive as one record, so the repository gets a single change and not a
    // move followed by a deletion.
    ASSERT_EQ(harness.opener.repository->listDeletionsAndMoves.size(), 1U);
    const auto& committed = harness.opener.repository->listDeletionsAndMoves.front();
    EXPECT_EQ(committed.sourceListId, domain::ListId{"l1"});
    EXPECT_EQ(committed.destinationListId, domain::ListId{"l3"});
    EXPECT_EQ(committed.workspaceId, domain::WorkspaceId{"w1"});
    // The newest request to the local store is for l3, which shows that the destination was
    // selected before the final check that it was also opened.
    EXPECT_EQ(harness.opener.store->requests().back().listId, "l3");
    EXPECT_EQ(harness.openedLists, std::vector<domain::ListId>{{"l3"}});
    EXPECT_EQ(store.notice(), std::nullopt);
    EXPECT_FALSE(store.busy());
}

// After a failed move the destination is neither selected nor opened, and the notice tells the two
// causes apart.
TEST(ListManagerStoreDelete, FailedMovesPostTheirNotices) {
    struct Case {
        const char* name;
        // The limit of 400 holds for moving too, so 401 is the smallest count that fails, but with
        // a notice of its own.
        int tasks;
        bool commitFails;
        ListManagerNotice notice;
    };
    for (const auto& [name, tasks, commitFails, notice] : std::vector<Case>{
             {"too many tasks", 401, false, ListManagerNotice::deleteTaskLimit},
             {"a failed commit", 1, true, ListManagerNotice::operationFailed},
         }) {
        ListManagerStoreHarness harness;
        auto& store = *harness.store;
        *harness.opener.listTasks = {{"l1", tasksOfList("l1", tasks)}};
        // Can be set this early because the request and the choice of destination only read; the
        // commit is the first step to meet the failure.
        if (commitFails) {
            harness.opener.repository->failWith(
                local_db::LocalRepositoryWriteError::transactionFailed());
        }
        send(store, deleteRequest("l1"));
        send(store, {ListManagerFlowEvent::DeleteChooseDestination{}});
        send(store, {ListManagerFlowEvent::MenuSelect{"l2"}});

        EXPECT_EQ(store.notice(), noticeOf(1, notice)) << name;
        EXPECT_NE(harness.opener.store->requests().back().listId, "l2") << name;
        EXPECT_TRUE(harness.openedLists.empty()) << name;
        EXPECT_FALSE(store.busy()) << name;
    }
}

}  // namespace list_manager_store_flow_test
}  // namespace quorla::app_composition
