/*
 * Checks how a proposed sync cursor is merged with the stored one. A position counts only when its
 * seconds, nanoseconds and document id are all present; two such positions are ordered by time
 * first and by id on a tie. The completed flag is merged separately and stays set once either side
 * has set it. The helpers build the stored and proposed forms from the same arguments, so each
 * case reads as stored, proposed and expected.
 */
#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "LocalDBModel/SyncStore/Ledgers/CursorRecordMerge.h"

namespace quorla::local_db {
namespace {

StoredCursorPosition cursorPosition(std::optional<const char*> documentId,
                                    std::optional<std::int64_t> seconds,
                                    std::optional<std::int64_t> nanoseconds, bool completed) {
    return StoredCursorPosition{
        .documentId = documentId ? std::optional(domain::CanonicalText{*documentId}) : std::nullopt,
        .initialSyncCompleted = completed,
        .updatedAtNanoseconds = nanoseconds,
        .updatedAtSeconds = seconds};
}

// Collection and workspace are fixed because the merged result holds only the position and the
// flag.
LocalSyncCursorRecord proposedCursor(std::optional<const char*> documentId,
                                     std::optional<std::int64_t> seconds,
                                     std::optional<std::int64_t> nanoseconds, bool completed) {
    const StoredCursorPosition fields = cursorPosition(documentId, seconds, nanoseconds, completed);
    return LocalSyncCursorRecord{.collection = sync::SyncCollection::tasks,
                                 .documentId = fields.documentId,
                                 .initialSyncCompleted = completed,
                                 .updatedAtNanoseconds = nanoseconds,
                                 .updatedAtSeconds = seconds,
                                 .workspaceId = "w"};
}

TEST(CursorRecordMergeTest, KeepsTheLaterPositionAndAStickyCompletedFlag) {
    // The stored flag is true and the proposals set against it say false, so the true in those
    // results can only come from the stored side.
    const auto storedT7 = cursorPosition("T7", 100, 500, true);
    const auto none = std::optional<std::int64_t>{};
    struct Case {
        const char* name;
        std::optional<StoredCursorPosition> stored;
        LocalSyncCursorRecord proposed;
        StoredCursorPosition expected;
    };
    // At 100 s and 500 ns, T7 beats T2 by id, but 900 ns lets T2 win. An incomplete stored
    // position loses even with a later time: T9 at 200 s without nanoseconds gives way to T1 at 1
    // s and 2 ns. When both are incomplete, the three position fields are cleared together instead
    // of being mixed, and the flag survives.
    const std::vector<Case> cases{
        {"later nanoseconds win", storedT7, proposedCursor("T2", 100, 900, false),
         cursorPosition("T2", 100, 900, true)},
        {"greater id wins a tie of time", storedT7, proposedCursor("T2", 100, 500, false),
         storedT7},
        {"later seconds win", storedT7, proposedCursor("A", 101, 0, false),
         cursorPosition("A", 101, 0, true)},
        {"equal positions take the proposal", storedT7, proposedCursor("T7", 100, 500, false),
         storedT7},
        {"proposal without id keeps stored", storedT7,
         proposedCursor(std::nullopt, none, none, false), storedT7},
        {"nothing stored and no id", std::nullopt, proposedCursor(std::nullopt, none, none, true),
         cursorPosition(std::nullopt, none, none, true)},
        {"nothing stored", std::nullopt, proposedCursor("T1", 1, 2, false),
         cursorPosition("T1", 1, 2, false)},
        {"incomplete stored is replaced", cursorPosition("T9", 200, none, false),
         proposedCursor("T1", 1, 2, false), cursorPosition("T1", 1, 2, false)},
        {"incomplete stored and proposal empty it", cursorPosition("T9", 200, none, true),
         proposedCursor("T1", none, 2, false), cursorPosition(std::nullopt, none, none, true)},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.name);
        EXPECT_EQ(CursorRecordMerge::mergeCursorRecord(each.stored, each.proposed), each.expected);
    }
}

TEST(CursorRecordMergeTest, OrdersIdsByUtf16CodeUnitsNotBytes) {
    // U+FF5E sorts before U+1F600 in UTF-8 bytes but after it in UTF-16 code units.
    const auto storedEmoji = cursorPosition("\U0001F600", 100, 500, false);

    // Times are equal, so the ids decide. U+1F600 starts with the surrogate 0xD83D, which is below
    // 0xFF5E, so the proposal wins; by bytes, 0xEF against 0xF0, the stored id would stay.
    const auto merged = CursorRecordMerge::mergeCursorRecord(
        storedEmoji, proposedCursor("\uFF5E", 100, 500, false));

    EXPECT_EQ(merged, cursorPosition("\uFF5E", 100, 500, false));
}

}  // namespace
}  // namespace quorla::local_db
