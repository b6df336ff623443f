/*
 * Runs the list manager's flows against a real account database and checks both what is stored and
 * what is shown. Events go through send(), which waits for each to finish, so stored tasks can be
 * read straight afterwards. The shown lists come from the account data store, which may catch up
 * with the database later, so they are polled with runUntil. The callback given to the store
 * records the lists it asks to open.
 */
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include <gtest/gtest.h>

#include "AppComposition/AccountData/AccountDataStore.h"
#include "AppComposition/ListManager/ListManagerStore.h"
#include "AppComposition/testing/LocalAccountFixture.h"
#include "AppLogic/testing/AccountData/AccountDataFixtures.h"
#include "AppLogic/testing/Actions/CountingUUIDGenerator.h"
#include "AppLogic/testing/LocalMCP/LocalMCPTestAccount.h"
#include "Runtime/testing/EventLoopDriving.h"

namespace quorla::app_composition {
namespace list_manager_store_database_flow_test {

using app_logic::ListManagerFlowEvent;
using app_logic::ListManagerMenuAction;
using app_logic::testing::listOf;
using app_logic::testing::testTask;
using IDs = std::vector<std::string>;

// Over a real account database: lists "l1", "l2" and "l3" in that order, "t1" and "t2" in "l1"
// and "t3" in "l2"; the list manager and the account data store over the connected controller.
class ListManagerStoreDatabaseFlowTest : public ::testing::Test {
protected:
    // The store uses accountData_, so it is destroyed first. Offloaded work is then finished while
    // the account fixture is still there for it.
    ~ListManagerStoreDatabaseFlowTest() override {
        store_.reset();
        runtime::finishOffloadedWork();
    }

    void send(ListManagerFlowEvent event) {
        runtime::runToCompletion(store_->send(std::move(event)));
    }

    // The lists of the account data store's ready state, in display order.
    [[nodiscard]] std::vector<domain::List> shownLists() const {
        std::vector<domain::List> lists;
        // The order comes from the list manager's rows and the contents from the account data,
        // matched by ID. A row whose list is not in the ready state is left out.
        for (const auto& row : store_->rows()) {
            const auto* ready =
                std::get_if<local_db::LocalReadyTaskListState>(&accountData_.state().local.value);
            // Without a ready state the result is empty, so a runUntil over it keeps polling
            // instead of failing.
            if (ready == nullptr) {
                return {};
            }
            for (const domain::List& list : ready->lists) {
                if (list.id == row.id) {
                    lists.push_back(list);
                }
            }
        }
        return lists;
    }
    [[nodiscard]] IDs shownListIDs() const {
        IDs ids;
        for (const domain::List& list : shownLists()) {
            ids.push_back(list.id.value);
        }
        return ids;
    }

