// What the user-configuration store asks of the device storage: a read of the projection row,
// change subscriptions, and write transactions over the raw document, failure and row tables.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "Domain/Core/Identifiers.h"
#include "LocalDBModel/SyncStore/LocalInitialSyncDriver.h"
#include "LocalDBModel/SyncStore/Reads/ReactiveQuerySubscription.h"
#include "LocalDBModel/SyncStore/UserConfig/LocalUserConfigSnapshotInput.h"
#include "LocalDBModel/SyncStore/UserConfig/UserConfigProjectionRecord.h"

namespace quorla::local_db {

// The writes of one user-configuration transaction; each throws on a storage failure, which rolls
// the whole transaction back. Upserts replace every field of the row with the same key.
class LocalUserConfigSyncTransaction {
public:
    virtual ~LocalUserConfigSyncTransaction() = default;

    virtual void deleteSyncFailure(const std::string& documentPath) = 0;
    virtual void deleteUserConfig(const domain::UserId& userId) = 0;
    virtual void upsertSyncFailure(const LocalUserConfigFailureRecord& record) = 0;
    virtual void upsertRawDocument(const LocalUserConfigRawDocumentRecord& record) = 0;
    virtual void upsertUserConfig(const UserConfigProjectionRecord& row) = 0;
};

// The storage of the user-configuration store. The raw documents and failures live in the sync
// store's tables under the kind "USER_CONFIG".
class LocalUserConfigSyncDriver {
public:
    virtual ~LocalUserConfigSyncDriver() = default;

    // The user's row; none without one. Throws when the storage cannot be read or the row does
    // not decode into the record.
    virtual std::optional<UserConfigProjectionRecord> readUserConfig(
        const domain::UserId& userId) = 0;
    // The callback runs after every committed change of the stored configuration, at least after
    // every committed transaction, until unsubscribed.
    virtual ReactiveQuerySubscription subscribe(LocalSyncChangeCallback onChange) = 0;
    // Runs `body` in one write transaction: commits when it returns, rolls everything back and
    // rethrows when it (or the commit) throws; tells the subscribers only after a commit.
    virtual void transaction(const std::function<void(LocalUserConfigSyncTransaction&)>& body) = 0;
};

}  // namespace quorla::local_db
