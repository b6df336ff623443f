/*
 * Builds the attachment services in dependency order and holds them together for the process,
 * along with the list of open viewers. Cancelling a scope goes through two kinds of client: the
 * viewers, which are asked to cancel themselves, and the runtime's own HTTP client, whose
 * downloads are found by the scope's directory key. Viewers enter the list from outside and leave
 * it through release.
 */
#include "Quorla/Root/Attachments/RootAttachmentRuntime.h"

#include <optional>
#include <string>
#include <utility>

#include "AppComposition/Attachments/TaskAttachmentViewerService.h"
#include "AppLogic/Attachments/AttachmentCacheStore.h"
#include "Files/AttachmentCacheFilePort.h"
#include "Files/AttachmentCacheFileStore.h"
#include "Files/AttachmentCacheFileStoreActor.h"
#include "Files/AttachmentHTTPClient.h"
#include "Quorla/Root/Attachments/RootAttachmentRuntimeOnce.h"
#include "Runtime/MonotonicClock.h"
#include "Runtime/SystemAppClock.h"
#include "UI/Settings/Data/SettingsDataStore.h"

namespace quorla::app {

namespace {

// 1024 x 1024 x 1024 bytes, handed to the cache store as its capacity.
constexpr std::int64_t kAttachmentCacheCapacityBytes = 1073741824;

// The transfer deadlines' clock, for every client of the process.
runtime::Clock& attachmentTransferClock() {
    // Built on first use and alive until the process exits, so a client may go on using the
    // reference it was given.
    static runtime::MonotonicClock clock;
    return clock;
}

}  // namespace

// The runtime's service members are const and can only be set at construction, so make() gathers
// them here step by step first.
struct RootAttachmentRuntime::Parts {
    std::shared_ptr<files::AttachmentHTTPClient> http;
    std::shared_ptr<files::AttachmentCacheFileStoreActor> files;
    std::shared_ptr<app_logic::AttachmentCacheStore> cache;
};

RootAttachmentRuntime::RootAttachmentRuntime(Parts parts)
    : http(std::move(parts.http)), files(std::move(parts.files)), cache(std::move(parts.cache)) {}

std::shared_ptr<RootAttachmentRuntime> RootAttachmentRuntime::make(const MakeFiles& makeFiles) {
    Parts parts{.http = makeTransferClient(), .files = nullptr, .cache = nullptr};
    // The file store has to exist before the cache store, whose file port wraps it. If makeFiles
    // throws, unwinding releases the client made above.
    parts.files = files::AttachmentCacheFileStoreActor::create(makeFiles());
    parts.cache = app_logic::AttachmentCacheStore::create(
        std::make_shared<files::AttachmentCacheFilePort>(parts.files),
        runtime::SystemAppClock::system(), kAttachmentCacheCapacityBytes);
    return std::shared_ptr<RootAttachmentRuntime>(new RootAttachmentRuntime(std::move(parts)));
}

std::shared_ptr<RootAttachmentRuntime> RootAttachmentRuntime::shared() {
    static RootAttachmentRuntimeOnce once;
    return once.get([] { return files::AttachmentCacheFileStore::create(std::nullopt); });
}

std::shared_ptr<files::AttachmentHTTPClient> RootAttachmentRuntime::makeTransferClient() {
    return files::AttachmentHTTPClient::create(attachmentTransferClock());
}

QCoro::Task<void> RootAttachmentRuntime::cancelScopeTransfers(
    app_logic::AttachmentCacheScope scope) {
    // Holds the runtime through the awaits below. This needs an object already owned by a
    // shared_ptr, which make() provides.
    const std::shared_ptr<RootAttachmentRuntime> self = shared_from_this();
    // A copy of the matching viewers, since release() may erase from the list while this coroutine
    // is suspended. Cancelling them all before the first wait lets them wind down side by side.
    std::vector<std::shared_ptr<app_composition::TaskAttachmentViewerService>> ofScope;
    for (const auto& viewer : viewers) {
        if (viewer->scope() == scope) {
            ofScope.push_back(viewer);
        }
    }
    for (const auto& viewer : ofScope) {
        viewer->cancel();
    }
    for (const auto& viewer : ofScope) {
        auto waiting = viewer->waitUntilCancelled();
        co_await std::move(waiting);
    }
    const std::string key = scope.directoryKey();
    self->http->cancelDownloads(key);
    auto idle = self->http->waitForIdle(key);
    co_await std::move(idle);
}

// The viewer is taken by value: the pointer compared during the erase is then no element of the
// list being shifted, and the viewer lives until the call returns.
void RootAttachmentRuntime::release(
    std::shared_ptr<app_composition::TaskAttachmentViewerService> viewer) {
    if (!viewer) {
        return;
    }
    viewer->cancel();
    std::erase(viewers, viewer);
}

QCoro::Task<void> RootAttachmentRuntime::refreshConnectedSettings() {
    const QPointer<ui::SettingsDataStore> settings = connectedSettings;
    if (settings) {
        auto refreshing = settings->refreshAttachmentCacheIfPresented();
        co_await std::move(refreshing);
    }
}

}  // namespace quorla::app
