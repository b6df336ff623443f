// The decoder of a stored user configuration's projection row.
#pragma once

#include "LocalDBModel/SyncStore/UserConfig/UserConfigProjectionRecord.h"
#include "Persistence/Access/SqlRow.h"

namespace quorla::persistence {

// A `user_configs` row. Throws `SqlRecordError::invalidColumn` naming a column of the wrong class,
// and `LocalRepositoryReadError::queryFailed` for a visibility outside the seven cases.
[[nodiscard]] local_db::UserConfigProjectionRecord decodeUserConfigRow(const SqlRow& row);

}  // namespace quorla::persistence
