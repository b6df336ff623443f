/*
 * Sends attachment uploads and downloads through one QNetworkAccessManager set to keep no cookies,
 * use no cache and follow no redirects. upload() and download() check the request, start and
 * register a reply, then hand it to runTransfer(), a loop that Qt's signals wake and a deadline
 * can abort. A download first creates a staging file, returns its key on success and tries to
 * remove the file on failure. The maps of running transfers serve cancelling by operation or
 * scope. The download map also decides when idle waiters go on, so an entry must be erased before
 * the waiters are checked.
 */
#include "Files/AttachmentHTTPClient.h"

#include <algorithm>
#include <cstdint>
#include <exception>
#include <expected>
#include <string_view>
#include <utility>

#include <QByteArray>
#include <QNetworkAccessManager>
#include <QNetworkCookie>
#include <QNetworkCookieJar>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QUrl>

#include "Domain/Task/AttachmentLogic.h"
#include "Files/AttachmentCacheFileKeys.h"
#include "Files/AttachmentCacheFileStoreActor.h"
#include "Files/AttachmentDownloadSink.h"
#include "Files/AttachmentHTTPError.h"
#include "Files/AttachmentHTTPErrorTable.h"
#include "Files/AttachmentHTTPRequestCheck.h"
#include "Runtime/Clock.h"
#include "Runtime/MainQueue.h"
#include "Runtime/Offload.h"
#include "Runtime/TaskHandle.h"

namespace quorla::files {
namespace {

using Case = AttachmentHTTPError::Case;
using TransferOutcome = std::expected<AttachmentHTTPResponse, AttachmentHTTPError>;

// Chunks of a download are written while the next one arrives; the reply buffers no more.
constexpr qint64 kDownloadReadBufferBytes = 256 * 1024;
// An upload's answer is dropped; reading more of it than this only costs time.
constexpr qint64 kMaximumAnswerBytes = 65536;
// A body of exactly this many bytes passes; the announced length and the running count are refused
// only above it.
constexpr qint64 kMaximumDownloadBytes =
    domain::AttachmentLogic::TASK_ATTACHMENT_ABSOLUTE_MAX_BYTES;

AttachmentHTTPError named(Case code) {
    return {.code = code};
}

// The session's cookie storage: nothing is kept and nothing is sent.
class KeepNothingCookieJar final : public QNetworkCookieJar {
public:
    [[nodiscard]] QList<QNetworkCookie> cookiesForUrl(const QUrl&) const override { return {}; }
    bool setCookiesFromUrl(const QList<QNetworkCookie>&, const QUrl&) override { return false; }
};

// None when Qt reads the URL differently from the check (it is then never sent).
std::optional<QNetworkRequest> networkRequest(const AttachmentHTTPRequest& request) {
    // Strict mode rejects a malformed URL, where Qt's tolerant default would repair it and so send
    // something other than the string that was checked.
    const QUrl url(QString::fromStdString(request.url), QUrl::StrictMode);
    if (!url.isValid() || url.host().isEmpty()) {
        return std::nullopt;
    }
    QNetworkRequest live(url);
    // A redirect comes back as the answer itself; Qt does not repeat the request at the new
    // location.
    live.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                      QNetworkRequest::ManualRedirectPolicy);
    live.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
    live.setAttribute(QNetworkRequest::CacheSaveControlAttribute, false);
    live.setAttribute(QNetworkRequest::CookieLoadControlAttribute, QNetworkRequest::Manual);
    live.setAttribute(QNetworkRequest::CookieSaveControlAttribute, QNetworkRequest::Manual);
    live.setAttribute(QNetworkRequest::AuthenticationReuseAttribute, QNetworkRequest::Manual);
    for (const auto& [name, value] : request.headers) {
        live.setRawHeader(QByteArray::fromStdString(name), QByteArray::fromStdString(value));
    }
    return live;
}

// Names are lowercased, so lookups must use lower case, and repeated names are joined: "X-A: 1"
// followed by "x-a: 2" gives "x-a" the value "1, 2".
AttachmentHTTPResponse responseOf(const QNetworkReply& reply, int status) {
    AttachmentHTTPResponse response{.statusCode = status, .headers = {}};
    for (const auto& [name, value] : reply.rawHeaderPairs()) {
        const auto [entry, inserted] =
            response.headers.try_emplace(name.toLower().toStdString(), value.toStdString());
        if (!inserted) {
            entry->second += ", " + value.toStdString();
        }
    }
    return response;
}

// What one transfer has seen so far; shared with its reply's handlers and its deadline.
struct Transfer {
    // Becomes null when Qt deletes the reply, which the handlers and the deadline task may outlive
    // through their share of this struct.
    QPointer<QNetworkReply> reply;
    // Set while the transfer waits for its reply to move.
    std::optional<runtime::Promise<>> wake;
    // Why the client aborted the reply itself; the first reason stays.
    std::optional<AttachmentHTTPError> abortReason;
    // The body is no file: an upload's answer, or a download's answer outside 2xx.
    bool dropsBody = false;
    // A dropped body went past what is read of it: the status still decides.
    bool answerCut = false;
    // Stays empty when Content-Length is missing or is not a number.
    std::optional<qint64> announcedLength;
    qint64 bodyBytes = 0;

