// A list manager store over the real account data controller and store, whose session and local
// store are AppLogic's fakes: the list actions' own rules run and the fake repository records
// (or fails) their commits.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "AppComposition/AccountData/AccountDataStore.h"
#include "AppComposition/ListManager/ListManagerStore.h"
#include "AppLogic/AccountData/AccountDataController.h"
#include "AppLogic/testing/AccountData/AccountDataFixtures.h"
#include "AppLogic/testing/AccountData/FakeAccountSessionOpener.h"
#include "AppLogic/testing/Actions/CountingUUIDGenerator.h"
#include "Domain/Task/Task.h"
#include "Domain/testing/TaskFixtures.h"
#include "Runtime/testing/EventLoopDriving.h"

namespace quorla::app_composition::testing {

// Lists "l1", "l2", ... of workspace "w1" whose order keys sort as they are numbered.
inline std::vector<domain::List> numberedLists(int count) {
    std::vector<domain::List> lists;
    for (int index = 1; index <= count; ++index) {
        auto key = std::to_string(index);
        lists.push_back(app_logic::testing::listOf("l" + std::to_string(index),
                                                   "k" + std::string(3 - key.size(), '0') + key));
    }
    return lists;
}

// `count` tasks of a list of workspace "w1".
inline std::vector<domain::Task> tasksOfList(const std::string& listId, int count) {
    std::vector<domain::Task> tasks;
    for (int index = 0; index < count; ++index) {
        auto task = domain::testing::minimalTask();
        task.id = {listId + "-t" + std::to_string(index)};
        task.listId = {listId};
        task.workspaceId = {"w1"};
        tasks.push_back(std::move(task));
    }
    return tasks;
}

// User "u" connected in workspace "w1" with the given lists, the first selected. New lists are
// named "new-1", "new-2", ...; order-key suffixes are "s-1", "s-2", .... Main thread only.
class ListManagerStoreHarness {
public:
    explicit ListManagerStoreHarness(std::vector<domain::List> lists = numberedLists(3)) {
        opener.store->setTaskList(app_logic::testing::readyState("u", "w1", std::move(lists)));
        runtime::runToCompletion(controller->connect("u", true));
        runtime::runUntilIdle();
    }
    ~ListManagerStoreHarness() {
        store.reset();
        runtime::runToCompletion(controller->disconnect());
        runtime::finishOffloadedWork();
    }
    ListManagerStoreHarness(const ListManagerStoreHarness&) = delete;
    ListManagerStoreHarness& operator=(const ListManagerStoreHarness&) = delete;

    // Publishes what the local store answers from now on.
    void publish(local_db::LocalInitialTaskListState state) {
        opener.store->setTaskList(std::move(state));
        runtime::runToCompletion(controller->refreshLocalState());
        runtime::runUntilIdle();
    }
    void publishLists(std::vector<domain::List> lists) {
        publish(app_logic::testing::readyState("u", "w1", std::move(lists)));
    }

    [[nodiscard]] std::vector<std::string> rowIDs() const {
        std::vector<std::string> ids;
        for (const auto& row : store->rows()) {
            ids.push_back(row.id.value);
        }
        return ids;
    }
    // The lists of the account data store's ready state, in the order it holds them.
    [[nodiscard]] std::vector<domain::List> shownLists() const {
        const auto* ready =
            std::get_if<local_db::LocalReadyTaskListState>(&accountData.state().local.value);
        return ready == nullptr ? std::vector<domain::List>{} : ready->lists;
    }

    app_logic::testing::FakeAccountSessionOpener opener;
    std::shared_ptr<app_logic::AccountDataController> controller = opener.makeController();
    AccountDataStore accountData{controller};
    std::shared_ptr<app_logic::testing::CountingUUIDGenerator> suffixes =
        std::make_shared<app_logic::testing::CountingUUIDGenerator>("s-");
    int createdLists = 0;
    std::vector<domain::ListId> openedLists;
    int closes = 0;
    std::unique_ptr<ListManagerStore> store = std::make_unique<ListManagerStore>(
        &accountData, [this] { return domain::ListId{"new-" + std::to_string(++createdLists)}; },
        [this](const domain::ListId& list) { openedLists.push_back(list); }, [this] { ++closes; },
        suffixes);
};

}  // namespace quorla::app_composition::testing
