// The user-configuration store over its driver: stores each received snapshot of the user's
// configuration document and serves the stored configuration as a live query.
#pragma once

#include <memory>

#include "LocalDBModel/SyncStore/UserConfig/LocalUserConfigSyncDriver.h"
#include "LocalDBModel/SyncStore/UserConfig/LocalUserConfigSyncStore.h"

namespace quorla::local_db {

// Stateless beside its driver; copies share the storage. The snapshot applied last wins: neither
// update times nor versions are compared.
class LocalUserConfigSyncRepository final : public LocalUserConfigSyncStore {
public:
    explicit LocalUserConfigSyncRepository(std::shared_ptr<LocalUserConfigSyncDriver> driver)
        : driver_(std::move(driver)) {}

    // Refuses, before any storage, a raw form with a workspace, a path other than "userConfigs/"
    // and the document id byte for byte, an empty id, an active configuration of another user or
    // with a deleted record state, and a deletion with an active record state. Then stores the raw
    // document and the row (only when it reads back), the failure (keeping the row), or the
    // row's removal, in one transaction.
    LocalSyncWriteResult<void> applyUserConfigSnapshot(
        const ApplyLocalUserConfigSnapshotInput& input) const override;
    // Each read reads anew; the query keeps its own copy of the driver.
    ReactiveQuery<std::optional<firestore::UserConfig>, LocalRepositoryReadError> observeUserConfig(
        const domain::UserId& userId) const override;

private:
    std::shared_ptr<LocalUserConfigSyncDriver> driver_;
};

}  // namespace quorla::local_db
