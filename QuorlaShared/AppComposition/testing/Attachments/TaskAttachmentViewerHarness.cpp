/*
 * Wires viewer services to one cache, one file actor and one scripted server, which all services
 * of a harness share, while each service gets an HTTP client of its own. Two fake clocks keep time
 * apart: `clock` drives the cache, the grant calls and the services' `now`, and `transferClock` is
 * handed to the clients. Neither moves by itself, so whatever sleeps on them waits until a test
 * advances the clock or the destructor cancels the sleepers.
 */
#include "AppComposition/testing/Attachments/TaskAttachmentViewerHarness.h"

#include <algorithm>

#include "Files/AttachmentCacheFilePort.h"
#include "Files/AttachmentCacheFileStore.h"
#include "Runtime/testing/EventLoopDriving.h"

namespace quorla::app_composition::testing {
namespace {

constexpr std::int64_t kCacheCapacity = 1'073'741'824;

QCoro::Task<void> recordedPresentation(std::exception_ptr failure) {
    if (failure) {
        std::rethrow_exception(failure);
    }
    // Makes the function a coroutine, so the failure above is held in the task and reaches whoever
    // awaits it. Without it the exception would leave the call itself.
    co_return;
}

// Takes the actor and key by value so that the coroutine owns them across its suspension. Any
// failure to remove the file ends here, and awaiting the discard does not throw.
QCoro::Task<void> discardIgnoringFailure(
    std::shared_ptr<files::AttachmentCacheFileStoreActor> files, std::string key) {
    try {
        auto removing =
            files->run([key](const files::AttachmentCacheFileStore& store) { store.remove(key); });
        co_await std::move(removing);
    } catch (...) {
    }
}

}  // namespace

domain::TaskAttachment pdfAttachment(const std::string& id, double byteSize,
                                     const std::string& contentHash) {
    // The creation time is the instant at which the harness's `clock` starts, 1'700'000'000
    // seconds there being 1'700'000'000'000 milliseconds.
    return {.byteSize = byteSize,
            .contentHash = domain::AttachmentContentHash{contentHash},
            .createdAt = {.seconds = 1'700'000'000, .nanoseconds = 0},
            .fileName = domain::CanonicalText{"report.pdf"},
            .id = domain::AttachmentId{id},
            .mimeType = domain::CanonicalText{"application/pdf"},
            .objectKey = domain::TaskAttachmentObjectKey{"task-attachments/" + id}};
}

// User and default workspace match `scope()` of the harness. Another `workspaceId` gives a task
// outside that scope, as `scope()` stays at "w1".
TaskAttachmentContext attachmentContext(std::vector<domain::TaskAttachment> attachments,
                                        const std::string& workspaceId) {
    domain::Task task;
    task.id = domain::TaskId{"t1"};
    task.listId = domain::ListId{"l1"};
    task.workspaceId = domain::WorkspaceId{workspaceId};
    task.title = domain::TaskTitle{"Report"};
    task.attachments = std::move(attachments);
    return {.isListLocked = false,
            .userId = domain::UserId{"u1"},
            .task = std::move(task),
            .attachmentCountLimit = 10,
            .workspaceLimits = {},
            .compressAttachmentImages = false};
}

// Members are initialized in the order the class declares them: `folder` before `files`, which
// needs its path, then `clock` and `files` before `cache`. Moving a declaration can hand an
// unconstructed member to a later one.
TaskAttachmentViewerHarness::TaskAttachmentViewerHarness(std::string origin)
    : files(files::AttachmentCacheFileStoreActor::create(files::AttachmentCacheFileStore::create(
          std::filesystem::path(folder.path().toStdString())))),
      cache(app_logic::AttachmentCacheStore::create(
          std::make_shared<files::AttachmentCacheFilePort>(files), clock, kCacheCapacity)),
      deliveryOrigin(std::move(origin)),
      read([actor = files](std::string key) {
          return actor->run(
              [key](const files::AttachmentCacheFileStore& store) { return store.readBytes(key); });
      }) {}

// Sleepers are cancelled first, since no one will advance the clocks any more. The file work then
// finishes, and the last run of the event loop lets its continuations complete while the members
// they may use still exist.
TaskAttachmentViewerHarness::~TaskAttachmentViewerHarness() {
    clock->cancelSleepers();
    transferClock.cancelSleepers();
    runtime::finishOffloadedWork();
    runtime::runUntilIdle();
}

app_logic::AttachmentCacheScope TaskAttachmentViewerHarness::scope() {
    return app_logic::AttachmentCacheScope::of(domain::UserId{"u1"}, domain::WorkspaceId{"w1"});
}

std::shared_ptr<TaskAttachmentViewerService> TaskAttachmentViewerHarness::makeService() {
    const auto client = files::AttachmentHTTPClient::create(transferClock);
    clients.push_back(client);
    const auto scopeKey = scope().directoryKey();
    // `read` is taken as it is now, so replacing it later affects only services made afterwards.
    // The `present` closure instead holds the harness itself and looks at `presentFailure` on each
    // call, so the failure may be set at any time, but the harness must outlive every
    // presentation.
    return TaskAttachmentViewerService::create({
        .scope = scope(),
        .cache = cache,
        .api = TaskAttachmentRPC(
            rpc, [clock = clock] { return static_cast<std::int64_t>(clock->nowMilliseconds()); }),
        .expectedDeliveryOrigin = deliveryOrigin,
        .download =
            [client, actor = files](files::AttachmentHTTPRequest request, std::string key,
                                    std::string leaf, runtime::CancellationToken token) {
                return client->download(std::move(request), std::move(key), std::move(leaf), actor,
                                        std::move(token));
            },
        .read = read,
        .hash =
            [](std::string_view bytes) {
                return files::AttachmentCacheFileStore::sha256Hex(bytes);
            },
        .discard = [actor = files](
                       std::string key) { return discardIgnoringFailure(actor, std::move(key)); },
        .present =
            [this](std::filesystem::path file, std::string fileName) {
                // Recorded before the outcome is decided, so a presentation that fails still
                // leaves an entry.
                presented.emplace_back(std::move(file), std::move(fileName));
                return recordedPresentation(presentFailure);
            },
        .cancelDownloads = [client, scopeKey] { client->cancelDownloads(scopeKey); },
        .waitForIdle = [client, scopeKey] { return client->waitForIdle(scopeKey); },
        .now = [clock = clock] { return static_cast<std::int64_t>(clock->nowMilliseconds()); },
    });
}

std::vector<std::string> TaskAttachmentViewerHarness::fileKeys() {
    return runtime::runToCompletion(files->run(
        [](const files::AttachmentCacheFileStore& store) { return store.listFileKeys(); }));
}

std::vector<std::string> TaskAttachmentViewerHarness::stagingKeys() {
    auto keys = fileKeys();
    // Keeps keys whose last or inner path part starts with ".partial-": "a/.partial-1" stays,
    // while "a/x.partial-1" and a bare ".partial-1" are dropped.
    std::erase_if(
        keys, [](const std::string& key) { return key.find("/.partial-") == std::string::npos; });
    return keys;
}

app_logic::AttachmentCacheResult<void> TaskAttachmentViewerHarness::invalidate(
    const std::string& attachmentId) {
    auto invalidating =
        cache->invalidateAttachment(scope(), domain::AttachmentId{attachmentId}, {});
    // The wait for pins sleeps on the fake clock between its polls; the file work runs on the pool.
    while (!invalidating.isReady()) {
        // Stops at any sleeper on `clock`, not just the one of this invalidation. False means that
        // neither condition came true, and the loop then gives up advancing time.
        if (!runtime::runUntil(
                [&] { return invalidating.isReady() || clock->sleeperCount() > 0; })) {
            break;
        }
        // The run above also ends when the result is ready, and time must not move then. Otherwise
        // each pass adds 25 ms, so three passes that find a sleeper move the clock by 75 ms. The
        // advance remains after the call and is seen by every service's `now`.
        if (!invalidating.isReady()) {
            clock->advanceBy(25);
        }
    }
    return runtime::runToCompletion(std::move(invalidating));
}

}  // namespace quorla::app_composition::testing
