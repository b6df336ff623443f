// Moves attachment bytes between the device and the attachment delivery host: one PUT per upload,
// one GET per download streamed into a staging file of the attachment cache.
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <QCoro/QCoroTask>
#include <QPointer>
#include <QUuid>

#include "Files/AttachmentHTTPExchange.h"
#include "Runtime/Cancellation.h"
#include "Runtime/Promise.h"

class QNetworkAccessManager;
class QNetworkReply;

namespace quorla::runtime {
class Clock;
}

namespace quorla::files {

class AttachmentCacheFileStoreActor;

// Main thread only. Knows nothing of attachments: the caller builds each request, chooses the
// operation identifier or staging name, and verifies what arrived. Its own session keeps no
// cookies, caches nothing, reuses no credentials and follows no redirect (a 3xx is `httpStatus`).
// Every failure is thrown as an AttachmentHTTPError, except where a contract says otherwise. A
// running transfer keeps the client alive.
class AttachmentHTTPClient final : public std::enable_shared_from_this<AttachmentHTTPClient> {
public:
    // `clock` measures each request's deadline and must outlive the client and its transfers; the
    // application passes its MonotonicClock.
    [[nodiscard]] static std::shared_ptr<AttachmentHTTPClient> create(runtime::Clock& clock);
    ~AttachmentHTTPClient();
    AttachmentHTTPClient(const AttachmentHTTPClient&) = delete;
    AttachmentHTTPClient& operator=(const AttachmentHTTPClient&) = delete;

    // PUTs `body` and answers the 2xx status and headers; the answer's body is read up to 64 KiB
    // and dropped. `invalidRequest` before anything is sent for a refused request
    // (isValidAttachmentRequest with "PUT") or an `operationID` still in flight; the identifier is
    // free again once the call returns. A token already cancelled throws CancellationError itself;
    // cancelled later, as by cancelUpload, the upload throws `cancelled`.
    QCoro::Task<AttachmentHTTPResponse> upload(AttachmentHTTPRequest request, std::string body,
                                               std::string operationID,
                                               runtime::CancellationToken token = {});
    // Aborts the upload of that identifier, or every upload without one.
    void cancelUpload(const std::optional<std::string>& operationID);

    // GETs into the staging file "<scopeKey>/<stagingFileLeaf>" of `files` (by default ".partial-"
    // and a new upper-case UUID) and answers that key; the file then belongs to the caller.
    // `invalidRequest` first for a refused request ("GET"), scope key or staging name. An error of
    // the store while preparing the file passes unchanged, with nothing sent. A body above the
    // largest attachment (by Content-Length or as it arrives) is `invalidResponse`. On any failure
    // after that, cancellation included, the staging file is removed.
    QCoro::Task<std::string> download(AttachmentHTTPRequest request, std::string scopeKey,
                                      std::optional<std::string> stagingFileLeaf,
                                      std::shared_ptr<AttachmentCacheFileStoreActor> files,
                                      runtime::CancellationToken token = {});
    // Aborts every download of exactly that scope key, or every download without one.
    void cancelDownloads(const std::optional<std::string>& scopeKey);

    // Returns once no download of the scope (of any scope without one) is in flight; at once when
    // none is. Uploads never count. Nothing but the downloads' end ends the wait.
    QCoro::Task<void> waitForIdle(std::optional<std::string> scopeKey);

private:
    struct DownloadOperation {
        std::string scopeKey;
        QPointer<QNetworkReply> task;
    };
    struct IdleWaiter {
        std::optional<std::string> scopeKey;
        runtime::Promise<> continuation;
    };

    explicit AttachmentHTTPClient(runtime::Clock& clock);

    [[nodiscard]] bool hasDownloadInFlight(const std::optional<std::string>& scopeKey) const;
    // Resumes, in order, every waiter whose scope is idle now; keeps the others in their order.
    void releaseIdleWaiters();

    runtime::Clock& clock_;
    const std::unique_ptr<QNetworkAccessManager> session_;
    // An entry lives from the start of its transfer until its completion has been processed.
    std::map<std::string, QPointer<QNetworkReply>> uploads_;
    std::map<QUuid, DownloadOperation> downloads_;
    std::vector<IdleWaiter> idleWaiters_;
};

}  // namespace quorla::files
