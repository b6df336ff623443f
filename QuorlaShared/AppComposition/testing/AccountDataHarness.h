// The real account data controller and store over the fake session opener, for the tests of the
// start-up pieces built over them.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "AppComposition/AccountData/AccountDataStore.h"
#include "AppLogic/AccountData/AccountDataController.h"
#include "AppLogic/AccountData/AccountWorkspaceSelectionPersistence.h"
#include "AppLogic/testing/AccountData/AccountDataFixtures.h"
#include "AppLogic/testing/AccountData/FakeAccountSessionOpener.h"
#include "AppLogic/testing/AccountData/FakeAppLifecycleSource.h"
#include "Runtime/testing/EventLoopDriving.h"

namespace quorla::app_composition::testing {

// The controller's signed-in user is `signedIn`, which tests change at will. At its end the
// account is closed and offloaded reads have finished.
struct AccountDataHarness {
    AccountDataHarness() = default;
    AccountDataHarness(const AccountDataHarness&) = delete;
    AccountDataHarness& operator=(const AccountDataHarness&) = delete;
    ~AccountDataHarness() {
        runtime::runToCompletion(controller->disconnect());
        runtime::finishOffloadedWork();
    }

    // Opens `user`'s account showing `local`, then forgets the opening, so a test sees only what
    // happens after.
    void connect(const std::string& user, local_db::LocalInitialTaskListState local) {
        opener.store->setTaskList(std::move(local));
        runtime::runToCompletion(controller->connect(user, true));
        runtime::runUntilIdle();
        opener.openedUsers.clear();
        opener.log->clear();
    }

    std::shared_ptr<std::optional<std::string>> signedIn =
        std::make_shared<std::optional<std::string>>("u1");
    app_logic::testing::FakeAccountSessionOpener opener;
    std::shared_ptr<app_logic::AccountDataController> controller =
        app_logic::AccountDataController::create(
            std::make_shared<app_logic::testing::FakeAppLifecycleSource>(),
            [signedIn = signedIn] { return *signedIn; },
            std::make_shared<app_logic::NoAccountWorkspaceSelectionPersistence>(), opener.opener());
    AccountDataStore store{controller};
};

}  // namespace quorla::app_composition::testing
