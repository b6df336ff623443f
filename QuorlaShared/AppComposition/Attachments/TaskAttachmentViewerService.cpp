/*
 * Turns a task's attachment into a verified local file, from the cache or by a download, and shows
 * it on request. `run` checks the input, calls `cancel` to end the attempt before, and spawns
 * `attemptSteps`, which waits for the earlier release, pins the attachment and goes on to
 * `pinnedSteps` and, on a cache miss, `downloadSteps`. What ties them together is `generation_`:
 * `cancel` raises it, and the steps compare it with their own number after waits to learn that
 * they have been replaced. Failures gather in `attemptSteps`, which translates them for the
 * caller.
 */
#include "AppComposition/Attachments/TaskAttachmentViewerService.h"

#include <cmath>
#include <utility>
#include <variant>
#include <vector>

#include <QUuid>

#include "AppComposition/Attachments/AttachmentCancellation.h"
#include "AppComposition/Attachments/TaskAttachmentOpenFailure.h"
#include "AppComposition/Attachments/TaskAttachmentRPCError.h"
#include "AppLogic/Attachments/AttachmentIntegrityLogic.h"
#include "AppLogic/Attachments/TaskAttachmentViewFailure.h"
#include "AppLogic/Attachments/TaskAttachmentViewNoticeLogic.h"
#include "AppLogic/RPCPolicy/RPCNoticeHandledError.h"
#include "Domain/Core/RawValue.h"
#include "Domain/Task/AttachmentLogic.h"
#include "Files/AttachmentHTTPError.h"
#include "Files/AttachmentShareSheetError.h"
#include "RPC/Protocol/NetworkError.h"
#include "Runtime/CancellationError.h"
#include "Runtime/Offload.h"

