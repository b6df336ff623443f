// The controller over a scripted updater: one start per process, a failed start shown as the
// failure with Close, and the store following the updater's can-check flag and asking it to check.
#include <memory>

#include <gtest/gtest.h>

#include "MacUpdater/MacUpdateController.h"
#include "MacUpdater/tests/FakeUpdater.h"

namespace quorla::mac_updater {
namespace mac_update_controller_test {

using testing::FakeUpdater;
using ui::MacUpdatePhase;

// Runs the controller against a FakeUpdater that the factory passed to create() builds around the
// controller's driver. The fixture keeps a plain pointer to that updater, so a test can set its
// flags or start error, act through the controller or its store, and read back the counts of
// starts, checks and observers. State flows both ways: the updater's can-check flag goes to the
// store, and the store's check request goes to the updater.
struct ControllerFixture {
    ControllerFixture() {
        controller = MacUpdateController::create([this](UpdateUserDriver& driver) {
            auto made = std::make_unique<FakeUpdater>(driver);
            // The pointer is taken before ownership leaves with the return, and is only valid
            // while the controller keeps the updater.
            updater = made.get();
            return made;
        });
    }
    [[nodiscard]] ui::MacUpdateStore& store() const { return controller->presentation(); }

    FakeUpdater* updater = nullptr;
    std::unique_ptr<MacUpdateController> controller;
};

TEST(MacUpdateControllerTest, TheUpdaterIsMadeAroundTheControllersDriver) {
    ControllerFixture fixture;

    ASSERT_NE(fixture.updater, nullptr);
    // The cast brings both addresses to the same base type, so this compares identity: the updater
    // reports to the controller's own driver, not to another one.
    EXPECT_EQ(&fixture.updater->driver,
              static_cast<UpdateUserDriver*>(&fixture.controller->driver()));
    EXPECT_EQ(fixture.updater->starts, 0) << "creating starts nothing";
}

TEST(MacUpdateControllerTest, AStartRunsOnceAndCopiesTheCanCheckFlag) {
    ControllerFixture fixture;
    // A plain assignment, unlike setCanCheck below, so it is start() that has to bring the new
    // value to the store.
    fixture.updater->canCheck = true;

    fixture.controller->start();
    fixture.controller->start();

    EXPECT_EQ(fixture.updater->starts, 1);
    EXPECT_TRUE(fixture.store().canCheckForUpdates());
    EXPECT_FALSE(fixture.store().isPresented());
}

TEST(MacUpdateControllerTest, AFailedStartShowsTheFailureWithCloseAndIsNotRepeated) {
    ControllerFixture fixture;
    fixture.updater->startError = "configuration";

    fixture.controller->start();

    EXPECT_EQ(fixture.store().phase(), MacUpdatePhase{MacUpdatePhase::Failed{}});
    EXPECT_TRUE(fixture.store().isPresented());
    EXPECT_TRUE(fixture.store().hasAcknowledge());
    EXPECT_FALSE(fixture.store().hasCancel() || fixture.store().hasLater() ||
                 fixture.store().hasInstall());

    // A failed start still counts as the one start, so a second call must not reach the updater.
    fixture.controller->start();
    EXPECT_EQ(fixture.updater->starts, 1);

    // Acknowledging takes the store back to Idle, hides the sheet and uses up the action, so Close
    // is gone as well.
    fixture.store().acknowledge();
    EXPECT_EQ(fixture.store().phase(), MacUpdatePhase{MacUpdatePhase::Idle{}});
    EXPECT_FALSE(fixture.store().isPresented());
    EXPECT_FALSE(fixture.store().hasAcknowledge());
}

TEST(MacUpdateControllerTest, TheStoreFollowsTheCanCheckFlagAndItsCheckAsksTheUpdater) {
    ControllerFixture fixture;
    EXPECT_EQ(fixture.updater->observers.size(), 1U) << "registered at creation";
    EXPECT_FALSE(fixture.store().canCheckForUpdates());

    fixture.updater->setCanCheck(true);
    EXPECT_TRUE(fixture.store().canCheckForUpdates());
    fixture.updater->setCanCheck(false);
    EXPECT_FALSE(fixture.store().canCheckForUpdates());

    // The flag is false again at this point, and both requests still reach the updater: the store
    // neither filters by the flag nor merges repeated checks.
    fixture.store().checkForUpdates();
    fixture.store().checkForUpdates();
    EXPECT_EQ(fixture.updater->checks, 2);
}

TEST(MacUpdateControllerTest, AFlagTrueAtRegistrationReachesTheStoreAtOnce) {
    // The flag is already true when the updater is handed over and never changes afterwards, and
    // start() is not called. The store can therefore only learn it from the registration itself.
    const auto controller = MacUpdateController::create([](UpdateUserDriver& driver) {
        auto made = std::make_unique<FakeUpdater>(driver);
        made->canCheck = true;
        return made;
    });

    EXPECT_TRUE(controller->presentation().canCheckForUpdates());
}

}  // namespace mac_update_controller_test
}  // namespace quorla::mac_updater
