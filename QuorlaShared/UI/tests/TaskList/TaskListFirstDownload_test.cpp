#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "AppComposition/testing/LocalAccountFixture.h"
#include "AppComposition/testing/TaskListStoreHarness.h"
#include "AppLogic/testing/AccountData/AccountDataFixtures.h"
#include "AppLogic/testing/LocalMCP/LocalMCPTestAccount.h"
#include "Runtime/testing/EventLoopDriving.h"
#include "UI/TaskList/TaskListPageModel.h"
#include "UI/testing/TaskList/TaskListPageScene.h"
#include "UI/testing/TaskList/TaskListStoreScreenHost.h"

namespace quorla::ui {
// A namespace of its own: the names below must not meet other sources of a batch.
namespace first_download_test {

using app_composition::testing::LocalAccountFixture;
using app_composition::testing::TaskListStoreHarness;
using app_logic::testing::listOf;
using app_logic::testing::testTask;
using Names = std::vector<std::string>;

const QString kStateView = QStringLiteral("app-shell-task-list-tasks-state");

// The screen over an account database whose lists "l1" and "l2" are in while the first download
// of its tasks has brought none yet: the pages of the download are the test's.
class TaskListFirstDownloadTest : public ::testing::Test {
protected:
    void SetUp() override {
        store_ = harness_.makeStore(false, false);
        host_ = std::make_unique<testing::TaskListStoreScreenHost>(
            *store_, [this] { return static_cast<double>(harness_.clock.nowMilliseconds()); });
        scene_ = std::make_unique<testing::TaskListPageScene>(host_->screen(), 600, 760);
        ASSERT_TRUE(runtime::runUntil([&] { return store_->ready() != nullptr; }));
    }
    void TearDown() override {
        scene_.reset();
        host_.reset();
        harness_.clock.cancelSleepers();
    }

    [[nodiscard]] Names shownRows() const {
        scene_->scope.window().renderFrame();
        QQuickItem* list = scene_->list();
        return list == nullptr ? Names{} : testing::TaskListPageScene::shownElements(list);
    }
    // The state the page shows in place of rows ("loading", "empty", ...); none with rows.
    [[nodiscard]] std::string shownState() const {
        scene_->scope.window().renderFrame();
        const QQuickItem* state = scene_->scope.item(kStateView);
        if (state == nullptr || !state->isVisible()) {
            return {};
        }
        return state->property("variant").toString().toStdString();
    }
    [[nodiscard]] bool shows(const Names& rows, const std::string& state) const {
        return shownRows() == rows && shownState() == state;
    }

    LocalAccountFixture account_{{listOf("l1", "a"), listOf("l2", "b")},
                                 {},
                                 false,
                                 LocalAccountFixture::TaskDownload::underWay};
    TaskListStoreHarness harness_{account_.controller()};
    std::unique_ptr<app_composition::TaskListStore> store_;
    std::unique_ptr<testing::TaskListStoreScreenHost> host_;
    std::unique_ptr<testing::TaskListPageScene> scene_;
};

TEST_F(TaskListFirstDownloadTest, EachAppliedPageShowsItsRowsAndTheListIsNeverEmptyMeanwhile) {
    runtime::runUntilIdle();
    EXPECT_TRUE(shows({}, "loading")) << shownState();

    // A page whose tasks all belong to the other list leaves this one waiting, not empty.
    account_.receiveTaskPage({testTask("x", "l2", "b")}, false);
    runtime::runUntilIdle();
    EXPECT_TRUE(shows({}, "loading")) << shownState();

    account_.receiveTaskPage({testTask("a", "l1", "b"), testTask("b", "l1", "d")}, false);
    ASSERT_TRUE(runtime::runUntil([&] {
        return shows({"app-shell-task-row-a-swipeable", "app-shell-task-row-b-swipeable"}, "");
    })) << shownState();

    account_.receiveTaskPage({testTask("c", "l1", "f")}, true);
    ASSERT_TRUE(runtime::runUntil([&] {
        return shows({"app-shell-task-row-a-swipeable", "app-shell-task-row-b-swipeable",
                      "app-shell-task-row-c-swipeable"},
                     "");
    }));
}

TEST_F(TaskListFirstDownloadTest, AListLeftWithoutTasksShowsEmptyOnceTheDownloadHasEnded) {
    account_.receiveTaskPage({testTask("x", "l2", "b")}, false);
    runtime::runUntilIdle();
    EXPECT_TRUE(shows({}, "loading")) << shownState();

    account_.receiveTaskPage({testTask("y", "l2", "d")}, true);

    ASSERT_TRUE(runtime::runUntil([&] { return shows({}, "empty"); })) << shownState();
    EXPECT_EQ(host_->screen().pageModel(TaskListTab::list("l1"))->stateTitleKey(),
              QStringLiteral("taskList.emptyTitle"));
}

}  // namespace first_download_test
}  // namespace quorla::ui
