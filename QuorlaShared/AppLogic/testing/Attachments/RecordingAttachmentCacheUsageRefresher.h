// An attachment cache for tests that keeps every usage refresh asked of it, in order.
#pragma once

#include <vector>

#include <QCoro/QCoroTask>

#include "AppLogic/Attachments/AttachmentCacheUsageRefreshing.h"
#include "AppLogic/Maintenance/AttachmentCacheEvictionEffectPort.h"

namespace quorla::app_logic::testing {

// Also the cache's effects port, as the process's cache is; its effects succeed and do nothing.
class RecordingAttachmentCacheUsageRefresher final : public AttachmentCacheUsageRefreshing,
                                                     public AttachmentCacheEvictionEffectPort {
public:
    QCoro::Task<void> refreshUsage(AttachmentCacheScope scope) override {
        refreshedScopes.push_back(std::move(scope));
        co_return;
    }

    QCoro::Task<AttachmentCacheEvictionEffectResult> reconcileWorkspace(
        domain::UserId /*userId*/, domain::WorkspaceId /*workspaceId*/) override {
        co_return AttachmentCacheEvictionEffectResult{};
    }
    QCoro::Task<AttachmentCacheEvictionEffectResult> invalidateAttachment(
        domain::UserId /*userId*/, domain::WorkspaceId /*workspaceId*/,
        domain::AttachmentId /*attachmentId*/) override {
        co_return AttachmentCacheEvictionEffectResult{};
    }

    std::vector<AttachmentCacheScope> refreshedScopes;
};

}  // namespace quorla::app_logic::testing
