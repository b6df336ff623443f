/*
 * Downloads one font file into a temporary file beside its destination and renames it into place
 * once complete. The reply's signals feed a transfer object that checks the status, enforces the
 * size limit and remembers the first reason to stop; cancellation ends the reply through the same
 * object, while a separate watch aborts it after a silence. The coroutine waits for the reply to
 * finish, handles whatever the signals did not, and then turns the outcome into one
 * DynamicFontError or a finished file.
 */
#include "UIKitText/Fonts/DynamicFontHTTPDownloader.h"

#include <fcntl.h>

#include <cstdio>

#include <QCoro/QCoroSignal>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPointer>
#include <QTemporaryFile>
#include <QUrl>

#include <chrono>
#include <memory>
#include <optional>
#include <utility>

#include "Runtime/Clock.h"
#include "Runtime/MonotonicClock.h"
#include "Runtime/TaskHandle.h"
#include "UIKitText/Fonts/Connectivity.h"
#include "UIKitText/Fonts/DynamicFontError.h"

namespace quorla::uikit_text {
namespace {

QNetworkRequest fontFileRequest(const std::string& url) {
    QNetworkRequest request(QUrl(QString::fromStdString(url)));
    // Redirects are not followed: a 302 arrives as a plain status, which checkHeaders() refuses as
    // `httpStatus` 302.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                         QNetworkRequest::ManualRedirectPolicy);
    // Neither cache nor stored cookies or credentials take part, so each request goes to the
    // network and leaves no such state behind.
    request.setAttribute(QNetworkRequest::CacheLoadControlAttribute,
                         QNetworkRequest::AlwaysNetwork);
    request.setAttribute(QNetworkRequest::CacheSaveControlAttribute, false);
    request.setAttribute(QNetworkRequest::CookieLoadControlAttribute, QNetworkRequest::Manual);
    request.setAttribute(QNetworkRequest::CookieSaveControlAttribute, QNetworkRequest::Manual);
    request.setAttribute(QNetworkRequest::AuthenticationReuseAttribute, QNetworkRequest::Manual);
    return request;
}

// The body on its way into the temporary file; the first refusal aborts the reply, so nothing
// past it is read.
class FontFileTransfer {
public:
    // Keeps references to `file` and `progress`, so both must outlive this object.
    FontFileTransfer(QTemporaryFile& file, std::int64_t maxBytes,
                     const DynamicFontByteProgress& progress)
        : file_(file), maxBytes_(maxBytes), progress_(progress) {}

    // At the headers: a status outside 200-299, no status at all, or an announced size over the
    // limit ends the transfer.
    void checkHeaders(QNetworkReply& reply) {
        // Runs on the header signal and possibly again after the reply ends; the first refusal
        // stands.
        if (refusal_) {
            return;
        }
        const QVariant status = reply.attribute(QNetworkRequest::HttpStatusCodeAttribute);
        if (!status.isValid()) {
            refuse(reply, DynamicFontError(DynamicFontError::Case::invalidResponse));
            return;
        }
        const int code = status.toInt();
        if (code < 200 || code > 299) {
            refuse(reply, DynamicFontError::httpStatus(code));
            return;
        }
        bool known = false;
        const auto announced =
            reply.header(QNetworkRequest::ContentLengthHeader).toLongLong(&known);
        // Stops an oversized file before its body is read. Without a usable length the transfer
        // goes on, and take() applies the limit to the bytes themselves.
        if (known && announced > maxBytes_) {
            refuse(reply, DynamicFontError(DynamicFontError::Case::invalidResponse));
            return;
        }
        // An announced zero counts as unknown, so the progress callback gets no total of zero.
        if (known && announced > 0) {
            announced_ = announced;
        }
    }