namespace quorla::app_composition {
namespace {

using app_logic::AttachmentCacheFailure;
using app_logic::AttachmentIntegrityFailure;
using app_logic::TaskAttachmentCacheResolveFailure;
using app_logic::TaskAttachmentDownloadFailure;
using app_logic::TaskAttachmentViewFailure;
using app_logic::WorkspaceAttachmentGrantAPIFailure;

constexpr std::string_view kStagingLeafPrefix = ".partial-";

// A view failure on its way out of an attempt, to be turned into what the caller receives.
struct ViewerFailureThrown {
    TaskAttachmentViewFailure failure;
};

[[noreturn]] void throwResolveFailure(TaskAttachmentCacheResolveFailure failure) {
    throw ViewerFailureThrown{{std::move(failure)}};
}

// What the caller receives for a view failure: the open failure of its notice, or a cancellation
// when it has none.
[[noreturn]] void throwForViewFailure(const TaskAttachmentViewFailure& failure) {
    using Kind = app_logic::TaskAttachmentViewNoticeKind;
    const auto kind = app_logic::TaskAttachmentViewNoticeLogic::resolve(failure);
    if (!kind) {
        throw runtime::CancellationError();
    }
    switch (*kind) {
        case Kind::corrupt:
            throw TaskAttachmentOpenFailure::corrupt;
        case Kind::offlineMiss:
            throw TaskAttachmentOpenFailure::offline;
        case Kind::storageFull:
            throw TaskAttachmentOpenFailure::storageFull;
        case Kind::temporaryFailure:
            throw TaskAttachmentOpenFailure::temporary;
        case Kind::openFailed:
            throw TaskAttachmentOpenFailure::openFailed;
        case Kind::viewerUnavailable:
            throw TaskAttachmentOpenFailure::viewerUnavailable;
    }
    // Reached only by a value outside the enumerators above; without it the function could return,
    // which [[noreturn]] forbids.
    throw TaskAttachmentOpenFailure::openFailed;
}

bool isHandledNotice(const std::exception_ptr& error) {
    return app_logic::RPCErrorPresentation::isHandled(error);
}

// Rethrows the stored exception so that the catch clauses can sort it by type. Cancellations and
// handled notices have to be taken out beforehand, as downloadSteps does: here a CancellationError
// would fall through to the last clause and count as `unexpected`.
TaskAttachmentCacheResolveFailure grantFailureOf(const std::exception_ptr& error) {
    using app_logic::AttachmentGrantFailure;
    try {
        std::rethrow_exception(error);
    } catch (const TaskAttachmentRPCError& rpcError) {
        if (const auto* invalid =
                std::get_if<TaskAttachmentRPCError::InvalidGrant>(&rpcError.value())) {
            switch (invalid->failure) {
                case AttachmentGrantFailure::configuration:
                    return {WorkspaceAttachmentGrantAPIFailure::configuration};
                case AttachmentGrantFailure::unexpected:
                    return {WorkspaceAttachmentGrantAPIFailure::unexpected};
                case AttachmentGrantFailure::serverMetadataMismatch:
                    return {TaskAttachmentCacheResolveFailure::ServerMetadataMismatch{}};
                case AttachmentGrantFailure::grantExpired:
                    return {TaskAttachmentCacheResolveFailure::GrantExpired{}};
            }
        }
        return {WorkspaceAttachmentGrantAPIFailure::unexpected};
    } catch (const rpc::NetworkError&) {
        return {WorkspaceAttachmentGrantAPIFailure::network};
    } catch (...) {
        return {WorkspaceAttachmentGrantAPIFailure::unexpected};
    }
}

// Unlike grantFailureOf this one accepts cancellations, which can arrive as a CancellationError,
// an AttachmentHTTPError or a NetworkError; all three become `cancelled`. The HTTP status is
// dropped, so a 404 and a 500 both give `http`.
TaskAttachmentDownloadFailure downloadFailureOf(const std::exception_ptr& error) {
    using Case = files::AttachmentHTTPError::Case;
    try {
        std::rethrow_exception(error);
    } catch (TaskAttachmentDownloadFailure failure) {
        return failure;
    } catch (const runtime::CancellationError&) {
        return TaskAttachmentDownloadFailure::cancelled;
    } catch (const files::AttachmentHTTPError& httpError) {
        switch (httpError.code) {
            case Case::httpStatus:
                return TaskAttachmentDownloadFailure::http;
            case Case::invalidRequest:
                return TaskAttachmentDownloadFailure::configuration;
            case Case::cancelled:
                return TaskAttachmentDownloadFailure::cancelled;
            case Case::network:
                return TaskAttachmentDownloadFailure::network;
            case Case::diskFull:
                return TaskAttachmentDownloadFailure::diskFull;
            case Case::invalidResponse:
            case Case::storage:
                break;
        }
        return TaskAttachmentDownloadFailure::unexpected;
    } catch (const rpc::NetworkError& networkError) {
        return networkError.code() == rpc::NetworkError::Code::cancelled
                   ? TaskAttachmentDownloadFailure::cancelled
                   : TaskAttachmentDownloadFailure::network;
    } catch (...) {
        return TaskAttachmentDownloadFailure::unexpected;
    }
}

// What a failed verification reported; a read that failed in another way counts as unreadable.
AttachmentIntegrityFailure integrityFailureOf(const std::exception_ptr& error) {
    try {
        std::rethrow_exception(error);
    } catch (AttachmentIntegrityFailure failure) {
        return failure;
    } catch (...) {
        return AttachmentIntegrityFailure::readFailed;
    }
}

// The cache's failures and the integrity failures as view failures; every other error unchanged.
[[noreturn]] void rethrowAsResolveFailure(const std::exception_ptr& error) {
    // There is no catch-all on purpose of the contract: an exception that matches neither clause
    // leaves by itself. That also lets a ViewerFailureThrown pass without being wrapped a second
    // time.
    try {
        std::rethrow_exception(error);
    } catch (AttachmentCacheFailure failure) {
        throwResolveFailure({failure});
    } catch (AttachmentIntegrityFailure failure) {
        throwResolveFailure({failure});
    }
}

// The attachment as the cache knows it; none for a type without kind or a size that is not a whole
// number from 1 to the largest attachment (a fraction would be cut off by the conversion).
std::optional<app_logic::AttachmentCacheMetadata> viewerMetadataOf(
    const domain::TaskAttachment& attachment) {
    const auto mimeType =
        domain::fromRawValue<domain::AttachmentMimeType>(attachment.mimeType.value);
    // The negated comparison also refuses NaN, for which `byteSize > 0` is false. A size of 1.5
    // fails the floor test; infinity passes that test but exceeds the maximum. The cast below
    // therefore sees only whole numbers within the limit.
    if (!mimeType || !(attachment.byteSize > 0) ||
        std::floor(attachment.byteSize) != attachment.byteSize ||
        attachment.byteSize >
            static_cast<double>(domain::AttachmentLogic::TASK_ATTACHMENT_ABSOLUTE_MAX_BYTES)) {
        return std::nullopt;
    }
    return app_logic::AttachmentCacheMetadata{
        .attachmentId = attachment.id,
        .byteSize = static_cast<std::int64_t>(attachment.byteSize),
        .contentHash = attachment.contentHash,
        .mimeType = *mimeType};
}

// Each call gives a new name, the prefix followed by a lower-case UUID, so that successive
// downloads into the same scope directory do not write to the same file.
std::string newStagingLeaf() {
    return std::string(kStagingLeafPrefix) +
           QUuid::createUuid().toString(QUuid::WithoutBraces).toLower().toStdString();
}

}  // namespace

// What one attempt carries through its coroutines. It is passed by value, so each frame owns its
// data and does not depend on the caller's.
struct TaskAttachmentViewerService::Attempt {
    TaskAttachmentContext context;
    domain::TaskAttachment attachment;
    app_logic::AttachmentCacheMetadata metadata;
    bool presents = false;
    // The value of the service's `generation_` when the attempt began. The attempt is stale as
    // soon as the two differ.
    std::uint64_t generation = 0;
    // The release queued by the `cancel` that preceded this attempt; attemptSteps waits for it
    // before it touches the cache.
    std::optional<runtime::TaskHandle<void>> release;
};

// Where each step of an attempt begins: the attempt still current, and the cache and scope, which
// the step keeps while it lets go of the service across its waits.
class TaskAttachmentViewerService::Step {
public:
    // Delegates so that currentOrCancel runs before any member is set: for a stale attempt the
    // constructor throws, and no step begins. The service pointer it yields is a temporary that
    // lasts just long enough to copy the cache and the scope.
    Step(const std::weak_ptr<TaskAttachmentViewerService>& weak, const Attempt& attempt,
         const runtime::CancellationToken& token)
        : Step(weak, attempt.generation, token, currentOrCancel(weak, attempt.generation, token)) {}

