// Turns a user configuration into its projection row and back, validating every part on the way
// back.
#pragma once

#include <expected>

#include "FirestoreContract/UserConfig/UserConfig.h"
#include "LocalDBModel/Repository/LocalRepositoryReadError.h"
#include "LocalDBModel/SyncStore/LocalSyncRawDocuments.h"
#include "LocalDBModel/SyncStore/UserConfig/UserConfigProjectionRecord.h"

namespace quorla::local_db::UserConfigProjectionConverter {

// The row of `config`, whose document was updated at `updatedAt`; JSON texts compact, with sorted
// keys and "/" unescaped, invalid UTF-8 repaired. Throws what an encoding throws.
[[nodiscard]] UserConfigProjectionRecord toProjection(const firestore::UserConfig& config,
                                                      const LocalSyncTimestamp& updatedAt);

// The configuration of a stored row, or `queryFailed` at the first check it fails: the user id,
// the display, the overrides map, the update time (an instant the instant rules accept), version
// 1, a listed palette, each override's palette and accent, the overrides as a whole, the task-row
// display ("{}" for none) and the announcement time.
[[nodiscard]] std::expected<firestore::UserConfig, LocalRepositoryReadError> fromProjection(
    const UserConfigProjectionRecord& record);

}  // namespace quorla::local_db::UserConfigProjectionConverter
