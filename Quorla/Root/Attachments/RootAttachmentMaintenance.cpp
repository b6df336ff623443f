/*
 * Reads and clears the attachment cache of one scope, turning the cache store's results into the
 * outcomes the settings show. Both public calls hand copies of the runtime and the scope function
 * to static coroutines, so a running operation does not need this object to stay alive. Each
 * coroutine takes the scope once at its start, works on that value and compares it with the
 * current one between steps. Clearing ends with a load, so the figures it returns are read from
 * the cache after the purge.
 */
#include "Quorla/Root/Attachments/RootAttachmentMaintenance.h"

#include <expected>
#include <utility>

#include "AppLogic/Attachments/AttachmentCacheFailure.h"
#include "AppLogic/Attachments/AttachmentCacheStorageUsage.h"
#include "AppLogic/Attachments/AttachmentCacheStore.h"
#include "Quorla/Root/Attachments/RootAttachmentRuntime.h"

namespace quorla::app {

namespace {

using Failure = ui::AttachmentCacheMaintenanceFailure;

// Folds the cache's failures into busy, indexInvalid and storageFailed: pinTimeout becomes busy,
// for instance, and fileTooLarge storageFailed. The switch has no default, so a compiler that
// warns about unhandled enumerators points at a new one, which until then ends as storageFailed.
Failure maintenanceFailureOf(app_logic::AttachmentCacheFailure failure) {
    switch (failure) {
        case app_logic::AttachmentCacheFailure::busy:
        case app_logic::AttachmentCacheFailure::pinTimeout:
            return Failure::busy;
        case app_logic::AttachmentCacheFailure::indexInvalid:
            return Failure::indexInvalid;
        case app_logic::AttachmentCacheFailure::fileCommitFailed:
        case app_logic::AttachmentCacheFailure::fileTooLarge:
        case app_logic::AttachmentCacheFailure::indexWriteFailed:
        case app_logic::AttachmentCacheFailure::insufficientEvictableSpace:
        case app_logic::AttachmentCacheFailure::stagingFileInvalid:
        case app_logic::AttachmentCacheFailure::storageFailed:
        case app_logic::AttachmentCacheFailure::invalidEntry:
            break;
    }
    return Failure::storageFailed;
}

ui::AttachmentCacheUsage maintenanceUsageOf(const app_logic::AttachmentCacheStorageUsage& usage) {
    return {.accountBytesUsed = usage.accountBytesUsed,
            .accountEntryCount = usage.accountEntryCount,
            .workspaceBytesUsed = usage.workspaceBytesUsed,
            .workspaceEntryCount = usage.workspaceEntryCount,
            .globalBytesUsed = usage.globalBytesUsed,
            .globalEntryCount = usage.globalEntryCount,
            .capacityBytes = usage.capacityBytes};
}

// A scope that has vanished counts as changed: losing it during an await gives busy, while having
// none at the start gives storageFailed.
bool stillScope(const RootAttachmentMaintenance::Scope& scope,
                const app_logic::AttachmentCacheScope& before) {
    const std::optional<app_logic::AttachmentCacheScope> now = scope();
    return now && *now == before;
}

}  // namespace

RootAttachmentMaintenance::RootAttachmentMaintenance(std::shared_ptr<RootAttachmentRuntime> runtime,
                                                     Scope scope)
    : runtime_(std::move(runtime)), scope_(std::move(scope)) {}

QCoro::Task<ui::AttachmentCacheLoadOutcome> RootAttachmentMaintenance::loadUsage() {
    return load(runtime_, scope_);
}

QCoro::Task<ui::AttachmentCacheClearOutcome> RootAttachmentMaintenance::clearCurrentWorkspace() {
    return clear(runtime_, scope_);
}

QCoro::Task<ui::AttachmentCacheLoadOutcome> RootAttachmentMaintenance::load(
    std::shared_ptr<RootAttachmentRuntime> runtime, Scope scope) {
    const std::optional<app_logic::AttachmentCacheScope> first = scope();
    if (!first) {
        co_return std::unexpected(Failure::storageFailed);
    }
    auto inspecting = runtime->cache->inspect(*first, std::nullopt);
    const app_logic::AttachmentCacheResult<app_logic::AttachmentCacheStorageUsage> inspected =
        co_await std::move(inspecting);
    // Compared before the result is looked at, so that both the figures and the error of a scope
    // no longer current give way to busy.
    if (!stillScope(scope, *first)) {
        co_return std::unexpected(Failure::busy);
    }
    if (!inspected) {
        co_return std::unexpected(maintenanceFailureOf(inspected.error()));
    }
    co_return maintenanceUsageOf(*inspected);
}

QCoro::Task<ui::AttachmentCacheClearOutcome> RootAttachmentMaintenance::clear(
    std::shared_ptr<RootAttachmentRuntime> runtime, Scope scope) {
    const std::optional<app_logic::AttachmentCacheScope> first = scope();
    if (!first) {
        co_return std::unexpected(Failure::storageFailed);
    }
    // Transfers are ended and awaited before the purge, so that downloads already running do not
    // add files to the cache while it is emptied.
    auto cancelling = runtime->cancelScopeTransfers(*first);
    co_await std::move(cancelling);
    if (!stillScope(scope, *first)) {
        co_return std::unexpected(Failure::busy);
    }
    auto purging = runtime->cache->purge(*first, {});
    const app_logic::AttachmentCacheResult<void> purged = co_await std::move(purging);
    // The purge's own error is looked at before the scope here, the reverse of load: a failed
    // purge is reported even if the scope changed too.
    if (!purged) {
        co_return std::unexpected(maintenanceFailureOf(purged.error()));
    }
    if (!stillScope(scope, *first)) {
        co_return std::unexpected(Failure::busy);
    }
    auto reloading = load(runtime, scope);
    const ui::AttachmentCacheLoadOutcome reloaded = co_await std::move(reloading);
    // The purge has succeeded by now, so a failed reading, even one that is busy because the scope
    // just changed, becomes an empty optional and not an error.
    if (!reloaded) {
        co_return std::optional<ui::AttachmentCacheUsage>();
    }
    co_return std::optional<ui::AttachmentCacheUsage>(*reloaded);
}

}  // namespace quorla::app