    // The promise is taken out before it is resolved, so a new wait set up by the resumed loop is
    // not wiped. With nobody waiting this does nothing, and the loop finds the change when it next
    // looks at the reply.
    void wakeUp() {
        if (wake) {
            const auto waiting = *wake;
            wake.reset();
            waiting.resolve();
        }
    }
    // The reason is stored before the abort because abort() emits finished() at once, and the loop
    // that wakes must already find it.
    void abortWith(AttachmentHTTPError reason) {
        if (!abortReason) {
            abortReason = reason;
        }
        if (reply) {
            reply->abort();
        }
    }
    void cutAnswer() {
        answerCut = true;
        if (reply) {
            reply->abort();
        }
    }
};

// A download answered outside 2xx keeps no body; one announced larger than an attachment stops at
// its head. The rest is decided in the transfer's loop, outside Qt's signal: aborting a reply whose
// own error is still on its way makes Qt complain.
void takeAnswerHead(Transfer& transfer) {
    if (!transfer.reply) {
        return;
    }
    const auto& reply = *transfer.reply;
    bool known = false;
    const auto length = reply.header(QNetworkRequest::ContentLengthHeader).toLongLong(&known);
    if (known) {
        transfer.announcedLength = length;
    }
    const QVariant status = reply.attribute(QNetworkRequest::HttpStatusCodeAttribute);
    // A 404 with a huge Content-Length takes this branch, so it is marked for dropping and not
    // aborted as invalidResponse. An upload never reaches the size test, since its body is dropped
    // from the start.
    if (status.isValid() && (status.toInt() < 200 || status.toInt() > 299)) {
        transfer.dropsBody = true;
    } else if (!transfer.dropsBody && known && length > kMaximumDownloadBytes) {
        transfer.abortWith(named(Case::invalidResponse));
    }
}

// Runs one started reply to its end: an answer body is read and dropped, up to 64 KiB; a
// download's 2xx body goes to `sink` (null for an upload) chunk by chunk on the thread pool and the
// file is closed. The reply is aborted at `timeoutSeconds` after now on `clock`.
QCoro::Task<TransferOutcome> runTransfer(runtime::Clock& clock, QNetworkReply* reply,
                                         double timeoutSeconds, AttachmentDownloadSink* sink) {
    const bool isDownload = sink != nullptr;
    const auto transfer = std::make_shared<Transfer>();
    transfer->reply = reply;
    transfer->dropsBody = !isDownload;
    // Once this much is unread Qt stops taking more from the socket, so a slow disk slows the
    // download and does not fill memory.
    reply->setReadBufferSize(isDownload ? kDownloadReadBufferBytes : kMaximumAnswerBytes);
    QObject::connect(reply, &QNetworkReply::metaDataChanged, reply, [transfer] {
        takeAnswerHead(*transfer);
        transfer->wakeUp();
    });
    QObject::connect(reply, &QNetworkReply::readyRead, reply, [transfer] { transfer->wakeUp(); });
    QObject::connect(reply, &QNetworkReply::finished, reply, [transfer] { transfer->wakeUp(); });
    // An absolute time for the whole transfer, which arriving data does not extend: started at
    // 5,000 ms with 30 seconds, it ends at 35,000 ms.
    const double deadline = clock.nowMilliseconds() + timeoutSeconds * 1000;
    const auto watch = runtime::spawn(
        [&clock, deadline, transfer](runtime::CancellationToken stop) -> QCoro::Task<void> {
            co_await clock.sleep(deadline, stop);
            transfer->abortWith(named(Case::network));
        });

    std::exception_ptr fileFailure;
    // Each pass looks at the reply's state afresh and does not count signals, so several signals
    // during one file write lose nothing. The loop ends on an abort reason, a cut answer or a
    // finished reply with no bytes left.
    while (!transfer->abortReason && !transfer->answerCut) {
        const qint64 available = reply->bytesAvailable();
        if (transfer->dropsBody) {
            transfer->bodyBytes += available > 0 ? reply->read(available).size() : 0;
            // Exactly 65,536 dropped bytes are still fine, one more cuts the answer. A larger
            // announced length cuts it without waiting for the bytes.
            if (transfer->bodyBytes > kMaximumAnswerBytes ||
                transfer->announcedLength.value_or(0) > kMaximumAnswerBytes) {
                transfer->cutAnswer();
                break;
            }
        } else if (available > 0) {
            // Tested before the read, so bytes beyond the limit never reach the file.
            if (transfer->bodyBytes + available > kMaximumDownloadBytes) {
                transfer->abortWith(named(Case::invalidResponse));
                break;
            }
            // The chunk lives in the coroutine's frame, so it stays valid while the pool thread
            // writes it. The next chunk is read only after this write ends, which keeps the file
            // in order.
            const QByteArray chunk = reply->read(kDownloadReadBufferBytes);
            transfer->bodyBytes += chunk.size();
            // References only: GCC 12 destroys a temporary of the co_await twice.
            auto write = [sink, &chunk] {
                sink->write(
                    std::string_view(chunk.constData(), static_cast<std::size_t>(chunk.size())));
            };
            try {
                co_await runtime::offload(std::move(write));
            } catch (...) {
                fileFailure = std::current_exception();
            }
            if (fileFailure) {
                // Recording the file error as the abort reason makes it win over the cancellation
                // error that the abort leaves on the reply.
                transfer->abortWith(attachmentHTTPError(fileFailure));
            }
            // Goes back for more bytes before asking whether the reply has finished, as a finished
            // reply can still hold unread data.
            continue;
        }
        if (reply->bytesAvailable() > 0) {
            continue;
        }
        if (reply->isFinished()) {
            break;
        }
        // Nothing suspends between the checks above and storing the promise, so on this thread no
        // signal can slip in unseen before the wait.
        const runtime::Promise<> moved;
        transfer->wake = moved;
        co_await moved.wait();
    }
    // Ends the deadline's sleep, which would otherwise go on for a transfer that is over.
    watch.cancel();
    const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    // Cutting an answer aborts the reply and leaves a cancellation error on it; NoError is passed
    // instead so that the status received decides.
    const auto decided =
        attachmentReplyOutcome(transfer->answerCut ? QNetworkReply::NoError : reply->error(),
                               status.isValid() ? std::optional(status.toInt()) : std::nullopt);
    // Copied out before deleteLater(): closing the file below suspends this coroutine, and the
    // event loop may delete the reply meanwhile.
    const auto response = decided ? std::optional(responseOf(*reply, *decided)) : std::nullopt;
    reply->deleteLater();

    // Comes before the reply's own outcome, which after an abort from here would tell only of a
    // cancellation and not of the timeout, size or file error behind it.
    if (transfer->abortReason) {
        co_return std::unexpected(*transfer->abortReason);
    }
    if (!decided) {
        co_return std::unexpected(decided.error());
    }
    if (isDownload) {
        // Closing is part of success, since a write error may show only now. On the failure paths
        // above the sink stays open and download() closes it before removing the file.
        auto close = [sink] { sink->close(); };
        try {
            co_await runtime::offload(std::move(close));
        } catch (...) {
            fileFailure = std::current_exception();
        }
        if (fileFailure) {
            co_return std::unexpected(attachmentHTTPError(fileFailure));
        }
    }
    co_return *response;
}

// Gives ".partial-" and an upper-case UUID of 36 characters, a new name for each download that was
// not given one.
std::string newStagingFileLeaf() {
    return ".partial-" + QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper().toStdString();
}

}  // namespace

