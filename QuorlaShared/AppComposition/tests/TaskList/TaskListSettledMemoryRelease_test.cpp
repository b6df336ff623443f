// The freed heap is handed back when the start's list pages are read, and when a workspace's first
// download of its tasks has ended, once the list pages then stayed unchanged for the settling time;
// never again after a download's settling.
#include <memory>
#include <variant>
#include <vector>

#include <gtest/gtest.h>

#include "AppComposition/TaskList/Store/TaskListStore.h"
#include "AppComposition/TaskList/TaskListSettledMemoryRelease.h"
#include "AppComposition/testing/TaskListStoreHarness.h"
#include "AppComposition/testing/TaskListStoreTesting.h"
#include "AppComposition/testing/TaskListTestRows.h"
#include "AppLogic/testing/AccountData/AccountDataFixtures.h"
#include "Runtime/testing/EventLoopDriving.h"

namespace quorla::app_composition {
namespace {

using app_logic::testing::listOf;
using testing::listRow;
using testing::memberAccount;
using testing::TaskListStoreHarness;
using testing::TaskListStoreTesting;

constexpr double kSettled = TaskListSettledMemoryRelease::kSettledAfterMilliseconds;

// w1 with list L1, its tasks on their first download while `arriving`.
local_db::LocalInitialTaskListState account(bool arriving) {
    auto state = memberAccount("w1", {listOf("L1", "a")}, {"u"});
    std::get<local_db::LocalReadyTaskListState>(state.value).tasksArriving = arriving;
    return state;
}

class TaskListSettledMemoryReleaseTest : public ::testing::Test {
protected:
    void start(bool arriving) {
        harness_ = std::make_unique<TaskListStoreHarness>(account(arriving));
        store_ = harness_->makeStore();
        release_ = std::make_unique<TaskListSettledMemoryRelease>(
            harness_->accountData, *store_, harness_->clock, [this] { ++released_; });
        ASSERT_TRUE(harness_->showList(*store_, "L1"));
        ASSERT_EQ(arrivingState(), arriving);
    }
    void TearDown() override {
        if (harness_) {
            harness_->clock.cancelSleepers();
        }
    }

    [[nodiscard]] bool arrivingState() const {
        return std::get<local_db::LocalReadyTaskListState>(
                   harness_->accountData.state().local.value)
            .tasksArriving;
    }
    void arrive(bool arriving) {
        harness_->publish(account(arriving));
        ASSERT_TRUE(runtime::runUntil([&] { return arrivingState() == arriving; }));
    }
    void show(std::vector<domain::Task> tasks) {
        TaskListStoreHarness::deliver(*store_, "L1", std::move(tasks));
    }
    void load() { TaskListStoreTesting::loadListPage(*store_, domain::ListId{"L1"}); }
    void advance(double milliseconds) { harness_->clock.advanceBy(milliseconds); }

    std::unique_ptr<TaskListStoreHarness> harness_;
    std::unique_ptr<TaskListStore> store_;
    std::unique_ptr<TaskListSettledMemoryRelease> release_;
    int released_ = 0;
};

TEST_F(TaskListSettledMemoryReleaseTest, ReleasesOnceWhenThePagesStayUnchangedAfterTheDownload) {
    start(true);
    show({listRow("a")});
    advance(10 * kSettled);
    EXPECT_EQ(released_, 0) << "released while the tasks still arrive";

    arrive(false);
    advance(kSettled - 1);
    // The last page of the download read after its end: the settling starts again from it.
    show({listRow("a"), listRow("b", domain::TaskStatus::open, "b")});
    advance(kSettled - 1);
    EXPECT_EQ(released_, 0) << "released before the pages stayed unchanged long enough";
    advance(1);
    EXPECT_EQ(released_, 1);

    // A later download and its settling release nothing more.
    arrive(true);
    show({listRow("a")});
    arrive(false);
    advance(10 * kSettled);
    EXPECT_EQ(released_, 1);
}

TEST_F(TaskListSettledMemoryReleaseTest, ADownloadThatResumesBeforeSettlingWaitsForItsNextEnd) {
    start(true);
    arrive(false);
    advance(kSettled / 2);
    arrive(true);
    advance(10 * kSettled);
    EXPECT_EQ(released_, 0) << "released while the tasks arrive again";

    arrive(false);
    advance(kSettled - 1);
    EXPECT_EQ(released_, 0);
    advance(1);
    EXPECT_EQ(released_, 1);
}

TEST_F(TaskListSettledMemoryReleaseTest, AStartWithTheTasksDownloadedReleasesOnceItsPagesAreRead) {
    start(false);
    load();
    advance(10 * kSettled);
    EXPECT_EQ(released_, 0) << "released while the page loads";

    show({listRow("a")});
    advance(kSettled - 1);
    show({listRow("a"), listRow("b", domain::TaskStatus::open, "b")});
    advance(kSettled - 1);
    EXPECT_EQ(released_, 0) << "released before the pages stayed unchanged long enough";
    advance(1);
    EXPECT_EQ(released_, 1);

    show({listRow("b")});
    advance(10 * kSettled);
    EXPECT_EQ(released_, 1) << "a later change of the pages released again";

    // A download after it still releases once its pages settle, and that is the last.
    arrive(true);
    show({listRow("a")});
    arrive(false);
    advance(kSettled - 1);
    EXPECT_EQ(released_, 1);
    advance(1);
    EXPECT_EQ(released_, 2);
    arrive(true);
    show({listRow("b")});
    arrive(false);
    advance(10 * kSettled);
    EXPECT_EQ(released_, 2);
}

}  // namespace
}  // namespace quorla::app_composition
