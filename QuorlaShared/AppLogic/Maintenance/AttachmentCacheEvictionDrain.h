// Applies one workspace's pending attachment-cache evictions to the device's cache, in ledger
// order, and marks each one done in the sync store.
#pragma once

#include <array>
#include <expected>

#include <QCoro/QCoroTask>

#include "AppLogic/InitialSync/InitialSyncErrorCodes.h"
#include "AppLogic/InitialSync/InitialSyncStoreAPI.h"
#include "AppLogic/Maintenance/AttachmentCacheEvictionEffectPort.h"
#include "Domain/Core/Identifiers.h"
#include "Domain/Core/RawValue.h"

namespace quorla::app_logic {

// `effectFailed`: an effect of the cache failed, worth retrying later. `localDatabase`: the store
// could not be read or written, or its pending list is inconsistent.
enum class DrainAttachmentCacheEvictionsError { effectFailed, localDatabase };

}  // namespace quorla::app_logic

template <>
struct quorla::domain::RawValues<quorla::app_logic::DrainAttachmentCacheEvictionsError> {
    using enum quorla::app_logic::DrainAttachmentCacheEvictionsError;
    static constexpr auto cases =
        std::to_array<RawValueCase<quorla::app_logic::DrainAttachmentCacheEvictionsError>>({
            {effectFailed, quorla::app_logic::kEffectFailed},
            {localDatabase, quorla::app_logic::kLocalDatabase},
        });
};

namespace quorla::app_logic {

using DrainAttachmentCacheEvictionsResult = std::expected<void, DrainAttachmentCacheEvictionsError>;

namespace AttachmentCacheEvictionDrain {

// Applies the workspace's pending evictions one by one (an attachment through
// `invalidateAttachment`, a reconcile through `reconcileWorkspace`) and completes each in the
// store. A failed effect ends the drain with `effectFailed`, that eviction and the later ones
// still pending; a failed read or completion, or a pending list with another workspace's entry or
// generations that do not strictly increase, gives `localDatabase`. Nothing pending succeeds at
// once. Never throws; both references must outlive the awaited call.
QCoro::Task<DrainAttachmentCacheEvictionsResult> drain(domain::UserId userId,
                                                       domain::WorkspaceId workspaceId,
                                                       LocalInitialSyncStoreAPI& store,
                                                       AttachmentCacheEvictionEffectPort& effects);

}  // namespace AttachmentCacheEvictionDrain

}  // namespace quorla::app_logic
