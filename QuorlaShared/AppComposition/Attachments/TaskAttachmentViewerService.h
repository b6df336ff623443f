// One attachment of a task turned into a verified local file of the attachment cache, downloaded
// when the cache misses it, kept pinned while in use and, for open, shown.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include <QCoro/QCoroTask>

#include "AppComposition/Attachments/TaskAttachmentContext.h"
#include "AppComposition/Attachments/TaskAttachmentFileResolving.h"
#include "AppComposition/Attachments/TaskAttachmentRPC.h"
#include "AppLogic/Attachments/AttachmentCacheMetadata.h"
#include "AppLogic/Attachments/AttachmentCacheScope.h"
#include "AppLogic/Attachments/AttachmentCacheStore.h"
#include "Files/AttachmentHTTPExchange.h"
#include "Runtime/Cancellation.h"
#include "Runtime/TaskHandle.h"

namespace quorla::app_composition {

// Main thread only; create() makes it, as its tasks hold it. Serves one cache scope (one account
// in one workspace). Attempts of one service never overlap in the cache: each first cancels the
// one before and waits for its release (its staging file discarded and unregistered, its downloads
// ended, its pins dropped). What open and resolve throw: a TaskAttachmentOpenFailure,
// runtime::CancellationError, or unchanged a server-call error whose notice was already handled
// (every RPCFailure of the grant call, the server's refusals). Destroying the service cancels
// nothing.
class TaskAttachmentViewerService final
    : public TaskAttachmentFileResolving,
      public std::enable_shared_from_this<TaskAttachmentViewerService> {
public:
    // Downloads the request into the file store under scope key + "/" + staging leaf; the answer is
    // not used. Throws files::AttachmentHTTPError, rpc::NetworkError or CancellationError.
    using Download = std::function<QCoro::Task<std::string>(
        files::AttachmentHTTPRequest, std::string scopeKey, std::string stagingLeaf,
        runtime::CancellationToken)>;
    // The bytes of a file of the file store.
    using Read = std::function<QCoro::Task<std::string>(std::string fileKey)>;
    // Lower-case hex SHA-256 of the bytes; called on a worker thread.
    using Hash = std::function<std::string(std::string_view bytes)>;
    // Removes a file of the file store; never throws.
    using Discard = std::function<QCoro::Task<void>(std::string fileKey)>;
    // Shows the file under its display name; throws files::AttachmentShareSheetError, any other
    // error, or CancellationError.
    using Present =
        std::function<QCoro::Task<void>(std::filesystem::path file, std::string fileName)>;
    // Cancels every download of this service's scope.
    using CancelDownloads = std::function<void()>;
    // Returns once no download of the scope runs.
    using WaitForIdle = std::function<QCoro::Task<void>()>;

    struct Parts {
        app_logic::AttachmentCacheScope scope;
        std::shared_ptr<app_logic::AttachmentCacheStore> cache;
        TaskAttachmentRPC api;
        // The origin a grant's download URL must have; none when no delivery host is configured.
        std::optional<std::string> expectedDeliveryOrigin;
        Download download;
        Read read;
        Hash hash;
        Discard discard;
        Present present;
        CancelDownloads cancelDownloads;
        WaitForIdle waitForIdle;
        // Milliseconds since 1970.
        std::function<std::int64_t()> now;
    };

    [[nodiscard]] static std::shared_ptr<TaskAttachmentViewerService> create(Parts parts);

    [[nodiscard]] const app_logic::AttachmentCacheScope& scope() const { return parts_.scope; }
    // The upper-case UUID under which this service pins files.
    [[nodiscard]] const std::string& pinOwner() const { return pinOwner_; }

    // Resolves the attachment and shows it; returns once `present` has returned.
    QCoro::Task<void> open(TaskAttachmentContext context, domain::TaskAttachment attachment,
                           runtime::CancellationToken token = {});
    // Resolves the attachment without showing it. A task of another account or workspace than the
    // scope throws `temporary`, an attachment whose type is unknown or whose size lies outside 1
    // to 20971520 bytes `corrupt`; neither touches the cache, the server or a running attempt.
    QCoro::Task<std::filesystem::path> resolve(TaskAttachmentContext context,
                                               domain::TaskAttachment attachment,
                                               runtime::CancellationToken token = {}) override;
    // Ends the running attempt and queues the release of everything this service holds, after
    // every earlier release.
    void cancel() override;
    // Returns once the latest release has finished; at once without one.
    QCoro::Task<void> waitUntilCancelled();

private:
    explicit TaskAttachmentViewerService(Parts parts);

    struct Attempt;
    class Step;

    QCoro::Task<std::filesystem::path> run(TaskAttachmentContext context,
                                           domain::TaskAttachment attachment, bool presents,
                                           runtime::CancellationToken token);
    static QCoro::Task<std::filesystem::path> attemptSteps(
        std::weak_ptr<TaskAttachmentViewerService> weak, Attempt attempt,
        runtime::CancellationToken token);
    static QCoro::Task<std::filesystem::path> pinnedSteps(
        std::weak_ptr<TaskAttachmentViewerService> weak, Attempt attempt,
        std::int64_t cacheGeneration, runtime::CancellationToken token);
    static QCoro::Task<std::filesystem::path> downloadSteps(
        std::weak_ptr<TaskAttachmentViewerService> weak, Attempt attempt,
        std::int64_t cacheGeneration, runtime::CancellationToken token);
    // Reads the file and checks it against the metadata; throws the AttachmentIntegrityFailure.
    static QCoro::Task<void> verifySteps(Read read, Hash hash, std::string fileKey,
                                         app_logic::AttachmentCacheMetadata metadata);
    static QCoro::Task<void> releaseSteps(
        std::shared_ptr<TaskAttachmentViewerService> self,
        std::optional<runtime::TaskHandle<void>> previous,
        std::optional<runtime::TaskHandle<std::filesystem::path>> attempt);
    [[nodiscard]] bool isStale(std::uint64_t generation,
                               const runtime::CancellationToken& token) const;
    // The service while this attempt is still the current one; else throws CancellationError.
    static std::shared_ptr<TaskAttachmentViewerService> currentOrCancel(
        const std::weak_ptr<TaskAttachmentViewerService>& weak, std::uint64_t generation,
        const runtime::CancellationToken& token);

    Parts parts_;
    std::string pinOwner_;
    std::uint64_t generation_ = 0;
    std::optional<runtime::TaskHandle<void>> pinRelease_;
    std::optional<runtime::TaskHandle<std::filesystem::path>> attempt_;
};

}  // namespace quorla::app_composition
