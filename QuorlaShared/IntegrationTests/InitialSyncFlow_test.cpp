/*
 * Follows tasks from the fake remote source into the database, first through the pages of the
 * initial sync and then through the live listener. The live step depends on the first, since
 * synchronize is what gets the listener opened. Results are read back from the database and the
 * stored cursor.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "AccountFlowTest.h"
#include "AppLogic/testing/LocalMCP/LocalMCPTestAccount.h"
#include "Runtime/testing/EventLoopDriving.h"

namespace quorla::integration {
namespace {

using app_logic::testing::testList;
using app_logic::testing::testTask;
using Strings = std::vector<std::string>;

using InitialSyncFlowTest = AccountFlowTest;

TEST_F(InitialSyncFlowTest, ACaughtUpPageAndThenALivePageReachTheDatabase) {
    ASSERT_TRUE(account().synchronize({testList("l1", "a"), testList("l2", "b")},
                                      {testTask("t1", "l1", "b"), testTask("t2", "l2", "a")}));

    EXPECT_EQ(account().taskIDs("l1"), Strings{"t1"});
    EXPECT_EQ(account().taskIDs("l2"), Strings{"t2"});
    // The caught-up page's last document is the stored cursor the live listener starts from.
    const auto progress = account().tasksProgress();
    EXPECT_TRUE(progress.initialSyncCompleted);
    ASSERT_TRUE(progress.cursor.has_value());
    EXPECT_EQ(progress.cursor->documentId.value, "t2");

    // Keeps its id, list and order key, so the list can only grow from one task to two through t0.
    domain::Task renamed = testTask("t1", "l1", "b");
    renamed.title = {"Renamed"};
    // Gives t0 the second 1700000600 and t1 1700000601, which is why the cursor has to end on t1.
    account().receiveLiveTasks({testTask("t0", "l1", "a"), renamed}, 1700000600);

    ASSERT_TRUE(runtime::runUntil([this] { return account().taskIDs("l1").size() == 2; }));
    EXPECT_EQ(account().taskIDs("l1"), (Strings{"t0", "t1"}));
    ASSERT_TRUE(runtime::runUntil(
        [this] { return account().tasksProgress().cursor->documentId.value == "t1"; }));
    EXPECT_EQ(account().tasksProgress().cursor->updatedAt.seconds, 1700000601);
}

}  // namespace
}  // namespace quorla::integration