    // The service while the attempt is still the current one; else throws CancellationError.
    std::shared_ptr<TaskAttachmentViewerService> lockCurrent() const {
        return currentOrCancel(weak_, generation_, token_);
    }

    const std::shared_ptr<app_logic::AttachmentCacheStore> cache;
    const app_logic::AttachmentCacheScope scope;

private:
    Step(const std::weak_ptr<TaskAttachmentViewerService>& weak, std::uint64_t generation,
         const runtime::CancellationToken& token,
         const std::shared_ptr<TaskAttachmentViewerService>& self)
        : cache(self->parts_.cache),
          scope(self->parts_.scope),
          weak_(weak),
          generation_(generation),
          token_(token) {}

    // This and `token_` are references to the parameters of the coroutine that owns the step. A
    // step must not outlive that frame or be built from temporaries.
    const std::weak_ptr<TaskAttachmentViewerService>& weak_;
    std::uint64_t generation_;
    const runtime::CancellationToken& token_;
};

// The constructor is private, which puts it out of reach of std::make_shared. Shared ownership is
// required, because `cancel` calls shared_from_this, which throws for an object no shared pointer
// owns.
std::shared_ptr<TaskAttachmentViewerService> TaskAttachmentViewerService::create(Parts parts) {
    return std::shared_ptr<TaskAttachmentViewerService>(
        new TaskAttachmentViewerService(std::move(parts)));
}

TaskAttachmentViewerService::TaskAttachmentViewerService(Parts parts)
    : parts_(std::move(parts)),
      pinOwner_(QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper().toStdString()) {}

QCoro::Task<void> TaskAttachmentViewerService::open(TaskAttachmentContext context,
                                                    domain::TaskAttachment attachment,
                                                    runtime::CancellationToken token) {
    // `true` makes pinnedSteps show the file; the path that comes back is dropped.
    auto running = run(std::move(context), std::move(attachment), true, std::move(token));
    co_await std::move(running);
}

QCoro::Task<std::filesystem::path> TaskAttachmentViewerService::resolve(
    TaskAttachmentContext context, domain::TaskAttachment attachment,
    runtime::CancellationToken token) {
    auto running = run(std::move(context), std::move(attachment), false, std::move(token));
    co_return co_await std::move(running);
}

void TaskAttachmentViewerService::cancel() {
    // Raised before the old attempt is cancelled, so a step that checks during or after that call
    // already finds itself stale.
    ++generation_;
    auto previousAttempt = std::exchange(attempt_, std::nullopt);
    if (previousAttempt) {
        previousAttempt->cancel();
    }
    // Each release holds the one before it and waits for it. After three calls the third waits for
    // the second and the second for the first, so waiting for the latest covers them all. The task
    // owns the service through `self`, which keeps it alive until its pins are dropped.
    pinRelease_ =
        runtime::spawn([self = shared_from_this(), previous = pinRelease_, previousAttempt]() {
            return releaseSteps(self, previous, previousAttempt);
        });
}

QCoro::Task<void> TaskAttachmentViewerService::waitUntilCancelled() {
    // Works on a copy of the handle: a `cancel` during the wait replaces `pinRelease_`, but this
    // call still waits for the release it found and not for the newer one.
    if (const auto release = pinRelease_) {
        auto waiting = release->value();
        co_await std::move(waiting);
    }
}

// Two separate reasons end an attempt. A cancelled token does not raise `generation_`, so such an
// attempt is stale here and yet still the latest by number; attemptSteps relies on that difference
// when it decides who drops the pins.
bool TaskAttachmentViewerService::isStale(std::uint64_t generation,
                                          const runtime::CancellationToken& token) const {
    return generation != generation_ || token.isCancelled();
}

QCoro::Task<std::filesystem::path> TaskAttachmentViewerService::run(
    TaskAttachmentContext context, domain::TaskAttachment attachment, bool presents,
    runtime::CancellationToken token) {
    // Neither check touches a running attempt, its pins or its presentation.
    if (app_logic::AttachmentCacheScope::of(context.userId, context.task.workspaceId) !=
        parts_.scope) {
        throwForViewFailure({TaskAttachmentViewFailure::ScopeMismatch{}});
    }
    auto metadata = viewerMetadataOf(attachment);
    if (!metadata) {
        throwForViewFailure({TaskAttachmentCacheResolveFailure{
            TaskAttachmentCacheResolveFailure::ServerMetadataMismatch{}}});
    }
    // Must come before the two reads below, so that the number belongs to this attempt alone and
    // `pinRelease_` is the release it has to wait for. With `generation_` at 4, the attempt gets
    // 5; the next `run` or `cancel` makes it 6, and the steps carrying 5 stop at their next check.
    cancel();
    const std::uint64_t generation = generation_;
    const std::weak_ptr<TaskAttachmentViewerService> weak = weak_from_this();
    auto task = runtime::spawn([weak, attempt = Attempt{.context = std::move(context),
                                                        .attachment = std::move(attachment),
                                                        .metadata = std::move(*metadata),
                                                        .presents = presents,
                                                        .generation = generation,
                                                        .release = pinRelease_}](
                                   runtime::CancellationToken inner) mutable {
        return attemptSteps(weak, std::move(attempt), std::move(inner));
    });
    attempt_ = task;
    // The spawned task has a token of its own, so a cancellation by the caller has to be forwarded
    // to it. The registration is kept across the wait and dropped once the task has ended.
    auto forward = token.onCancel([task] { task.cancel(); });
    std::optional<std::filesystem::path> file;
    // The error is held back so that the registration and `attempt_` are cleared on both paths
    // before it goes on to the caller.
    std::exception_ptr failure;
    try {
        auto ending = task.value();
        file = co_await std::move(ending);
    } catch (...) {
        failure = std::current_exception();
    }
    forward.reset();
    // After the wait the service may be gone, so it is reached through the weak pointer and not
    // through `this`. The number is compared because a newer attempt has put its own handle into
    // `attempt_`, and clearing that would leave `cancel` with nothing to cancel.
    if (const auto self = weak.lock(); self && self->generation_ == generation) {
        self->attempt_.reset();
    }
    if (failure) {
        std::rethrow_exception(failure);
    }
    co_return std::move(*file);
}

QCoro::Task<std::filesystem::path> TaskAttachmentViewerService::attemptSteps(
    std::weak_ptr<TaskAttachmentViewerService> weak, Attempt attempt,
    runtime::CancellationToken token) {
    // The wait comes before the pinning, not after: a release ends by setting the pins of this
    // same owner to none, which would wipe out pins set earlier by the new attempt.
    if (attempt.release) {
        auto released = attempt.release->value();
        co_await std::move(released);
    }
    const auto self = currentOrCancel(weak, attempt.generation, token);
    const auto cache = self->parts_.cache;
    const auto scope = self->parts_.scope;
    const auto owner = self->pinOwner_;
    // The cache's own number for the scope, not the attempt's. It is read once and handed to the
    // lookup, the staging registration and the commit, so all of them refer to the same state of
    // the cache; pinnedSteps compares it again at the end.
    const std::int64_t cacheGeneration = cache->generation(scope);
    // Copied because `attempt` is moved into pinnedSteps, while the decision about the pins after
    // a failure still needs the number.
    const std::uint64_t generation = attempt.generation;
    auto pinning = cache->setPinnedAttachments(scope, {attempt.metadata.attachmentId}, owner);
    co_await std::move(pinning);

    std::optional<std::filesystem::path> file;
    // C++ does not allow co_await inside a catch handler, so the exception is stored and the pins
    // are dropped after the handler has ended.
    std::exception_ptr failure;
    try {
        auto steps = pinnedSteps(weak, std::move(attempt), cacheGeneration, token);
        file = co_await std::move(steps);
    } catch (...) {
        failure = std::current_exception();
    }
    // On success the pins stay, so the file remains pinned for the caller until the next `cancel`
    // or attempt releases it.
    if (!failure) {
        co_return std::move(*file);
    }
    // A stale attempt leaves its pins to the release that made it stale; a service that is gone
    // has none, so its pins go here.
    const auto current = weak.lock();
    if (!current || current->generation_ == generation) {
        auto releasing = cache->setPinnedAttachments(scope, {}, owner);
        co_await std::move(releasing);
    }
    // Two stages: cache and integrity failures are first wrapped as view failures, then a wrapped
    // failure becomes what the caller receives. Errors that fit neither stage, such as a
    // CancellationError or a server-call error already handled, leave unchanged.
    try {
        rethrowAsResolveFailure(failure);
    } catch (const ViewerFailureThrown& thrown) {
        throwForViewFailure(thrown.failure);
    }
}

std::shared_ptr<TaskAttachmentViewerService> TaskAttachmentViewerService::currentOrCancel(
    const std::weak_ptr<TaskAttachmentViewerService>& weak, std::uint64_t generation,
    const runtime::CancellationToken& token) {
    auto self = weak.lock();
    if (!self || self->isStale(generation, token)) {
        throw runtime::CancellationError();
    }
    return self;
}

QCoro::Task<std::filesystem::path> TaskAttachmentViewerService::pinnedSteps(
    std::weak_ptr<TaskAttachmentViewerService> weak, Attempt attempt, std::int64_t cacheGeneration,
    runtime::CancellationToken token) {
    const Step step(weak, attempt, token);
    auto self = step.lockCurrent();
    auto looking =
        step.cache->lookup(step.scope, attempt.metadata, self->parts_.now(), cacheGeneration);
    self.reset();
    const auto hit = co_await std::move(looking);
    // The result has two layers: an error or an answer, and the answer is empty when the cache has
    // no entry. A miss is therefore no failure and leads to the download below.
    if (!hit) {
        throw hit.error();
    }
    self = step.lockCurrent();

    std::filesystem::path file;
    if (*hit) {
        // A hit is read and hashed again at each use, so a file that no longer matches its
        // metadata is dropped from the cache and not shown.
        auto verifying = verifySteps(self->parts_.read, self->parts_.hash,
                                     (*hit)->verificationFileKey, attempt.metadata);
        const auto owner = self->pinOwner_;
        self.reset();
        std::exception_ptr failure;
        try {
            co_await std::move(verifying);
        } catch (...) {
            failure = std::current_exception();
        }
        if (failure) {
            // A cancelled check says nothing about the file, so the entry stays in the cache.
            if (isCancellation(failure)) {
                std::rethrow_exception(failure);
            }
            // Called only for its check: it throws when the attempt has been replaced, so that a
            // stale attempt neither changes the pins nor invalidates the entry.
            step.lockCurrent();
            // Unpinned first: the invalidation waits for every pin of the attachment, ours too.
            auto unpinning = step.cache->setPinnedAttachments(step.scope, {}, owner);
            co_await std::move(unpinning);
            auto invalidating =
                step.cache->invalidateAttachment(step.scope, attempt.metadata.attachmentId, {});
            (void)co_await std::move(invalidating);
            // The attempt ends with the integrity failure and does not fall back to a download.
            throwResolveFailure({integrityFailureOf(failure)});
        }
        file = (*hit)->fileReference;
    } else {
        self.reset();
        auto downloading = downloadSteps(weak, attempt, cacheGeneration, token);
        file = co_await std::move(downloading);
    }

    self = step.lockCurrent();
    // The waits since the attempt began gave the cache time to move on. A file resolved under an
    // older cache generation is neither shown nor returned; the caller gets a cancellation.
    if (step.cache->generation(step.scope) != cacheGeneration) {
        throw runtime::CancellationError();
    }
    if (attempt.presents) {
        auto presenting = self->parts_.present(file, attempt.attachment.fileName.value);
        self.reset();
        // CancellationError has to be caught first, or the last clause would turn it into
        // `openFailed`. A failure to show the file fails the whole attempt, although the file
        // itself was resolved.
        try {
            co_await std::move(presenting);
        } catch (const runtime::CancellationError&) {
            throw;
        } catch (files::AttachmentShareSheetError error) {
            throw ViewerFailureThrown{{error == files::AttachmentShareSheetError::unavailable
                                           ? app_logic::TaskAttachmentViewerFailure::unavailable
                                           : app_logic::TaskAttachmentViewerFailure::openFailed}};
        } catch (...) {
            throw ViewerFailureThrown{{app_logic::TaskAttachmentViewerFailure::openFailed}};
        }
    }
    co_return file;
}

QCoro::Task<std::filesystem::path> TaskAttachmentViewerService::downloadSteps(
    std::weak_ptr<TaskAttachmentViewerService> weak, Attempt attempt, std::int64_t cacheGeneration,
    runtime::CancellationToken token) {
    const Step step(weak, attempt, token);
    auto self = step.lockCurrent();
    const auto api = self->parts_.api;
    auto issuing =
        api.issue(attempt.context.task.workspaceId, attempt.context.task.id, attempt.metadata,
                  self->parts_.expectedDeliveryOrigin, runtime::CallContext{.cancellation = token});
    self.reset();
    std::optional<AuthorizedTaskAttachmentDownload> grant;
    std::exception_ptr grantFailure;
    try {
        grant = co_await std::move(issuing);
    } catch (...) {
        grantFailure = std::current_exception();
    }
    // The order counts: a cancellation passes first, then a replaced attempt stops, then an error
    // whose notice was already handled passes unchanged. Only what is left is converted;
    // converting a handled one would give the caller a second failure to report for the same
    // refusal.
    if (grantFailure) {
        if (isCancellation(grantFailure)) {
            std::rethrow_exception(grantFailure);
        }
        step.lockCurrent();
        if (isHandledNotice(grantFailure)) {
            std::rethrow_exception(grantFailure);
        }
        throwResolveFailure(grantFailureOf(grantFailure));
    }
    self = step.lockCurrent();

    const std::string leaf = newStagingLeaf();
    // Registered before the download can create the file. A refusal is thrown outside the try
    // below, since at this point there is nothing to discard or unregister.
    if (const auto registered = step.cache->registerStaging(step.scope, leaf, cacheGeneration);
        !registered) {
        throw registered.error();
    }
    // The key of the same file that the download writes, in the form scope directory, slash,
    // `.partial-` and UUID.
    const std::string stagingKey = step.scope.directoryKey() + "/" + leaf;
    // Copied now because the cleanup runs after `self` has been let go.
    const auto discard = self->parts_.discard;
    std::optional<std::filesystem::path> committed;
    std::exception_ptr failure;
    try {
        step.lockCurrent();
        auto downloading = self->parts_.download(std::move(grant->request),
                                                 step.scope.directoryKey(), leaf, token);
        self.reset();
        std::exception_ptr downloadFailure;
        try {
            (void)co_await std::move(downloading);
        } catch (...) {
            downloadFailure = std::current_exception();
        }
        // Converted on the spot, because rethrowAsResolveFailure knows only cache and integrity
        // failures and would let a bare HTTP error through to the caller.
        if (downloadFailure) {
            throwResolveFailure({downloadFailureOf(downloadFailure)});
        }
        self = step.lockCurrent();
        // The check runs on the staging file before the commit, so bytes that do not match the
        // metadata are never committed to the cache.
        auto verifying =
            verifySteps(self->parts_.read, self->parts_.hash, stagingKey, attempt.metadata);
        self.reset();
        co_await std::move(verifying);
        self = step.lockCurrent();
        auto committing = step.cache->commitVerified(step.scope, attempt.metadata, leaf,
                                                     self->parts_.now(), cacheGeneration);
        self.reset();
        auto result = co_await std::move(committing);
        if (!result) {
            throw result.error();
        }
        committed = std::move(*result);
    } catch (...) {
        failure = std::current_exception();
    }
    // No check for staleness here: a replaced attempt must still remove its own staging file, and
    // the release that replaced it waits for that. The registration goes last, so the leaf stays
    // registered for as long as its file may exist.
    if (failure) {
        auto discarding = discard(stagingKey);
        co_await std::move(discarding);
        step.cache->unregisterStaging(step.scope, leaf);
        rethrowAsResolveFailure(failure);
    }
    step.cache->unregisterStaging(step.scope, leaf);
    co_return std::move(*committed);
}

// Takes everything by value and uses nothing of the service, so it serves both a cached file and a
// staging file, told apart only by the key.
QCoro::Task<void> TaskAttachmentViewerService::verifySteps(
    Read read, Hash hash, std::string fileKey, app_logic::AttachmentCacheMetadata metadata) {
    std::string bytes;
    // A cancellation is kept apart from a failed read; as `readFailed` it would make pinnedSteps
    // invalidate a cached file that may be intact.
    try {
        auto reading = read(std::move(fileKey));
        bytes = co_await std::move(reading);
    } catch (const runtime::CancellationError&) {
        throw;
    } catch (...) {
        throw AttachmentIntegrityFailure::readFailed;
    }
    // Hashing up to 20 MiB is work for the pool.
    auto verifying = runtime::offload([&bytes, &hash, &metadata] {
        return app_logic::AttachmentIntegrityLogic::verify(bytes, hash(bytes), metadata);
    });
    const auto verified = co_await std::move(verifying);
    if (!verified) {
        throw verified.error();
    }
}

QCoro::Task<void> TaskAttachmentViewerService::releaseSteps(
    std::shared_ptr<TaskAttachmentViewerService> self,
    std::optional<runtime::TaskHandle<void>> previous,
    std::optional<runtime::TaskHandle<std::filesystem::path>> attempt) {
    // Earlier releases finish first, which keeps the releases of one service in the order in which
    // they were queued.
    if (previous) {
        auto waiting = previous->value();
        co_await std::move(waiting);
    }
    // Downloads are stopped before the wait for the attempt, which may itself be waiting for one
    // of them.
    self->parts_.cancelDownloads();
    auto idle = self->parts_.waitForIdle();
    co_await std::move(idle);
    if (attempt) {
        // How the attempt ended is reported by `run` to its own caller. Here only the end matters,
        // and an escaping error would skip the unpinning below.
        try {
            auto ending = attempt->value();
            (void)co_await std::move(ending);
        } catch (...) {
        }
    }
    // The pins go last, once the attempt can no longer use the file. The next attempt sets its own
    // only after this task has finished, so the empty set cannot remove them.
    auto releasing =
        self->parts_.cache->setPinnedAttachments(self->parts_.scope, {}, self->pinOwner_);
    co_await std::move(releasing);
}

}  // namespace quorla::app_composition
