/*
 * Checks reordering of lists by drag and drop, where a move shows at once under a provisional
 * order key and is saved by a task running behind it. store.move returns the handle of that task,
 * or nothing if no save was started, and the tests run the event loop until it has finished.
 * Between the two steps they look at the displayed order and at what else the store lets through.
 * Afterwards the rows must follow the stored lists again, whether the save succeeded, failed or
 * outlived the store.
 */
#include <optional>
#include <set>
#include <string>
#include <variant>
#include <vector>

#include <gtest/gtest.h>

#include <QSignalSpy>

#include "AppComposition/ListManager/ListManagerStore.h"
#include "AppComposition/testing/ListManagerStoreHarness.h"
#include "Runtime/testing/EventLoopDriving.h"

namespace quorla::app_composition {
namespace list_manager_store_move_test {

using app_logic::ListManagerNotice;
using app_logic::ListManagerNoticeRequest;
using app_logic::testing::listOf;
using testing::ListManagerStoreHarness;
using testing::numberedLists;

using RowIDs = std::vector<std::string>;

// Runs the loop until the reorder task has ended.
void finish(const runtime::TaskHandle<void>& saving) {
    // A fatal failure leaves only this helper; the calling test carries on with its own checks.
    ASSERT_TRUE(runtime::runUntil([&] { return saving.isFinished(); }));
}

// Both at(0) and std::get throw when there is no mutation or it holds another command, so a wrong
// save fails the test at this point.
const sync::MoveListCommand& moveCommand(const ListManagerStoreHarness& harness) {
    return std::get<sync::MoveListCommand>(
        harness.opener.repository->listMutations.at(0).outboxEntry.mutation.command.value);
}

TEST(ListManagerStoreMove, TheMovedRowShowsInItsPlaceUntilTheLocalStateHasIt) {
    ListManagerStoreHarness harness;
    auto& store = *harness.store;

    // The target is a gap in the old order, not a final index: gap 3 lies behind l3, so l1 ends up
    // last at index 2.
    auto saving = store.move({0}, 3);

    ASSERT_TRUE(saving.has_value());
    // The loop has not run yet, so busy and the new order must already be set by the call itself.
    EXPECT_TRUE(store.busy());
    EXPECT_EQ(harness.rowIDs(), (RowIDs{"l2", "l3", "l1"}));
    // The provisional key lies after the last list and ends with the injected suffix.
    const auto shown = harness.shownLists();
    const auto moved = std::ranges::find(shown, domain::ListId{"l1"}, &domain::List::id);
    ASSERT_NE(moved, shown.end());
    EXPECT_TRUE(moved->orderKey.value.ends_with("~s-1")) << moved->orderKey.value;

    // The local store has the move by the time the controller reads again.
    harness.opener.store->setTaskList(app_logic::testing::readyState(
        "u", "w1", {listOf("l1", "k004"), numberedLists(3)[1], numberedLists(3)[2]}));
    finish(*saving);

    ASSERT_EQ(harness.opener.repository->listMutations.size(), 1U);
    // The list is sent with its stored key; the action makes the key that is saved.
    EXPECT_EQ(moveCommand(harness).previousListId, domain::ListId{"l3"});
    // Nothing follows a list that was moved to the end.
    EXPECT_EQ(moveCommand(harness).nextListId, std::nullopt);
    // The shown lists keep the order of the state, so l1 is still in front here; the rows sort by
    // key, and "k004" puts it last.
    EXPECT_EQ(harness.shownLists().front().orderKey.value, "k004");
    EXPECT_EQ(harness.rowIDs(), (RowIDs{"l2", "l3", "l1"}));
    EXPECT_FALSE(store.busy());
    EXPECT_EQ(store.notice(), std::nullopt);
}

// Gaps 0 and 1 are the two sides of the first row, so dropping it into either leaves it where it
// is.
TEST(ListManagerStoreMove, ADropThatKeepsTheOrderDoesNothing) {
    ListManagerStoreHarness harness;
    auto& store = *harness.store;
    QSignalSpy busy(&store, &ListManagerStore::busyChanged);

    for (const std::ptrdiff_t to : {0, 1}) {
        EXPECT_EQ(store.move({0}, to), std::nullopt) << to;
    }

    EXPECT_EQ(busy.count(), 0);
    // No suffix is used up, which means that no provisional key was even begun.
    EXPECT_EQ(harness.suffixes->draws(), 0);
    EXPECT_EQ(harness.rowIDs(), (RowIDs{"l1", "l2", "l3"}));
}

// The second round shows that a failed save leaves the store ready for another move, and that a
// repeated failure gets a new id.
TEST(ListManagerStoreMove, AFailedSaveShowsTheStoredOrderAgain) {
    ListManagerStoreHarness harness;
    auto& store = *harness.store;
    QSignalSpy notices(&store, &ListManagerStore::noticeChanged);
    harness.opener.repository->failWith(local_db::LocalRepositoryWriteError::transactionFailed());

    for (const int id : {1, 2}) {
        // Dropping the last row into gap 0 puts l3 in front of l1.
        auto saving = store.move({2}, 0);
        ASSERT_TRUE(saving.has_value());
        EXPECT_EQ(harness.rowIDs(), (RowIDs{"l3", "l1", "l2"}));
        finish(*saving);

        EXPECT_EQ(harness.rowIDs(), (RowIDs{"l1", "l2", "l3"}));
        EXPECT_EQ(store.notice(), (ListManagerNoticeRequest{
                                      .id = id, .value = ListManagerNotice::operationFailed}));
        EXPECT_FALSE(store.busy());
    }
    EXPECT_EQ(notices.count(), 2);
}

TEST(ListManagerStoreMove, WhileAReorderRunsEveryOtherChangeIsDropped) {
    ListManagerStoreHarness harness;
    auto& store = *harness.store;
    auto saving = store.move({0}, 2);
    ASSERT_TRUE(saving.has_value());
    // A copy to compare with, as the events below must leave the flow untouched.
    const auto flow = store.flow();

    runtime::runToCompletion(
        store.send({app_logic::ListManagerFlowEvent::OpenMenu{domain::ListId{"l1"}}}));
    store.setCreateName("Groceries");
    runtime::runToCompletion(store.create());
    // A second move gets no handle and is dropped, not queued until the first has ended.
    EXPECT_EQ(store.move({1}, 0), std::nullopt);

    EXPECT_EQ(store.flow(), flow);
    EXPECT_EQ(harness.createdLists, 0);
    finish(*saving);
    // The one commit is the reorder; neither the creation nor the second move was made up for
    // afterwards.
    EXPECT_EQ(harness.opener.repository->commitCount(), 1U);
    // Selecting and closing do not wait.
    auto later = store.move({0}, 2);
    ASSERT_TRUE(later.has_value());
    // The second reorder is still under way here, as its handle is finished only at the end.
    runtime::runToCompletion(store.selectList({"l3"}));
    store.close();
    EXPECT_EQ(harness.openedLists, std::vector<domain::ListId>{{"l3"}});
    EXPECT_EQ(harness.closes, 1);
    finish(*later);
}

TEST(ListManagerStoreMove, AKeyThatCannotBeMadePostsOperationFailed) {
    ListManagerStoreHarness harness;
    // Replaces the harness's store by one whose generator yields text that cannot serve as a key
    // suffix.
    harness.store = std::make_unique<ListManagerStore>(
        &harness.accountData, [] { return domain::ListId{"new"}; }, [](const domain::ListId&) {},
        [] {}, std::make_shared<app_logic::testing::CountingUUIDGenerator>("not a suffix "));

    // The key is made before anything is displayed, so its failure gives no handle, no busy state
    // and no changed row.
    EXPECT_EQ(harness.store->move({0}, 2), std::nullopt);

    EXPECT_EQ(harness.store->notice(),
              (ListManagerNoticeRequest{.id = 1, .value = ListManagerNotice::operationFailed}));
    EXPECT_FALSE(harness.store->busy());
    EXPECT_EQ(harness.rowIDs(), (RowIDs{"l1", "l2", "l3"}));
}

// The displayed move belongs to the account data and not to the store, so it has to be taken back
// even when nobody is left to post a notice.
TEST(ListManagerStoreMove, AStoreClosedDuringAFailedSaveStillEndsTheDisplayedMove) {
    ListManagerStoreHarness harness;
    harness.opener.repository->failWith(local_db::LocalRepositoryWriteError::transactionFailed());
    auto saving = harness.store->move({0}, 3);
    ASSERT_TRUE(saving.has_value());
    // Destroys the store while its task is running; the handle held here keeps the test able to
    // wait for the end.
    harness.store.reset();

    finish(*saving);

    EXPECT_EQ(harness.shownLists(), numberedLists(3));
}

}  // namespace list_manager_store_move_test
}  // namespace quorla::app_composition
