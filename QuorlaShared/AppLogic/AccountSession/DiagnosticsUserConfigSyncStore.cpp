/*
 * Passes a snapshot write on to the wrapped store and hooks the success record onto its result.
 */
#include "AppLogic/AccountSession/DiagnosticsUserConfigSyncStore.h"

#include <utility>

#include "AppLogic/AccountSession/SuccessRecording.h"

namespace quorla::app_logic {

DiagnosticsUserConfigSyncStore::DiagnosticsUserConfigSyncStore(
    std::shared_ptr<LocalUserConfigSyncStoreAPI> store,
    std::shared_ptr<AccountSyncAnalytics> metrics)
    : store_(std::move(store)), metrics_(std::move(metrics)) {}

QCoro::Task<local_db::LocalSyncWriteResult<void>>
DiagnosticsUserConfigSyncStore::applyUserConfigSnapshot(
    local_db::ApplyLocalUserConfigSnapshotInput input) {
    // The callback holds its own reference to the analytics, so recording still works if this
    // store is released before the write ends.
    return recordedOnSuccess(store_->applyUserConfigSnapshot(std::move(input)),
                             [metrics = metrics_] { metrics->recordSuccess(); });
}

}  // namespace quorla::app_logic
