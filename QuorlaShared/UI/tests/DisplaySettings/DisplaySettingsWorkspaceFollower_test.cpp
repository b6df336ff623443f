/*
 * Checks that account data states drive the workspace selection of a display settings store. SetUp
 * gives the store a configuration with a warm palette and an entry for w2 in sage, then builds the
 * follower on it. The tests feed states to accountDataChanged and read the effect from the store,
 * counting assignments through the palette writes they cause.
 */
#include "UI/DisplaySettings/DisplaySettingsWorkspaceFollower.h"

#include <memory>
#include <optional>
#include <string>
#include <utility>

#include <gtest/gtest.h>

#include "AppLogic/testing/AccountData/AccountDataFixtures.h"
#include "UI/DisplaySettings/DisplaySettingsKeys.h"
#include "UI/testing/DisplaySettingsFixture.h"

namespace quorla::ui {
namespace {

using app_logic::AccountDataState;
using app_logic::testing::listOf;
using app_logic::testing::noWorkspacesState;
using app_logic::testing::readyState;

AccountDataState showing(local_db::LocalInitialTaskListState local,
                         std::optional<app_logic::AccountDataSyncFailure> failure = std::nullopt) {
    return {.local = std::move(local), .syncFailure = failure};
}

class DisplaySettingsWorkspaceFollowerTest : public ::testing::Test,
                                             protected testing::DisplaySettingsFixture {
protected:
    void SetUp() override {
        store = makeStore();
        auto config = configWith("warm");
        config.workspaceDisplay.set("w2",
                                    firestore::WorkspaceDisplayConfig{.surfacePalette = "sage"});
        store->receiveSyncedConfig(config);
        follower = std::make_unique<DisplaySettingsWorkspaceFollower>(*store);
    }

    // Each assignment of the workspace applies the synced palette again, and so writes it.
    [[nodiscard]] std::size_t assignments() const {
        // The one taken off is the palette write of the configuration received in SetUp. Without
        // that write the unsigned subtraction would wrap around.
        return settings->writesUnder(DisplaySettingsKeys::surfacePalette) - 1;
    }

    std::unique_ptr<DisplaySettingsStore> store;
    // Declared after the store it works on, so it is destroyed first.
    std::unique_ptr<DisplaySettingsWorkspaceFollower> follower;
};

// The store already has no workspace, so only the count can show that the first state was passed
// on.
TEST_F(DisplaySettingsWorkspaceFollowerTest, TheFirstStateAlwaysAssignsTheWorkspace) {
    follower->accountDataChanged(AccountDataState{});

    EXPECT_EQ(assignments(), 1U);
    EXPECT_EQ(store->selectedWorkspaceID(), std::nullopt);
}

TEST_F(DisplaySettingsWorkspaceFollowerTest, FollowsTheReadyWorkspaceAndOnlyItsChanges) {
    const auto inW2 = showing(readyState("u", "w2"));
    const auto otherListInW2 = showing(readyState("u", "w2", {listOf("l9", "b", "w2")}),
                                       app_logic::AccountDataSyncFailure::offline);

    follower->accountDataChanged(inW2);
    EXPECT_EQ(store->selectedWorkspaceID(), "w2");
    EXPECT_EQ(store->surfacePalette(), design_tokens::SurfacePalette::sage);
    // The list and the sync failure differ but the workspace is still w2, so nothing is assigned.
    follower->accountDataChanged(otherListInW2);
    EXPECT_EQ(assignments(), 1U);

    follower->accountDataChanged(showing(readyState("u", "w1")));
    EXPECT_EQ(store->selectedWorkspaceID(), "w1");
    EXPECT_EQ(store->surfacePalette(), design_tokens::SurfacePalette::warm);
    follower->accountDataChanged(showing(noWorkspacesState()));
    EXPECT_EQ(store->selectedWorkspaceID(), std::nullopt);
    // Loading has no workspace either, like the state before it. The total stays at three: w2, w1
    // and none.
    follower->accountDataChanged(showing(local_db::LocalInitialTaskListState::loading()));
    EXPECT_EQ(assignments(), 3U);
}

}  // namespace
}  // namespace quorla::ui
