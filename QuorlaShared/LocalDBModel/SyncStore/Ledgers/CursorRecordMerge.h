// How a collection page's proposed cursor is merged into the position stored for its workspace
// collection: the later complete position wins and the initial-sync flag never goes back.
#pragma once

#include <optional>

#include "LocalDBModel/SyncStore/Ledgers/LocalSyncCursorRecords.h"

namespace quorla::local_db::CursorRecordMerge {

// A position is complete with its document id, seconds and nanoseconds. Of two complete ones the
// later wins (seconds, nanoseconds, then ids in UTF-16 code units); a single complete one wins;
// with neither, the result has no position. The flag is true when either side's is. The three
// position fields of the result are all present or all absent.
[[nodiscard]] StoredCursorPosition mergeCursorRecord(
    const std::optional<StoredCursorPosition>& stored, const LocalSyncCursorRecord& proposed);

}  // namespace quorla::local_db::CursorRecordMerge
