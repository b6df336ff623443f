// The process's one set of attachment services: the transfer client, the cache's file store and
// cache store, the viewers the task detail hosts opened, and the data settings store last shown
// the cache.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include <QCoro/QCoroTask>
#include <QPointer>

#include "AppLogic/Attachments/AttachmentCacheScope.h"

namespace quorla::app_composition {
class TaskAttachmentViewerService;
}

namespace quorla::app_logic {
class AttachmentCacheStore;
}

namespace quorla::files {
class AttachmentCacheFileStore;
class AttachmentCacheFileStoreActor;
class AttachmentHTTPClient;
}  // namespace quorla::files

namespace quorla::ui {
class SettingsDataStore;
}

namespace quorla::app {

// Main thread only. Nothing ever closes it, empties `viewers` or replaces `cache`.
class RootAttachmentRuntime final : public std::enable_shared_from_this<RootAttachmentRuntime> {
public:
    // The cache file store; may throw.
    using MakeFiles = std::function<files::AttachmentCacheFileStore()>;

    // The HTTP client first, then the file store, then the cache store over it (1 GiB, wall
    // time); what `makeFiles` throws passes on and nothing is kept.
    [[nodiscard]] static std::shared_ptr<RootAttachmentRuntime> make(const MakeFiles& makeFiles);
    // The process's runtime over the default caches folder, made on the first call; none when its
    // file store could not be made, and then for the rest of the process (never tried again).
    [[nodiscard]] static std::shared_ptr<RootAttachmentRuntime> shared();
    // A new transfer client of its own (no cookies, cache or redirects) for one task's viewer and
    // uploads, over the process's transfer clock.
    [[nodiscard]] static std::shared_ptr<files::AttachmentHTTPClient> makeTransferClient();

    // Every viewer of `scope`, in list order: each cancelled, then each awaited, then the
    // downloads of the scope's folder cancelled and awaited. Other viewers are untouched, and
    // cancelled ones stay listed.
    QCoro::Task<void> cancelScopeTransfers(app_logic::AttachmentCacheScope scope);
    // Cancels the viewer and removes every entry of it; none does nothing.
    void release(std::shared_ptr<app_composition::TaskAttachmentViewerService> viewer);
    // The connected settings store's refresh, while it lives.
    QCoro::Task<void> refreshConnectedSettings();

    const std::shared_ptr<files::AttachmentHTTPClient> http;
    std::vector<std::shared_ptr<app_composition::TaskAttachmentViewerService>> viewers;
    QPointer<ui::SettingsDataStore> connectedSettings;
    const std::shared_ptr<files::AttachmentCacheFileStoreActor> files;
    const std::shared_ptr<app_logic::AttachmentCacheStore> cache;

private:
    struct Parts;
    explicit RootAttachmentRuntime(Parts parts);
};

}  // namespace quorla::app