    testing::LocalAccountFixture account_{
        {listOf("l1", "a"), listOf("l2", "b"), listOf("l3", "c")},
        {testTask("t1", "l1", "a"), testTask("t2", "l1", "b"), testTask("t3", "l2", "a")}};
    AccountDataStore accountData_{account_.controller()};
    std::vector<domain::ListId> opened_;
    // Declared after accountData_ and opened_, which it is handed by pointer and through the
    // callback. The counting generator's IDs start with "s-", the first being "s-1", which the
    // move test looks for.
    std::unique_ptr<ListManagerStore> store_ = std::make_unique<ListManagerStore>(
        &accountData_, [] { return domain::ListId{"new-list"}; },
        [this](const domain::ListId& list) { opened_.push_back(list); }, [] {},
        std::make_shared<app_logic::testing::CountingUUIDGenerator>("s-"));
};

TEST_F(ListManagerStoreDatabaseFlowTest, ARenameIsStoredAndShown) {
    send({ListManagerFlowEvent::OpenMenu{{"l2"}}});
    send({ListManagerFlowEvent::MenuSelect{"rename"}});

    send({ListManagerFlowEvent::RenameConfirm{"Errands"}});

    // The size is checked before lists[1] is read, as the list may still be empty while polling.
    // Index 1 is "l2", the list whose menu was opened.
    ASSERT_TRUE(runtime::runUntil([&] {
        const auto lists = shownLists();
        return lists.size() == 3 && lists[1].name.value == "Errands";
    }));
    EXPECT_EQ(store_->notice(), std::nullopt);
    EXPECT_FALSE(store_->busy());
}

TEST_F(ListManagerStoreDatabaseFlowTest, ADeletedListsTasksAreStoredInTheChosenList) {
    send({ListManagerFlowEvent::RunAction{.listId = {"l1"},
                                          .action = ListManagerMenuAction::remove}});
    send({ListManagerFlowEvent::DeleteChooseDestination{}});

    // After DeleteChooseDestination the menu's items are lists, so the selection is a list ID
    // here, where the rename test selects an action by name.
    send({ListManagerFlowEvent::MenuSelect{"l3"}});

    // "t1" and "t2" leave the deleted "l1" for "l3", while "t3" stays in "l2", showing that no
    // other list's tasks are moved.
    EXPECT_EQ(account_.storedTask("t1")->listId, domain::ListId{"l3"});
    EXPECT_EQ(account_.storedTask("t2")->listId, domain::ListId{"l3"});
    EXPECT_EQ(account_.storedTask("t3")->listId, domain::ListId{"l2"});
    ASSERT_TRUE(runtime::runUntil([&] { return shownListIDs() == IDs{"l2", "l3"}; }));
    // The chosen destination is opened, and exactly once.
    EXPECT_EQ(opened_, std::vector<domain::ListId>{{"l3"}});
    EXPECT_EQ(store_->notice(), std::nullopt);
}

TEST_F(ListManagerStoreDatabaseFlowTest, ADeletedListTakesItsTasksAlong) {
    send({ListManagerFlowEvent::RunAction{.listId = {"l2"},
                                          .action = ListManagerMenuAction::remove}});

    // Confirming without choosing a destination deletes the tasks too: "t3", the only one in "l2",
    // goes, and "t1" in "l1" stays.
    send({ListManagerFlowEvent::DeleteConfirm{}});

    EXPECT_EQ(account_.storedTask("t3"), std::nullopt);
    EXPECT_NE(account_.storedTask("t1"), std::nullopt);
    ASSERT_TRUE(runtime::runUntil([&] { return shownListIDs() == IDs{"l1", "l3"}; }));
    EXPECT_EQ(store_->notice(), std::nullopt);
}

TEST_F(ListManagerStoreDatabaseFlowTest, ADraggedListIsStoredInItsNewPlace) {
    // The target 3 counts positions with the dragged row still in place, so row 0 moves past the
    // last row: "l1", "l2", "l3" becomes "l2", "l3", "l1".
    auto saving = store_->move({0}, 3);
    ASSERT_TRUE(saving.has_value());

    ASSERT_TRUE(runtime::runUntil([&] { return saving->isFinished(); }));

    // The account data store shows the order the database now holds.
    ASSERT_TRUE(runtime::runUntil([&] { return shownListIDs() == IDs{"l2", "l3", "l1"}; }));
    const auto lists = shownLists();
    // "l1" is now last, so its order key must sort after that of "l3" at index 1.
    EXPECT_LT(lists[1].orderKey.value, lists[2].orderKey.value);
    // A key ending in "~s-1" would carry the first ID from the store's own generator. The key
    // shown must be a different one, in line with the order being read back from the database.
    EXPECT_FALSE(lists[2].orderKey.value.ends_with("~s-1")) << lists[2].orderKey.value;
    EXPECT_EQ(store_->notice(), std::nullopt);
    EXPECT_FALSE(store_->busy());
}

}  // namespace list_manager_store_database_flow_test
}  // namespace quorla::app_composition
