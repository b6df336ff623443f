/*
 * Tests how encodedForTransfer keeps a snapshot within transferByteLimit. The helpers build
 * snapshots of known row counts and pad a workspace name until the encoding has an exact size,
 * which lets the tests sit on the limit or one byte beside it. The results are decoded again and
 * their rows counted per source, showing that a common cap is halved until the encoding fits, and
 * that an error is returned if it doesn't fit even without rows.
 */
#include <gtest/gtest.h>

#include <cstddef>
#include <string>
#include <vector>

#include "AppLogic/Watch/WatchTaskSnapshot.h"
#include "AppLogic/Watch/WatchTaskSnapshotCoding.h"
#include "AppLogic/testing/Watch/WatchSnapshotFixtures.h"

namespace quorla::app_logic {
namespace watch_snapshot_transfer_test {

using testing::watchListSource;
using testing::watchRow;
using testing::watchSnapshot;
using testing::watchTodayRow;
using testing::watchTodaySource;
using testing::watchWorkspace;

// titleBytes sets the weight of a row, so a test can choose how many rows fit the budget.
std::vector<WatchTaskRow> listRows(std::size_t count, std::size_t titleBytes = 10) {
    std::vector<WatchTaskRow> rows;
    for (std::size_t index = 0; index < count; ++index) {
        WatchTaskRow row = watchRow("t-" + std::to_string(index));
        row.title = std::string(titleBytes, 'x');
        rows.push_back(std::move(row));
    }
    return rows;
}

// A Today source of 50 rows, a list of 30 and one of 10.
WatchTaskSnapshot threeSources() {
    // The index serves as ID, as inclusion time offset and as position, so each row is distinct
    // and a cut that kept the wrong rows would show.
    std::vector<WatchTaskRow> today;
    for (std::int64_t index = 0; index < 50; ++index) {
        today.push_back(watchTodayRow("d-" + std::to_string(index), 1741348800 + index, index));
    }
    return watchSnapshot(
        {watchWorkspace("w-1", {watchTodaySource(today), watchListSource("l-1", listRows(30)),
                                watchListSource("l-2", listRows(10))})});
}

// The workspace name padded so that the whole encoding has exactly `bytes` bytes.
WatchTaskSnapshot paddedTo(WatchTaskSnapshot snapshot, std::size_t bytes) {
    // The name is emptied before measuring, so the difference is exactly the padding needed; each
    // 'n' adds one byte. The requested size must not be below the bare size, because the unsigned
    // subtraction would wrap around.
    snapshot.workspaces[0].name.clear();
    const std::size_t bare = encodeWatchTaskSnapshot(snapshot).size();
    snapshot.workspaces[0].name = std::string(bytes - bare, 'n');
    return snapshot;
}

// Counts come in workspace order and then source order, which is the order the expected vectors
// rely on.
std::vector<std::size_t> rowCounts(const WatchTaskSnapshot& snapshot) {
    std::vector<std::size_t> counts;
    for (const WatchTaskWorkspace& workspace : snapshot.workspaces) {
        for (const WatchTaskSource& source : workspace.sources) {
            counts.push_back(source.tasks.size());
        }
    }
    return counts;
}

TEST(WatchTaskSnapshotTransferTest, TheBudgetIsInclusiveAndOneByteMoreCutsEverySourceTo25) {
    const WatchTaskSnapshot fits = paddedTo(threeSources(), WatchTaskSnapshot::transferByteLimit);
    const auto exact = fits.encodedForTransfer();
    ASSERT_TRUE(exact.has_value());
    // The literal pins the limit itself, 48 * 1024 bytes, so changing the constant fails here.
    EXPECT_EQ(exact->size(), 49152U);
    EXPECT_EQ(*exact, encodeWatchTaskSnapshot(fits));

    const WatchTaskSnapshot over =
        paddedTo(threeSources(), WatchTaskSnapshot::transferByteLimit + 1);
    const auto cut = over.encodedForTransfer();
    ASSERT_TRUE(cut.has_value());
    const WatchTaskSnapshot received = decodeWatchTaskSnapshot(*cut);
    // The cap of 25 applies to each source separately: 50 and 30 rows become 25, while the source
    // with 10 keeps them all.
    EXPECT_EQ(rowCounts(received), (std::vector<std::size_t>{25, 25, 10}));
    // The first rows stay, Today's with their positions.
    EXPECT_EQ(received.workspaces[0].sources[0].tasks.back(),
              over.workspaces[0].sources[0].tasks[24]);
    EXPECT_EQ(received.workspaces[0].name, over.workspaces[0].name);
    // The cut is made on the encoded result only; the snapshot it was called on keeps its rows.
    EXPECT_EQ(rowCounts(over), (std::vector<std::size_t>{50, 30, 10}));
}

TEST(WatchTaskSnapshotTransferTest, RowsAreHalvedUntilTheEncodingFits) {
    // 50 rows of about 1 KB per source: the cap that fits depends on the number of sources.
    const struct {
        // The cap goes 50, 25, 12, 6, 3, 1, 0 by integer halving. With 3 sources, 25 rows each are
        // about 75 KB and too much, while 12 each are about 36 KB and fit. With 60 sources even
        // one row each is about 60 KB, so none remain.
        std::size_t sources;
        std::size_t cap;
    } rows[] = {{1, 25}, {3, 12}, {6, 6}, {10, 3}, {30, 1}, {60, 0}};
    for (const auto& row : rows) {
        std::vector<WatchTaskSource> sources;
        for (std::size_t index = 0; index < row.sources; ++index) {
            sources.push_back(watchListSource("l-" + std::to_string(index), listRows(50, 1000)));
        }
        const auto encoded =
            watchSnapshot({watchWorkspace("w-1", std::move(sources))}).encodedForTransfer();
        ASSERT_TRUE(encoded.has_value()) << row.sources;
        EXPECT_LE(encoded->size(), WatchTaskSnapshot::transferByteLimit);
        EXPECT_EQ(rowCounts(decodeWatchTaskSnapshot(*encoded)),
                  std::vector<std::size_t>(row.sources, row.cap))
            << row.sources;
    }
}

TEST(WatchTaskSnapshotTransferTest, NamesAloneAboveTheBudgetAreSourceMetadataTooLarge) {
    WatchTaskSnapshot snapshot = threeSources();
    WatchTaskSnapshot empty = snapshot;
    // The rows must go before padding, since paddedTo measures whatever the snapshot still holds
    // and the name has to fill the budget without them.
    for (WatchTaskSource& source : empty.workspaces[0].sources) {
        source.tasks.clear();
    }
    // Without any row the encoding exceeds the budget by a byte.
    snapshot.workspaces[0].name =
        paddedTo(empty, WatchTaskSnapshot::transferByteLimit + 1).workspaces[0].name;

    EXPECT_EQ(snapshot.encodedForTransfer(),
              std::unexpected(WatchTaskSnapshotError::sourceMetadataTooLarge()));
    // One byte less and the encoding without rows is sent.
    snapshot.workspaces[0].name.pop_back();
    const auto encoded = snapshot.encodedForTransfer();
    ASSERT_TRUE(encoded.has_value());
    // The encoding without rows now takes exactly 49152 bytes, so no source has room for a single
    // row, but the sources themselves are still sent.
    EXPECT_EQ(rowCounts(decodeWatchTaskSnapshot(*encoded)), (std::vector<std::size_t>{0, 0, 0}));
}

}  // namespace watch_snapshot_transfer_test
}  // namespace quorla::app_logic
