/*
 * Checks the parts of the list manager store outside its dialogs: the rows it derives from the
 * account state, the creation of lists, and selecting or closing. Creating reads the text set with
 * setCreateName, places the new list behind the last one in display order and commits it to the
 * fake repository. A refused name becomes the field's own error, while other failures are posted
 * as numbered notices. Signal spies count the changes, so a superfluous signal fails a test as
 * well as a missing one.
 */
#include "AppComposition/ListManager/ListManagerStore.h"

#include <optional>
#include <string>
#include <variant>
#include <vector>

#include <gtest/gtest.h>

#include <QSignalSpy>

#include "AppComposition/testing/ListManagerStoreHarness.h"
#include "Runtime/testing/EventLoopDriving.h"

namespace quorla::app_composition {
namespace list_manager_store_test {

using app_logic::ListManagerNotice;
using app_logic::ListManagerNoticeRequest;
using app_logic::ListManagerRow;
using app_logic::testing::listOf;
using testing::ListManagerStoreHarness;
using testing::numberedLists;

// Takes the command from the outbox entry, which names the neighbours of the new list. A missing
// entry or another kind of command throws.
const sync::CreateListCommand& createCommand(const ListManagerStoreHarness& harness,
                                             std::size_t index = 0) {
    return std::get<sync::CreateListCommand>(
        harness.opener.repository->listMutations.at(index).outboxEntry.mutation.command.value);
}

TEST(ListManagerStoreRows, FollowTheAccountStateInDisplayOrderWithTheSelection) {
    // The keys are a for l1 and b for both l2 and l3. That gives l1 first, then l2 before l3 by
    // id, while l2 is selected for being first in the state.
    ListManagerStoreHarness harness({listOf("l2", "b"), listOf("l1", "a"), listOf("l3", "b")});
    QSignalSpy rowsChanged(harness.store.get(), &ListManagerStore::rowsChanged);

    // The selected list is the state's first; equal keys order by identifier.
    EXPECT_EQ(harness.store->rows(), (std::vector<ListManagerRow>{
                                         {.id = {"l1"}, .name = "List l1", .isSelected = false},
                                         {.id = {"l2"}, .name = "List l2", .isSelected = true},
                                         {.id = {"l3"}, .name = "List l3", .isSelected = false},
                                     }));

    // The whole list is replaced, yet the rows announce it with a single signal.
    harness.publishLists({listOf("l3", "c")});
    EXPECT_EQ(harness.rowIDs(), std::vector<std::string>{"l3"});
    EXPECT_EQ(rowsChanged.count(), 1);

    // A state that is not ready has no lists to show, so the rows are emptied and not kept from
    // before.
    harness.publish(local_db::LocalInitialTaskListState::loading());
    EXPECT_TRUE(harness.store->rows().empty());
    EXPECT_EQ(rowsChanged.count(), 2);
}

TEST(ListManagerStoreCreate, PlacesTheNewListAfterTheLastAndEmptiesTheField) {
    ListManagerStoreHarness harness({listOf("l2", "b"), listOf("l1", "a")});
    auto& store = *harness.store;
    QSignalSpy busy(&store, &ListManagerStore::busyChanged);
    // The text is cleaned when it is set, not when the list is created: the pair "\r\n" becomes
    // one space.
    store.setCreateName("A\r\nB");
    EXPECT_EQ(store.createName(), "A B");

    runtime::runToCompletion(store.create());

    ASSERT_EQ(harness.opener.repository->listMutations.size(), 1U);
    const auto& created = harness.opener.repository->listMutations.front().nextList;
    EXPECT_EQ(created.id, domain::ListId{"new-1"});
    EXPECT_EQ(created.name.value, "A B");
    // The last list is found by order key: l2 has key b and comes after l1 with key a, although it
    // is first in the state.
    EXPECT_EQ(createCommand(harness).previousListId, domain::ListId{"l2"});
    EXPECT_EQ(createCommand(harness).nextListId, std::nullopt);
    EXPECT_EQ(store.createName(), "");
    EXPECT_EQ(store.notice(), std::nullopt);
    // Raised and lowered once; neither selected nor opened.
    EXPECT_EQ(busy.count(), 2);
    EXPECT_FALSE(store.busy());
    EXPECT_TRUE(harness.openedLists.empty());
}

TEST(ListManagerStoreCreate, TheListLimitIsOneHundredListsPerWorkspace) {
    // With 99 lists one more still fits and makes 100; with 100 the creation is refused.
    for (const int count : {99, 100}) {
        ListManagerStoreHarness harness(numberedLists(count));
        auto& store = *harness.store;
        store.setCreateName("Groceries");

        runtime::runToCompletion(store.create());

        if (count == 100) {
            EXPECT_EQ(store.notice(),
                      (ListManagerNoticeRequest{.id = 1, .value = ListManagerNotice::listLimit}));
            EXPECT_EQ(harness.opener.repository->commitCount(), 0U);
            // The text stays in the field after a refusal, whereas a successful creation empties
            // it.
            EXPECT_EQ(store.createName(), "Groceries");
            EXPECT_EQ(harness.createdLists, 0);
        } else {
            ASSERT_EQ(harness.opener.repository->listMutations.size(), 1U);
            // The number of lists is high enough to show that l99 is sorted last, and not l9 as
            // comparing plain ids would have it.
            EXPECT_EQ(createCommand(harness).previousListId, domain::ListId{"l99"});
            EXPECT_EQ(createCommand(harness).nextListId, std::nullopt);
            EXPECT_EQ(store.notice(), std::nullopt);
        }
        EXPECT_FALSE(store.busy());
    }
}

TEST(ListManagerStoreCreate, AnEmptyWorkspaceGetsItsFirstListWithoutNeighbours) {
    ListManagerStoreHarness harness;
    auto state = app_logic::testing::readyState();
    // Leaves a ready state with a workspace but no lists, which is different from a state that is
    // still loading.
    std::get<local_db::LocalReadyTaskListState>(state.value).lists.clear();
    harness.publish(std::move(state));
    ASSERT_TRUE(harness.store->rows().empty());
    harness.store->setCreateName("First");

    runtime::runToCompletion(harness.store->create());

    ASSERT_EQ(harness.opener.repository->listMutations.size(), 1U);
    EXPECT_EQ(createCommand(harness).previousListId, std::nullopt);
    EXPECT_EQ(createCommand(harness).nextListId, std::nullopt);
}

// The error belongs to the text that was refused, so any new text clears it before it is checked
// again.
TEST(ListManagerStoreCreate, ARefusedNameIsTheFieldsErrorUntilTheTextChanges) {
    ListManagerStoreHarness harness;
    auto& store = *harness.store;
    QSignalSpy errors(&store, &ListManagerStore::createNameErrorChanged);
    store.setCreateName(std::string(201, 'x'));
    runtime::runToCompletion(store.create());
    EXPECT_EQ(store.createNameError(), "LIST_NAME_TOO_LONG");

    // Even an empty text clears the old error; that it is refused too comes out only when the list
    // is created.
    store.setCreateName("");
    EXPECT_EQ(store.createNameError(), std::nullopt);
    runtime::runToCompletion(store.create());

    EXPECT_EQ(store.createNameError(), "LIST_NAME_REQUIRED");
    EXPECT_EQ(store.createNameErrorText(), QStringLiteral("LIST_NAME_REQUIRED"));
    // A refused name is shown at the field alone, without a notice.
    EXPECT_EQ(store.notice(), std::nullopt);
    EXPECT_EQ(harness.opener.repository->commitCount(), 0U);
    // The three changes are too long, cleared and required. The clearing further down comes after
    // this count.
    EXPECT_EQ(errors.count(), 3);
    store.setCreateName("x");
    EXPECT_EQ(store.createNameError(), std::nullopt);
    EXPECT_EQ(store.createNameErrorText(), QString());
}

// Two different causes, a failed commit and a state that is not ready, lead to the same notice;
// only the id goes from 1 to 2.
TEST(ListManagerStoreCreate, OtherFailuresPostOperationFailedWithConsecutiveIDs) {
    ListManagerStoreHarness harness;
    auto& store = *harness.store;
    QSignalSpy notices(&store, &ListManagerStore::noticeChanged);
    store.setCreateName("Groceries");
    harness.opener.repository->failWith(local_db::LocalRepositoryWriteError::transactionFailed());
    runtime::runToCompletion(store.create());
    // While the state is loading there is no workspace to put the list in, so this attempt has to
    // fail as well.
    harness.publish(local_db::LocalInitialTaskListState::loading());
    runtime::runToCompletion(store.create());

    EXPECT_EQ(store.notice(),
              (ListManagerNoticeRequest{.id = 2, .value = ListManagerNotice::operationFailed}));
    EXPECT_EQ(notices.count(), 2);
    // The name survives both failures, so the user can try again without typing it anew.
    EXPECT_EQ(store.createName(), "Groceries");
    EXPECT_EQ(store.createNameError(), std::nullopt);
    EXPECT_FALSE(store.busy());
}

TEST(ListManagerStoreSelection, SelectsTheListThenOpensItAndClosesOnRequest) {
    ListManagerStoreHarness harness;
    auto& store = *harness.store;

    // Selecting is a task because the local store is asked for the list first; the list is opened
    // at its end.
    runtime::runToCompletion(store.selectList({"l2"}));
    store.close();

    EXPECT_EQ(harness.opener.store->requests().back().listId, "l2");
    EXPECT_EQ(harness.openedLists, std::vector<domain::ListId>{{"l2"}});
    EXPECT_EQ(harness.closes, 1);
}

}  // namespace list_manager_store_test
}  // namespace quorla::app_composition
