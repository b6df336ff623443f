/*
 * Checks how a WatchTaskSnapshot decides what the watch displays. The first test passes remembered
 * workspace and list IDs to restoreSelection and follows its fallbacks down to no selection at
 * all. The other two call visibleTasks with a moment and a time zone name: list sources return
 * their rows unchanged, while a Today source filters and orders them as soon as a row carries
 * Today data. The fixtures build every snapshot in memory.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "AppLogic/Watch/WatchTaskSnapshot.h"
#include "AppLogic/testing/Watch/WatchSnapshotFixtures.h"

namespace quorla::app_logic {
namespace watch_snapshot_selection_test {

using testing::kWatchDayEnd;
using testing::kWatchNow;
using testing::watchListSource;
using testing::watchRow;
using testing::watchRowIDs;
using testing::watchSnapshot;
using testing::watchTodayRow;
using testing::watchTodaySource;
using testing::watchWorkspace;

TEST(WatchTaskSnapshotSelectionTest, RestoresWhatTheWatchShowedOrFallsBack) {
    // The personal workspace w-1 stands second on purpose, so a fallback to it can be told apart
    // from a fallback to the first workspace, w-2.
    const WatchTaskSnapshot snapshot =
        watchSnapshot({watchWorkspace("w-2", {watchTodaySource({}), watchListSource("l-2", {})}),
                       watchWorkspace("w-1", {watchTodaySource({}), watchListSource("l-1", {})})});
    const WatchTaskSnapshot withoutToday =
        watchSnapshot({watchWorkspace("w-1", {watchListSource("l-1", {})})});
    WatchTaskSnapshot strangerPersonal = snapshot;
    strangerPersonal.personalWorkspaceID = "w-9";
    // An empty listID selects Today. This fallback never keeps part of the request: l-1 asked for
    // under w-2 gives Today of w-1, not the list l-1 that w-1 does hold.
    const WatchTaskSelection personalToday{.workspaceID = "w-1", .listID = std::nullopt};

    // The snapshot member is a reference. The temporary in the "no workspaces" row lives as long
    // as the array only because aggregate brace initialization extends its lifetime; a vector of
    // rows would not do so.
    const struct {
        const char* name;
        const WatchTaskSnapshot& snapshot;
        std::optional<std::string> workspaceID;
        std::optional<std::string> listID;
        std::optional<WatchTaskSelection> expected;
    } rows[] = {
        {"shown list", snapshot, "w-2", "l-2", WatchTaskSelection{"w-2", "l-2"}},
        {"shown Today", snapshot, "w-2", std::nullopt, WatchTaskSelection{"w-2", std::nullopt}},
        {"deleted list", snapshot, "w-2", "l-1", personalToday},
        {"left workspace", snapshot, "w-9", "l-2", personalToday},
        {"list without workspace", snapshot, std::nullopt, "l-1", personalToday},
        {"nothing shown", snapshot, std::nullopt, std::nullopt, personalToday},
        {"no Today source", withoutToday, "w-1", std::nullopt, personalToday},
        {"personal not in snapshot", strangerPersonal, std::nullopt, std::nullopt,
         WatchTaskSelection{"w-2", std::nullopt}},
        {"no workspaces", watchSnapshot({}), "w-1", std::nullopt, std::nullopt},
    };
    for (const auto& row : rows) {
        EXPECT_EQ(row.snapshot.restoreSelection(row.workspaceID, row.listID), row.expected)
            << row.name;
    }
    // With no personal workspace the first one takes over. The list l-2 exists in w-2, yet it was
    // asked for under w-1, so the result is Today of w-2.
    WatchTaskSnapshot noPersonal = snapshot;
    noPersonal.personalWorkspaceID = std::nullopt;
    EXPECT_EQ(noPersonal.restoreSelection("w-1", "l-2"), (WatchTaskSelection{"w-2", std::nullopt}));
}

TEST(WatchTaskSnapshotSelectionTest, ListSourcesAndTodaySourcesWithoutTodayRowsShowEveryRow) {
    // The first row joins Today a full day after the current one ends, so a list that applied the
    // Today filter would lose it.
    const std::vector<WatchTaskRow> rows{watchTodayRow("t-late", kWatchDayEnd + 86400, 0),
                                         watchRow("t-plain")};
    const WatchTaskSource list = watchListSource("l-1", rows);
    EXPECT_EQ(list.visibleTasks(kWatchNow, "UTC"), rows);
    EXPECT_EQ(list.visibleTasks(kWatchNow, "Nowhere/Zone"), rows);

    // Without Today data no day end is needed, so even an unknown zone returns the rows, and in
    // their given order: t-2 stays ahead of t-1.
    const std::vector<WatchTaskRow> plain{watchRow("t-2", kWatchDayEnd + 86400), watchRow("t-1")};
    EXPECT_EQ(watchTodaySource(plain).visibleTasks(kWatchNow, "Nowhere/Zone"), plain);
    EXPECT_EQ(watchTodaySource({}).visibleTasks(kWatchNow, "Nowhere/Zone"),
              std::vector<WatchTaskRow>{});
}

TEST(WatchTaskSnapshotSelectionTest, TodayShowsTheRowsIncludedBeforeTheDayEndsByPosition) {
    // As built: the due rows, then the upcoming ones by inclusion, positions from the Today order.
    const WatchTaskSource today = watchTodaySource({
        watchTodayRow("t-overdue", kWatchDayEnd - 86400 * 3, 3),
        watchTodayRow("t-pinned", kWatchDayEnd - 60, 0, true),
        watchTodayRow("t-appeared", kWatchDayEnd - 120, 5, false, false),
        watchTodayRow("t-tomorrow-b", kWatchDayEnd + 60, 4),
        watchTodayRow("t-tomorrow-a", kWatchDayEnd + 120, 2),
        watchTodayRow("t-later", kWatchDayEnd + 86400 * 2, 6),
        watchRow("t-no-today"),
    });
    // Three rows are included before kWatchDayEnd, and positions 0, 3 and 5 order them. In the
    // next call, kWatchDayEnd is multiplied by 1000 because it is in seconds and the moment in
    // milliseconds. The limit is then the following day end, so t-tomorrow-a shows although its
    // inclusion lies 60 seconds after that moment.
    EXPECT_EQ(watchRowIDs(today.visibleTasks(kWatchNow, "UTC")),
              (std::vector<std::string>{"t-pinned", "t-overdue", "t-appeared"}));
    // A minute after midnight the next day's rows show without a new snapshot.
    EXPECT_EQ(watchRowIDs(today.visibleTasks(static_cast<double>(kWatchDayEnd + 60) * 1000, "UTC")),
              (std::vector<std::string>{"t-pinned", "t-tomorrow-a", "t-overdue", "t-tomorrow-b",
                                        "t-appeared"}));
    // The day end can't be worked out for an unknown zone, so a source with Today rows shows
    // nothing instead of everything.
    EXPECT_EQ(today.visibleTasks(kWatchNow, "Nowhere/Zone"), std::vector<WatchTaskRow>{});
}

}  // namespace watch_snapshot_selection_test
}  // namespace quorla::app_logic
