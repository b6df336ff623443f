// The attachment cache's usage figures, refreshed for the account and workspace in view.
#pragma once

#include <QCoro/QCoroTask>

#include "AppLogic/Attachments/AttachmentCacheScope.h"

namespace quorla::app_logic {

// Implemented by the attachment cache. Main thread only; a refresh has no failure result.
class AttachmentCacheUsageRefreshing {
public:
    virtual ~AttachmentCacheUsageRefreshing() = default;

    // Recomputes the usage figures of the scope.
    virtual QCoro::Task<void> refreshUsage(AttachmentCacheScope scope) = 0;
};

}  // namespace quorla::app_logic
