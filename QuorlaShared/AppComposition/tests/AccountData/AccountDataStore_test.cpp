#include "AppComposition/AccountData/AccountDataStore.h"

#include <memory>
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include <QSignalSpy>

#include "AppLogic/AccountData/AccountDataController.h"
#include "AppLogic/AccountData/AccountWorkspaceSelectionPersistence.h"
#include "AppLogic/testing/AccountData/AccountDataFixtures.h"
#include "AppLogic/testing/AccountData/FakeAccountSessionOpener.h"
#include "AppLogic/testing/AccountData/FakeAppLifecycleSource.h"
#include "Runtime/testing/EventLoopDriving.h"

namespace quorla::app_composition {
namespace {

class AccountDataStoreTest : public ::testing::Test {
protected:
    AccountDataStoreTest() { opener_.store->setTaskList(app_logic::testing::readyState("u")); }

    ~AccountDataStoreTest() override {
        runtime::runToCompletion(controller_->disconnect());
        runtime::finishOffloadedWork();
    }

    app_logic::testing::FakeAccountSessionOpener opener_;
    std::shared_ptr<app_logic::AccountDataController> controller_ =
        app_logic::AccountDataController::create(
            std::make_shared<app_logic::testing::FakeAppLifecycleSource>(),
            [] { return std::optional<std::string>("u"); },
            std::make_shared<app_logic::NoAccountWorkspaceSelectionPersistence>(),
            opener_.opener());
};

TEST_F(AccountDataStoreTest, MirrorsThePublishedStateAndSignalsOnlyItsChanges) {
    AccountDataStore store(controller_);
    EXPECT_EQ(store.state(), controller_->state());
    QSignalSpy changes(&store, &AccountDataStore::stateChanged);

    runtime::runToCompletion(controller_->connect("u", true));
    runtime::runUntilIdle();

    EXPECT_EQ(store.state().local, app_logic::testing::readyState("u"));
    const auto changesWhenReady = changes.count();
    EXPECT_GE(changesWhenReady, 1);

    // A publication of the same state notifies the controller's callback, not the store's
    // observers.
    ASSERT_TRUE(runtime::runToCompletion(controller_->refreshLocalState()));

    EXPECT_EQ(changes.count(), changesWhenReady);
}

TEST_F(AccountDataStoreTest, AControllerThatOutlivesItsStoreStillPublishes) {
    auto store = std::make_unique<AccountDataStore>(controller_);
    store.reset();

    runtime::runToCompletion(controller_->connect("u", true));

    EXPECT_EQ(controller_->state().local, app_logic::testing::readyState("u"));
}

}  // namespace
}  // namespace quorla::app_composition
