// How the data settings store measures and clears the signed-in account's current workspace's
// attachment cache.
#pragma once

#include <expected>
#include <optional>

#include <QCoro/QCoroTask>

#include "UI/Settings/Data/AttachmentCacheMaintenanceFailure.h"
#include "UI/Settings/Data/AttachmentCacheUsage.h"

namespace quorla::ui {

using AttachmentCacheLoadOutcome =
    std::expected<AttachmentCacheUsage, AttachmentCacheMaintenanceFailure>;
// A success's usage is none when the cache was cleared but reading its usage afterwards failed.
using AttachmentCacheClearOutcome =
    std::expected<std::optional<AttachmentCacheUsage>, AttachmentCacheMaintenanceFailure>;

// Shared by its holders; main thread only. Either operation may throw.
class AttachmentCacheMaintenance {
public:
    virtual ~AttachmentCacheMaintenance() = default;

    virtual QCoro::Task<AttachmentCacheLoadOutcome> loadUsage() = 0;
    virtual QCoro::Task<AttachmentCacheClearOutcome> clearCurrentWorkspace() = 0;
};

}  // namespace quorla::ui
