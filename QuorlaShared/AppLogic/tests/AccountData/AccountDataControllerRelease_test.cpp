// A controller let go with its account open, over a real sync actor: nothing the account started
// may outlive it, whatever the account's pass is waiting for.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "AppLogic/AccountData/AccountDataController.h"
#include "AppLogic/AccountData/AccountWorkspaceSelectionPersistence.h"
#include "AppLogic/AccountData/OpenedAccountDataSession.h"
#include "AppLogic/testing/AccountData/AccountDataFixtures.h"
#include "AppLogic/testing/AccountData/FakeAccountLocalStore.h"
#include "AppLogic/testing/AccountData/FakeAppLifecycleSource.h"
#include "AppLogic/testing/InitialSync/InitialAccountSyncHarness.h"
#include "AppLogic/testing/Push/FakePushWorker.h"
#include "Runtime/testing/EventLoopDriving.h"

namespace quorla::app_logic {
namespace {

using Log = std::vector<std::string>;

struct ReleasedAccount {
    testing::InitialAccountSyncHarness sync;
    std::shared_ptr<Log> log = std::make_shared<Log>();
    std::shared_ptr<testing::FakeAccountLocalStore> store =
        std::make_shared<testing::FakeAccountLocalStore>();
    std::shared_ptr<testing::FakePushWorker> listPush =
        std::make_shared<testing::FakePushWorker>("list", log);
    std::shared_ptr<testing::FakePushWorker> taskPush =
        std::make_shared<testing::FakePushWorker>("task", log);

    static QCoro::Task<void> close(std::shared_ptr<Log> log) {
        log->push_back("close");
        co_return;
    }
    static QCoro::Task<OpenedAccountDataSession> open(ReleasedAccount* self, domain::UserId user) {
        co_return makeAccountDataSession({
            .userId = std::move(user),
            .store = self->store,
            .sync = self->sync.sync,
            .taskPush = self->taskPush,
            .listPush = self->listPush,
            .actions = {},
            .close = [log = self->log] { return close(log); },
            .activate = [] {},
        });
    }

    std::shared_ptr<AccountDataController> makeController() {
        store->setTaskList(testing::readyState("u1"));
        sync.create();
        return AccountDataController::create(
            std::make_shared<testing::FakeAppLifecycleSource>(),
            [] { return std::optional<std::string>("u1"); },
            std::make_shared<NoAccountWorkspaceSelectionPersistence>(),
            [this](domain::UserId user, AccountDataSessionCallbacks) {
                return open(this, std::move(user));
            });
    }
};

// Its pass still waiting for the user's first workspace, or over with the workspace's listeners
// and maintenance running: either way the released controller's account stops its push, ends
// every listener and maintenance task of its sync and closes its database, once.
TEST(AccountDataControllerReleaseTest, ReleasingTheControllerEndsWhatItsOpenAccountStarted) {
    for (const bool caughtUp : {false, true}) {
        SCOPED_TRACE(caughtUp ? "caught up" : "pass waiting");
        ReleasedAccount account;
        auto controller = account.makeController();
        runtime::runToCompletion(controller->connect("u1", false));
        auto& remote = account.sync.remote();
        ASSERT_TRUE(runtime::runUntil([&] { return remote.users.size() == 1; }));
        std::vector<std::string> maintenance;
        if (caughtUp) {
            account.sync.sendUser({"w1"});
            account.sync.sendWorkspace("w1");
            maintenance = {"repair:w1", "purge:w1"};
            ASSERT_EQ(account.sync.maintenance, maintenance);
        }
        account.log->clear();

        // A read it started may hold it until the read reports back: the pool's work too.
        controller.reset();
        runtime::finishOffloadedWork();

        EXPECT_EQ(*account.log, (Log{"list.stop", "task.stop", "close"}));
        EXPECT_TRUE(remote.users.front().isClosed());
        for (const auto& listener : remote.workspaces) {
            EXPECT_TRUE(listener.isClosed()) << listener.id;
        }
        for (const auto& listener : remote.collections) {
            EXPECT_TRUE(listener.isClosed()) << listener.id;
        }
        if (caughtUp) {
            maintenance.insert(maintenance.end(), {"cancelled:repair:w1", "cancelled:purge:w1"});
        }
        EXPECT_EQ(account.sync.maintenance, maintenance);
    }
}

}  // namespace
}  // namespace quorla::app_logic