    // Moves what the reply has buffered into the file. It may be called with nothing waiting, and
    // does nothing after a refusal.
    void take(QNetworkReply& reply) {
        const qint64 available = reply.bytesAvailable();
        if (refusal_ || available <= 0) {
            return;
        }
        // Counted before reading: with a limit of 1000, 900 written and 200 waiting, the transfer
        // is refused and the 200 are never written.
        if (written_ + available > maxBytes_) {
            refuse(reply, DynamicFontError(DynamicFontError::Case::invalidResponse));
            return;
        }
        const QByteArray chunk = reply.read(available);
        // A short write, as on a full disk, counts as a storage failure.
        if (file_.write(chunk) != chunk.size()) {
            refuse(reply, DynamicFontError(DynamicFontError::Case::storage));
            return;
        }
        written_ += chunk.size();
        if (progress_) {
            progress_(written_, announced_);
        }
    }

    void cancel(QNetworkReply* reply) {
        // A refusal already recorded is the real cause and is kept; cancelling does not overwrite
        // it.
        if (!refusal_) {
            refusal_ = DynamicFontError(DynamicFontError::Case::cancelled);
        }
        if (reply != nullptr) {
            reply->abort();
        }
    }

    [[nodiscard]] const std::optional<DynamicFontError>& refusal() const { return refusal_; }

private:
    void refuse(QNetworkReply& reply, DynamicFontError error) {
        // Set before the abort, because abort() emits `finished` at once and whatever runs then
        // must already see the reason.
        refusal_ = std::move(error);
        reply.abort();
    }

