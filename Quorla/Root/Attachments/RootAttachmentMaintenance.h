// The data settings' reading and clearing of the current workspace's attachment cache, over the
// attachment runtime.
#pragma once

#include <functional>
#include <memory>
#include <optional>

#include "AppLogic/Attachments/AttachmentCacheScope.h"
#include "UI/Settings/Data/AttachmentCacheMaintenance.h"

namespace quorla::app {

class RootAttachmentRuntime;

// Main thread only. The scope is asked again after every await: a user or workspace that
// changed meanwhile makes the operation `busy`, and no scope at all `storageFailed`.
class RootAttachmentMaintenance final : public ui::AttachmentCacheMaintenance {
public:
    // The signed-in account's current cache scope, or none.
    using Scope = std::function<std::optional<app_logic::AttachmentCacheScope>()>;

    RootAttachmentMaintenance(std::shared_ptr<RootAttachmentRuntime> runtime, Scope scope);

    // The cache's figures for the scope.
    QCoro::Task<ui::AttachmentCacheLoadOutcome> loadUsage() override;
    // The scope's transfers ended, its cache purged, then its figures read again: a success
    // without usage when only that reading failed.
    QCoro::Task<ui::AttachmentCacheClearOutcome> clearCurrentWorkspace() override;

private:
    static QCoro::Task<ui::AttachmentCacheLoadOutcome> load(
        std::shared_ptr<RootAttachmentRuntime> runtime, Scope scope);
    static QCoro::Task<ui::AttachmentCacheClearOutcome> clear(
        std::shared_ptr<RootAttachmentRuntime> runtime, Scope scope);

    std::shared_ptr<RootAttachmentRuntime> runtime_;
    Scope scope_;
};

}  // namespace quorla::app
