// What the rest of the system asks of the user-configuration store: applying one snapshot of the
// user's configuration document and observing the stored configuration.
#pragma once

#include <optional>

#include "Domain/Core/Identifiers.h"
#include "FirestoreContract/UserConfig/UserConfig.h"
#include "LocalDBModel/Repository/LocalRepositoryReadError.h"
#include "LocalDBModel/SyncStore/LocalSyncErrors.h"
#include "LocalDBModel/SyncStore/Reads/ReactiveQuery.h"
#include "LocalDBModel/SyncStore/UserConfig/LocalUserConfigSnapshotInput.h"

namespace quorla::local_db {

// Nothing throws. The apply is a synchronous body (the awaitable face runs it on the background
// executor); the observe operation builds its query at once and reads nothing until it is read.
class LocalUserConfigSyncStore {
public:
    virtual ~LocalUserConfigSyncStore() = default;

    // Every failure, an input check before any storage included, is "LOCAL_SYNC_TRANSACTION_FAILED"
    // and leaves nothing of the snapshot stored.
    virtual LocalSyncWriteResult<void> applyUserConfigSnapshot(
        const ApplyLocalUserConfigSnapshotInput& input) const = 0;
    // No row reads as no configuration; a row that does not read back, or a failing read, as
    // "LOCAL_QUERY_FAILED".
    virtual ReactiveQuery<std::optional<firestore::UserConfig>, LocalRepositoryReadError>
    observeUserConfig(const domain::UserId& userId) const = 0;
};

}  // namespace quorla::local_db