AttachmentHTTPClient::AttachmentHTTPClient(runtime::Clock& clock)
    : clock_(clock), session_(std::make_unique<QNetworkAccessManager>()) {
    // The manager takes ownership of the jar and deletes it, so the bare new does not leak.
    session_->setCookieJar(new KeepNothingCookieJar);
    session_->setRedirectPolicy(QNetworkRequest::ManualRedirectPolicy);
}

AttachmentHTTPClient::~AttachmentHTTPClient() = default;

std::shared_ptr<AttachmentHTTPClient> AttachmentHTTPClient::create(runtime::Clock& clock) {
    // upload() and download() call shared_from_this(), which needs a shared_ptr to own the client
    // already.
    return std::shared_ptr<AttachmentHTTPClient>(new AttachmentHTTPClient(clock));
}

// Runs one PUT and answers its status and headers, or throws an AttachmentHTTPError. The operation
// ID must not belong to an upload still running. Nothing suspends between that check and the
// registration, so two calls with one ID cannot both pass.
QCoro::Task<AttachmentHTTPResponse> AttachmentHTTPClient::upload(AttachmentHTTPRequest request,
                                                                 std::string body,
                                                                 std::string operationID,
                                                                 runtime::CancellationToken token) {
    // The maps and the clock are used after suspensions, so the client must outlive them even if
    // its owner lets go.
    const auto self = shared_from_this();
    const auto live = networkRequest(request);
    if (!isValidAttachmentRequest(request, "PUT") || !live || uploads_.contains(operationID)) {
        throw named(Case::invalidRequest);
    }
    // Thrown before anything is sent or registered, so there is nothing to undo.
    token.throwIfCancelled();
    QNetworkReply* reply = session_->put(*live, QByteArray::fromStdString(body));
    uploads_.emplace(operationID, reply);
    // Aborts without a stored reason, so the failure comes from the reply's own error. A deadline,
    // in contrast, is reported as a network error.
    auto stop = token.onCancel([task = QPointer(reply)] {
        if (task) {
            task->abort();
        }
    });
    auto transferring = runTransfer(clock_, reply, request.timeoutSeconds, nullptr);
    auto outcome = co_await std::move(transferring);
    stop.reset();
    // Erased before the outcome is examined, so the ID is free again after a failure too.
    uploads_.erase(operationID);
    if (!outcome) {
        throw outcome.error();
    }
    co_return std::move(*outcome);
}

