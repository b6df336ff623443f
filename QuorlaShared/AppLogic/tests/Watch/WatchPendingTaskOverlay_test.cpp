/*
 * Checks how task creations still waiting for an answer are laid over the rows of a watch
 * snapshot. reconcile removes requests that the snapshot has answered or that belong to another
 * user, and visibleTasks merges the remaining kind of request into one source: a list puts them
 * after its pinned rows, Today sorts them in by due. Both depend on the snapshot's user, and
 * visibleTasks also on the workspace id and the time zone.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "AppLogic/Watch/WatchTaskCreationLogic.h"
#include "AppLogic/testing/Watch/WatchSnapshotFixtures.h"

namespace quorla::app_logic {
namespace watch_pending_overlay_test {

using testing::kWatchDayEnd;
using testing::kWatchNow;
using testing::watchCreate;
using testing::watchListSource;
using testing::watchRow;
using testing::watchRowIDs;
using testing::watchSnapshot;
using testing::watchTodayRow;
using testing::watchTodaySource;
using testing::watchUuid;
using testing::watchWorkspace;

// Keeps the order of the mutations, so the comparisons check order as well as membership.
std::vector<std::string> taskIDsOf(const std::vector<WatchTaskMutation>& mutations) {
    std::vector<std::string> ids;
    for (const WatchTaskMutation& mutation : mutations) {
        ids.push_back(mutation.draft.taskID);
    }
    return ids;
}

// w-1 with Today (a pinned row, then two by due, then one counted by its appearance) and the
// lists l-1 (a pinned row and a plain one) and l-2.
WatchTaskSnapshot overlaySnapshot() {
    // Tests address the sources of w-1 by position: 0 is Today, 1 is l-1, 2 is l-2. The time of
    // t-appeared, 9000 s before the day ends, is earlier than that of t-early at 7200 s, yet its
    // row comes last, so sorting by time alone would misplace it.
    return watchSnapshot({
        watchWorkspace(
            "w-1",
            {watchTodaySource({watchTodayRow("t-pin", kWatchDayEnd - 600, 0, true),
                               watchTodayRow("t-early", kWatchDayEnd - 7200, 1),
                               watchTodayRow("t-late", kWatchDayEnd - 60, 2),
                               watchTodayRow("t-appeared", kWatchDayEnd - 9000, 3, false, false)}),
             watchListSource("l-1", {watchRow("t-pin", std::nullopt, true), watchRow("t-plain")}),
             watchListSource("l-2", {})}),
        watchWorkspace("w-2", {watchTodaySource({}), watchListSource("l-9", {})}),
    });
}

std::vector<std::string> shownIn(const WatchTaskSnapshot& snapshot, std::size_t sourceIndex,
                                 const std::vector<WatchTaskMutation>& pending,
                                 const std::string& workspaceID = "w-1",
                                 const std::string& zone = "UTC") {
    // The source is taken from the first workspace whatever workspaceID says. That lets a test
    // pair a real source with an id that the snapshot doesn't contain.
    return watchRowIDs(
        WatchTaskCreationLogic::visibleTasks(snapshot.workspaces.at(0).sources.at(sourceIndex),
                                             workspaceID, snapshot, pending, kWatchNow, zone));
}

TEST(WatchPendingTaskOverlayTest, ReconcileDropsAnsweredAndForeignRequests) {
    WatchTaskMutation foreign = watchCreate('3', "t-3", "l-1");
    foreign.draft.userID = "u-2";
    const std::vector<WatchTaskMutation> pending{watchCreate('1', "t-1", "l-1"),
                                                 watchCreate('2', "t-2", "l-1"), foreign,
                                                 watchCreate('4', "t-4", "l-2")};
    WatchTaskSnapshot snapshot = overlaySnapshot();
    EXPECT_EQ(taskIDsOf(WatchTaskCreationLogic::reconcile(pending, snapshot)),
              (std::vector<std::string>{"t-1", "t-2", "t-4"}));

    // Receipts match by request id, and a failed result ends the wait just like an applied one:
    // requests 2 and 4 go, and request 1 stays.
    snapshot.mutationReceipts = std::vector<WatchTaskMutationReceipt>{
        {watchUuid('2'), {WatchTaskMutationResult::Failed{}}},
        {watchUuid('4'), {WatchTaskMutationResult::Applied{}}}};
    EXPECT_EQ(taskIDsOf(WatchTaskCreationLogic::reconcile(pending, snapshot)),
              (std::vector<std::string>{"t-1"}));

    // Clearing the receipts as well leaves the missing user as the sole reason why nothing
    // remains.
    snapshot.userID = std::nullopt;
    snapshot.mutationReceipts = std::nullopt;
    EXPECT_TRUE(WatchTaskCreationLogic::reconcile(pending, snapshot).empty());
}

TEST(WatchPendingTaskOverlayTest, AListShowsItsPendingRequestsNewestFirstAfterThePinnedRows) {
    const WatchTaskSnapshot snapshot = overlaySnapshot();
    WatchTaskMutation split = watchCreate('5', "t-split", "l-1");
    split.action = WatchTaskMutationAction::split;
    WatchTaskMutation otherWorkspace = watchCreate('6', "t-other", "l-1");
    otherWorkspace.draft.workspaceID = "w-2";
    WatchTaskMutation foreign = watchCreate('7', "t-foreign", "l-1");
    foreign.draft.userID = "u-2";
    // For l-1, just t-old and t-new add rows. The split, the l-2 request, the other workspace and
    // the other user are filtered out, and t-plain is already a base row.
    const std::vector<WatchTaskMutation> pending{
        watchCreate('1', "t-old", "l-1"),
        split,
        watchCreate('2', "t-plain", "l-1"),
        watchCreate('3', "t-l2", "l-2"),
        otherWorkspace,
        foreign,
        watchCreate('4', "t-new", "l-1", kWatchDayEnd + 86400)};

    // t-new was appended last and so comes first among the pending rows. t-plain appears once, at
    // its base position. The due of t-new lies a day after the day's end, which doesn't keep it
    // out of a list.
    EXPECT_EQ(shownIn(snapshot, 1, pending),
              (std::vector<std::string>{"t-pin", "t-new", "t-old", "t-plain"}));
    const auto rows = WatchTaskCreationLogic::visibleTasks(snapshot.workspaces[0].sources[1], "w-1",
                                                           snapshot, pending, kWatchNow, "UTC");
    // Compares the full row to show that the due of the request is carried over.
    EXPECT_EQ(rows[1], watchRow("t-new", kWatchDayEnd + 86400));
    EXPECT_EQ(shownIn(snapshot, 2, pending), (std::vector<std::string>{"t-l2"}));
    // Without pending rows, and without the snapshot's user, the rows stay as they are.
    EXPECT_EQ(shownIn(snapshot, 1, {}), (std::vector<std::string>{"t-pin", "t-plain"}));
    WatchTaskSnapshot withoutUser = snapshot;
    withoutUser.userID = std::nullopt;
    EXPECT_EQ(shownIn(withoutUser, 1, pending), (std::vector<std::string>{"t-pin", "t-plain"}));
}

TEST(WatchPendingTaskOverlayTest, RequestsOutsideTheWorkspacesListsAreNotShown) {
    const WatchTaskSnapshot snapshot = overlaySnapshot();
    // The due is a minute before the day ends, so the time alone would admit it to Today; it stays
    // out because w-1 has no list l-deleted.
    const std::vector<WatchTaskMutation> pending{
        watchCreate('1', "t-gone", "l-deleted", kWatchDayEnd - 60)};
    EXPECT_EQ(shownIn(snapshot, 0, pending),
              (std::vector<std::string>{"t-pin", "t-early", "t-late", "t-appeared"}));
    // A workspace id that names no workspace of the snapshot gives no pending rows.
    EXPECT_EQ(shownIn(snapshot, 2, {watchCreate('2', "t-x", "l-2")}, "w-9"),
              std::vector<std::string>{});
}

TEST(WatchPendingTaskOverlayTest, TodayMergesRequestsDueBeforeTheDayEndsByDue) {
    const WatchTaskSnapshot snapshot = overlaySnapshot();
    // The requests come from both l-1 and l-2, since Today gathers from the lists of the
    // workspace. One overdue by more than a day counts, while one due 60 s after the day's end or
    // without a due does not.
    const std::vector<WatchTaskMutation> pending{
        watchCreate('1', "t-yesterday", "l-2", kWatchDayEnd - 86400 - 60),
        watchCreate('2', "t-tomorrow", "l-1", kWatchDayEnd + 60),
        watchCreate('3', "t-undated", "l-1"), watchCreate('4', "t-tie", "l-1", kWatchDayEnd - 60),
        watchCreate('5', "t-late", "l-1", kWatchDayEnd - 3600)};

    // t-late is a base row already; the tie sorts before the base row of the same instant; the
    // row counted by its appearance sorts after every row with a due.
    EXPECT_EQ(shownIn(snapshot, 0, pending),
              (std::vector<std::string>{"t-pin", "t-yesterday", "t-early", "t-tie", "t-late",
                                        "t-appeared"}));
    EXPECT_EQ(shownIn(snapshot, 0,
                      {watchCreate('2', "t-tomorrow", "l-1", kWatchDayEnd + 60),
                       watchCreate('3', "t-undated", "l-1")}),
              (std::vector<std::string>{"t-pin", "t-early", "t-late", "t-appeared"}));
    // An unknown zone gives an empty result, base rows included, whereas a missing user leaves the
    // base rows in place.
    EXPECT_EQ(shownIn(snapshot, 0, pending, "w-1", "Nowhere/Zone"), std::vector<std::string>{});
}

}  // namespace watch_pending_overlay_test
}  // namespace quorla::app_logic
