// Re-applying the stored user-configuration documents when an account database opens, so the
// projection row always follows the raw documents kept beside it.
#pragma once

#include "LocalDBModel/SyncStore/UserConfig/LocalUserConfigSyncStore.h"
#include "Persistence/AccountDatabase/AccountDatabase.h"

namespace quorla::persistence {

// Applies every stored "USER_CONFIG" document through `repository`, by path in byte order, one
// transaction per document. A document that cannot be applied (an invalid user id, a workspace, a
// path other than "userConfigs/" and the id byte for byte, an unknown record state, a missing or
// invalid update time, a payload that is not tagged JSON) is recorded as an "INVALID_RAW_DOCUMENT"
// sync failure for its path, through a driver of its own that wakes none of the session's
// subscribers, and skipped. So is a row that does not even decode when its path is text; one
// without a text path is skipped unrecorded, as no failure row can name it. Throws the read's
// error, a failure write's error, or the `LocalSyncWriteError` of a refused apply; documents
// applied before stay applied.
void recoverUserConfigs(const AccountDatabase& database,
                        const local_db::LocalUserConfigSyncStore& repository);

}  // namespace quorla::persistence