// Without an ID every running upload is aborted. The replies are collected first because abort()
// emits finished() at once, and code woken by it may erase from the map being walked. The entries
// themselves are removed by upload().
void AttachmentHTTPClient::cancelUpload(const std::optional<std::string>& operationID) {
    std::vector<QPointer<QNetworkReply>> cancelled;
    for (const auto& [id, task] : uploads_) {
        if (!operationID || id == *operationID) {
            cancelled.push_back(task);
        }
    }
    for (const auto& task : cancelled) {
        if (task) {
            task->abort();
        }
    }
}

// Answers the staging file's key, the scope key and leaf joined by "/". The file is created before
// the request starts, so a key that is refused or already taken costs no network traffic. From
// then on each failed or cancelled transfer passes through the removal at the end.
QCoro::Task<std::string> AttachmentHTTPClient::download(
    AttachmentHTTPRequest request, std::string scopeKey, std::optional<std::string> stagingFileLeaf,
    std::shared_ptr<AttachmentCacheFileStoreActor> files, runtime::CancellationToken token) {
    const auto self = shared_from_this();
    const auto live = networkRequest(request);
    if (!isValidAttachmentRequest(request, "GET") || !live || !isValidScopeKey(scopeKey)) {
        throw named(Case::invalidRequest);
    }
    const auto leaf = stagingFileLeaf ? std::move(*stagingFileLeaf) : newStagingFileLeaf();
    // A generated leaf passes the same check as one from the caller.
    if (!isValidStagingFileLeaf(leaf)) {
        throw named(Case::invalidRequest);
    }
    const std::string key = scopeKey + "/" + leaf;

    // The store's own errors pass unchanged; a file that cannot be created is the table's.
    auto prepare = [&key](const AttachmentCacheFileStore& store) {
        const auto path = store.prepareDownload(key);
        try {
            return AttachmentDownloadSink::create(path);
        } catch (const std::system_error& failure) {
            throw attachmentHTTPError(failure.code());
        }
    };
    auto preparing = files->run(std::move(prepare));
    // An optional, so that the removal can destroy the sink, and with it close the file, on the
    // pool thread.
    std::optional<AttachmentDownloadSink> sink(co_await std::move(preparing));

    AttachmentHTTPError failure = named(Case::cancelled);
    // A cancel may come while the file is being created. The file then exists already, so this
    // falls through to the removal with the cancelled error and does not throw at once.
    if (!token.isCancelled()) {
        const QUuid id = QUuid::createUuid();
        QNetworkReply* reply = session_->get(*live);
        // The download counts as in flight for cancelDownloads() and waitForIdle() from here until
        // it is erased below.
        downloads_.emplace(id, DownloadOperation{.scopeKey = scopeKey, .task = reply});
        auto stop = token.onCancel([task = QPointer(reply)] {
            if (task) {
                task->abort();
            }
        });
        auto transferring = runTransfer(clock_, reply, request.timeoutSeconds, &*sink);
        const auto outcome = co_await std::move(transferring);
        stop.reset();
        downloads_.erase(id);
        // Must follow the erase, as it looks at the map to see which scopes are idle.
        releaseIdleWaiters();
        // The released waiters go first.
        co_await runtime::yieldToLoop();
        if (outcome) {
            co_return key;
        }
        failure = outcome.error();
    }
    auto removal = [&key, &sink](const AttachmentCacheFileStore& store) {
        // Closes the descriptor before the file is removed; both happen in one work, so no other
        // store work runs between them.
        sink.reset();
        store.remove(key);
    };
    try {
        auto removing = files->run(std::move(removal));
        co_await std::move(removing);
    } catch (...) {
        // The removal is attempted once; the transfer's failure is what the caller needs.
    }
    throw failure;
}