    QTemporaryFile& file_;
    std::int64_t maxBytes_;
    const DynamicFontByteProgress& progress_;
    std::int64_t written_ = 0;
    // The size the headers gave, when above zero.
    std::optional<std::int64_t> announced_;
    // Doubles as the stop flag: once set, no more bytes are written and download() throws it.
    std::optional<DynamicFontError> refusal_;
};

// Aborts `reply` once `clock` passes a deadline that each arrival of bytes moves to `timeout` from
// then; the returned task ends the watch. On the runtime's clock rather than Qt's transfer timeout,
// whose real-time timer nothing else can drive.
runtime::TaskHandle<> abortWhenSilent(std::shared_ptr<runtime::Clock> clock,
                                      std::chrono::milliseconds timeout,
                                      const QPointer<QNetworkReply>& reply) {
    const auto timeoutMilliseconds = static_cast<double>(timeout.count());
    // Shared between the signal handlers, which move it, and the watch, which reads it.
    auto deadline = std::make_shared<double>(clock->nowMilliseconds() + timeoutMilliseconds);
    const auto bytesArrived = [clock, deadline, timeoutMilliseconds] {
        *deadline = clock->nowMilliseconds() + timeoutMilliseconds;
    };
    QObject::connect(reply, &QNetworkReply::readyRead, reply, bytesArrived);
    // Either signal counts as a sign of life.
    QObject::connect(reply, &QNetworkReply::downloadProgress, reply, bytesArrived);
    // Moving is fine here because `bytesArrived` already holds its own copies of both pointers.
    auto watch = [clock = std::move(clock), deadline = std::move(deadline),
                  reply](runtime::CancellationToken token) -> QCoro::Task<void> {
        // Sleeps to the deadline as it stood, then looks again. With a 10 s timeout and bytes at 4
        // s, it wakes at 10 s, finds the deadline at 14 s and sleeps on; silence until then ends
        // the loop.
        while (clock->nowMilliseconds() < *deadline) {
            co_await clock->sleep(*deadline, token);
        }
        // The QPointer is null if the reply was deleted during the sleep.
        if (reply) {
            reply->abort();
        }
    };
    return runtime::spawn(std::move(watch));
}

}  // namespace

DynamicFontHTTPDownloader::DynamicFontHTTPDownloader(
    std::shared_ptr<const Connectivity> connectivity)
    : DynamicFontHTTPDownloader(std::move(connectivity), Limits{}) {}

DynamicFontHTTPDownloader::DynamicFontHTTPDownloader(
    std::shared_ptr<const Connectivity> connectivity, Limits limits)
    : DynamicFontHTTPDownloader(std::move(connectivity),
                                std::make_shared<runtime::MonotonicClock>(), limits) {}

// The other constructors end here, filling in default limits and a monotonic clock; passing a
// clock puts the silence timeout under the caller's control.
DynamicFontHTTPDownloader::DynamicFontHTTPDownloader(
    std::shared_ptr<const Connectivity> connectivity, std::shared_ptr<runtime::Clock> clock,
    Limits limits)
    : connectivity_(std::move(connectivity)),
      clock_(std::move(clock)),
      limits_(limits),
      network_(std::make_unique<QNetworkAccessManager>()) {
    // Backs up the request attributes: the manager itself has no cookie jar and no cache to use.
    network_->setCookieJar(nullptr);
    network_->setCache(nullptr);
}

DynamicFontHTTPDownloader::~DynamicFontHTTPDownloader() = default;

// The temporary file's own clean-up covers each throw, so a failed download leaves nothing at
// `destination`.
QCoro::Task<void> DynamicFontHTTPDownloader::download(std::string url,
                                                      std::filesystem::path destination,
                                                      DynamicFontByteProgress progress,
                                                      runtime::CancellationToken cancellation) {
    // Comes first, so a call cancelled beforehand creates no file and sends no request.
    cancellation.throwIfCancelled();
    // Removed with this object unless it became the destination.
    QTemporaryFile file(
        QString::fromStdString((destination.parent_path() / ".part-XXXXXX").string()));
    // Created in the destination's folder, so that folder must exist, and the later rename stays
    // within one directory.
    if (!file.open()) {
        throw DynamicFontError(DynamicFontError::Case::storage);
    }
    FontFileTransfer transfer(file, limits_.maxFileBytes, progress);
    const QPointer<QNetworkReply> reply = network_->get(fontFileRequest(url));
    QObject::connect(reply, &QNetworkReply::metaDataChanged, reply,
                     [&transfer, r = reply.get()] { transfer.checkHeaders(*r); });
    QObject::connect(reply, &QNetworkReply::readyRead, reply,
                     [&transfer, r = reply.get()] { transfer.take(*r); });
    // Declared after `transfer`, which its callback uses, and therefore destroyed before it.
    const auto stopOnCancel =
        cancellation.onCancel([&transfer, reply] { transfer.cancel(reply.get()); });
    // A reply that has already finished will not emit `finished` again, so waiting for it could
    // hang.
    if (!reply->isFinished()) {
        const auto silence = abortWhenSilent(clock_, limits_.inactivityTimeout, reply);
        co_await qCoro(reply.get(), &QNetworkReply::finished);
        silence.cancel();
    }
    // Deletion waits for the event loop, and nothing below suspends, so the reply can still be
    // read.
    reply->deleteLater();
    // A status that ended the reply before its headers were looked at is still the answer.
    const bool answered = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).isValid();
    // Catches up on headers or bytes no signal delivered. Qt reports a 404 as an error, but since
    // a status is present checkHeaders() turns it into `httpStatus` 404 instead of a network
    // failure.
    if (!transfer.refusal() && (answered || reply->error() == QNetworkReply::NoError)) {
        transfer.checkHeaders(*reply);
        // After an error the rest of the body is of no use, so it is left unread.
        if (reply->error() == QNetworkReply::NoError) {
            transfer.take(*reply);
        }
    }
    // Looked at before the reply's error, because an abort also sets one; otherwise a cancelled or
    // oversized download would be reported as a network failure.
    if (transfer.refusal()) {
        throw *transfer.refusal();
    }
    // An abort by the silence watch lands here too, as it records no refusal.
    if (reply->error() != QNetworkReply::NoError) {
        throw DynamicFontError(connectivity_->isOffline() ? DynamicFontError::Case::offline
                                                          : DynamicFontError::Case::network);
    }
    // Pushes out buffered bytes before the rename, so a late write error is caught while the file
    // still has its temporary name.
    if (!file.flush()) {
        throw DynamicFontError(DynamicFontError::Case::storage);
    }
    // Never over an existing file, so a finished family file is never replaced half-way.
    if (::renameat2(AT_FDCWD, QFile::encodeName(file.fileName()).constData(), AT_FDCWD,
                    destination.c_str(), RENAME_NOREPLACE) != 0) {
        throw DynamicFontError(DynamicFontError::Case::storage);
    }
    // Reached once the rename has succeeded; from here the file belongs to the destination and
    // must not be removed with `file`.
    file.setAutoRemove(false);
}

}  // namespace quorla::uikit_text
