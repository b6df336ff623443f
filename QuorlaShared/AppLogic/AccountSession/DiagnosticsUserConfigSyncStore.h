// The user-configuration store as the initial sync sees it, marking each stored snapshot as a
// successful exchange with the server.
#pragma once

#include <memory>

#include "AppLogic/AccountSession/AccountSyncAnalytics.h"
#include "AppLogic/InitialSync/InitialSyncStoreAPI.h"

namespace quorla::app_logic {

// Forwards the snapshot unchanged; after a success result, before handing it back, records a
// success. A failure result passes unrecorded. Main thread only.
class DiagnosticsUserConfigSyncStore final : public LocalUserConfigSyncStoreAPI {
public:
    DiagnosticsUserConfigSyncStore(std::shared_ptr<LocalUserConfigSyncStoreAPI> store,
                                   std::shared_ptr<AccountSyncAnalytics> metrics);

    QCoro::Task<local_db::LocalSyncWriteResult<void>> applyUserConfigSnapshot(
        local_db::ApplyLocalUserConfigSnapshotInput input) override;

private:
    std::shared_ptr<LocalUserConfigSyncStoreAPI> store_;
    std::shared_ptr<AccountSyncAnalytics> metrics_;
};

}  // namespace quorla::app_logic