// Without a scope key it aborts every registered download. As in cancelUpload(), the replies are
// gathered before the first abort, and each download() erases its own entry.
void AttachmentHTTPClient::cancelDownloads(const std::optional<std::string>& scopeKey) {
    std::vector<QPointer<QNetworkReply>> cancelled;
    for (const auto& [id, operation] : downloads_) {
        if (!scopeKey || operation.scopeKey == *scopeKey) {
            cancelled.push_back(operation.task);
        }
    }
    for (const auto& task : cancelled) {
        if (task) {
            task->abort();
        }
    }
}

// Returns at once when nothing matching is in flight. Otherwise the waiter is parked until a
// download ends and releaseIdleWaiters() finds its scope empty; without a scope it waits for all
// downloads.
QCoro::Task<void> AttachmentHTTPClient::waitForIdle(std::optional<std::string> scopeKey) {
    if (!hasDownloadInFlight(scopeKey)) {
        co_return;
    }
    const runtime::Promise<> released;
    idleWaiters_.push_back({.scopeKey = std::move(scopeKey), .continuation = released});
    co_await released.wait();
}

bool AttachmentHTTPClient::hasDownloadInFlight(const std::optional<std::string>& scopeKey) const {
    if (!scopeKey) {
        return !downloads_.empty();
    }
    return std::ranges::any_of(
        downloads_, [&scopeKey](const auto& entry) { return entry.second.scopeKey == *scopeKey; });
}

// Run after each download ends, whether it succeeded or not. With one download in scope A and one
// in B, the end of A's releases a waiter for A but keeps one without a scope until B's ends too.
void AttachmentHTTPClient::releaseIdleWaiters() {
    std::vector<IdleWaiter> kept;
    for (auto& waiter : idleWaiters_) {
        if (hasDownloadInFlight(waiter.scopeKey)) {
            kept.push_back(std::move(waiter));
        } else {
            waiter.continuation.resolve();
        }
    }
    idleWaiters_ = std::move(kept);
}

}  // namespace quorla::files
