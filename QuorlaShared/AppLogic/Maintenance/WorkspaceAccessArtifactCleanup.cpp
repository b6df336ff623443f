/*
 * Removes a workspace's artifacts in stages: two digests side by side, a location built from both,
 * then two deletions side by side. Throws from the driver are turned into values where each task
 * is awaited, so they end up as entries in the result. Tasks that were started are awaited even
 * when their outcome no longer matters, so none is left running when the cleanup returns.
 */
#include "AppLogic/Maintenance/WorkspaceAccessArtifactCleanup.h"

#include <optional>
#include <string>
#include <utility>

#include "AppLogic/Maintenance/WorkspaceArtifactCleanupLogic.h"
#include "Runtime/TaskHandle.h"

namespace quorla::app_logic {

namespace {

using Driver = WorkspaceArtifactCleanupDriver;
using Operation = WorkspaceArtifactCleanupOperation;

// The answer of each path that stops before a deletion starts; it lists grant first, as the normal
// path does.
const WorkspaceArtifactCleanupResult kNothingRemoved{{Operation::grant, Operation::cache}};

runtime::TaskHandle<std::string> startDigest(std::shared_ptr<Driver> driver, std::string text) {
    return runtime::spawn([driver = std::move(driver), text = std::move(text)]() {
        return driver->digestSHA256(text);
    });
}

// True when the awaited step ended without throwing.
QCoro::Task<bool> stepSucceeded(runtime::TaskHandle<void> step) {
    try {
        co_await step.value();
        co_return true;
    } catch (...) {
        co_return false;
    }
}

QCoro::Task<std::optional<std::string>> digestOrNone(runtime::TaskHandle<std::string> digest) {
    try {
        co_return co_await digest.value();
    } catch (...) {
        co_return std::nullopt;
    }
}

// C++ does not allow `co_await` inside a catch handler, so the exception is stored, the driver is
// told of the attempt, and only then is it thrown again for `stepSucceeded` to report. A throw
// from the preparation skips the deletion but not that notice.
QCoro::Task<void> deleteCache(std::shared_ptr<Driver> driver, domain::UserId userId,
                              domain::WorkspaceId workspaceId, std::vector<std::string> segments) {
    std::exception_ptr failure;
    try {
        co_await driver->prepareCacheDirectoryDeletion(userId, workspaceId);
        co_await driver->deleteCacheDirectory(std::move(segments));
    } catch (...) {
        failure = std::current_exception();
    }
    co_await driver->didAttemptCacheDirectoryDeletion(userId, workspaceId);
    if (failure) {
        std::rethrow_exception(failure);
    }
}

}  // namespace

WorkspaceAccessArtifactCleanup::WorkspaceAccessArtifactCleanup(std::shared_ptr<Driver> driver)
    : driver_(std::move(driver)) {}

QCoro::Task<WorkspaceArtifactCleanupResult> WorkspaceAccessArtifactCleanup::purgeWorkspaceArtifacts(
    domain::UserId userId, domain::WorkspaceId workspaceId) {
    // The cleanup may be dropped while this runs; the driver is shared.
    auto driver = driver_;
    auto accountDigest = startDigest(driver, userId.value);
    auto workspaceDigest = startDigest(driver, workspaceId.value);

    const auto account = co_await digestOrNone(accountDigest);
    if (!account) {
        // The location needs both digests, so the second is pointless now. It is cancelled and
        // then awaited, with its outcome ignored, so that it has ended before the return.
        workspaceDigest.cancel();
        co_await digestOrNone(workspaceDigest);
        co_return kNothingRemoved;
    }
    const auto workspace = co_await digestOrNone(workspaceDigest);
    if (!workspace) {
        co_return kNothingRemoved;
    }
    auto location = WorkspaceArtifactCleanupLogic::location(*account, *workspace);
    if (!location) {
        co_return kNothingRemoved;
    }

    // Both deletions are spawned before either is awaited, so a slow or failing grant deletion
    // does not hold back the cache deletion.
    auto grantStep = runtime::spawn([driver, key = location->attachmentGrantKey]() {
        return driver->deleteSecureStoreItem(key);
    });
    auto cacheStep = runtime::spawn(
        [driver, userId, workspaceId, segments = location->cacheDirectorySegments]() {
            return deleteCache(driver, userId, workspaceId, segments);
        });
    WorkspaceArtifactCleanupResult result;
    // Awaiting the grant first fixes the order of the reported failures, whichever deletion
    // finishes first.
    if (!co_await stepSucceeded(grantStep)) {
        result.failedOperations.push_back(Operation::grant);
    }
    if (!co_await stepSucceeded(cacheStep)) {
        result.failedOperations.push_back(Operation::cache);
    }
    co_return result;
}

}  // namespace quorla::app_logic
