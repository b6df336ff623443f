/*
 * Streams one HTTP answer into a new file and returns the SHA-256 of what was written. A coroutine
 * loop checks the head, writes one chunk at a time on the thread pool, and otherwise waits on a
 * promise that the reply's signals resolve. The cancel handler and the idle watch work beside it:
 * they note their reason in the shared exchange and abort the reply, and the loop ends at its next
 * check. Only after the loop is the outcome sorted into cancelled, refused, broken off or
 * complete.
 */
#include "MacUpdater/Install/UpdateArchiveDownload.h"

#include <exception>
#include <optional>
#include <string_view>
#include <utility>

#include <QByteArray>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPointer>

#include "Files/AttachmentDownloadSink.h"
#include "MacUpdater/Feed/UpdateRequest.h"
#include "MacUpdater/Install/UpdateArchiveDigest.h"
#include "MacUpdater/MacUpdaterErrorCodes.h"
#include "MacUpdater/UpdaterError.h"
#include "Runtime/CancellationError.h"
#include "Runtime/Clock.h"
#include "Runtime/Offload.h"
#include "Runtime/Promise.h"
#include "Runtime/TaskHandle.h"

namespace quorla::mac_updater {

namespace {

// A chunk is written while the next one arrives; the reply buffers no more than this.
constexpr qint64 kArchiveReadBufferBytes = 256 * 1024;

// What one download has seen so far; shared with its reply's handlers and its idle watch.
struct ArchiveExchange {
    // Becomes null by itself when the reply is destroyed, so the handlers test it before use.
    QPointer<QNetworkReply> reply;
    // Set while the download waits for its reply to move.
    std::optional<runtime::Promise<>> wake;
    // In the clock's milliseconds; the idle deadline is counted from here.
    double lastByteAt = 0;
    // Why the download aborted the reply itself; the first reason stays.
    std::optional<std::string_view> failure;
    // Kept apart from failure because it takes precedence and ends in CancellationError instead of
    // an error code.
    bool cancelled = false;

    void wakeUp() {
        // Does nothing unless the loop is waiting. The promise is taken out before it is resolved,
        // so a new one stored by the resumed loop is not cleared by mistake.
        if (wake) {
            const auto waiting = *wake;
            wake.reset();
            waiting.resolve();
        }
    }
    void abortWith(std::string_view code) {
        // Noted before the abort, because abort() emits finished, which wakes the loop, and the
        // loop must then find the reason.
        if (!failure) {
            failure = code;
        }
        if (reply) {
            reply->abort();
        }
    }
};

// The file and the digest of what went into it: used on the thread pool, one call at a time.
struct ArchiveFile {
    files::AttachmentDownloadSink sink;
    UpdateArchiveDigest digest;
};

UpdaterError archiveError(std::string_view code) {
    return UpdaterError(std::string(code));
}

// Why the answer's head is refused; none while it is acceptable or has not come.
std::optional<std::string_view> refusedArchiveHead(const QNetworkReply& reply,
                                                   std::uint64_t length) {
    const QVariant status = reply.attribute(QNetworkRequest::HttpStatusCodeAttribute);
    if (!status.isValid()) {
        return std::nullopt;
    }
    if (status.toInt() != 200) {
        return kUpdaterStatusError;
    }
    bool known = false;
    const auto announced = reply.header(QNetworkRequest::ContentLengthHeader).toULongLong(&known);
    // For a length of 1000, an announced 999 is refused here; a missing or unreadable header
    // passes, and the count of received bytes decides later.
    if (known && announced != length) {
        return kUpdaterLengthError;
    }
    return std::nullopt;
}

}  // namespace

QCoro::Task<std::string> downloadUpdateArchive(std::shared_ptr<QNetworkAccessManager> network,
                                               std::shared_ptr<runtime::Clock> clock,
                                               std::string url, std::uint64_t length,
                                               std::filesystem::path file,
                                               runtime::CancellationToken token,
                                               UpdateArchiveDownloadProgress progress) {
    token.throwIfCancelled();
    std::optional<ArchiveFile> target;
    bool created = true;
    auto create = [&file] {
        return ArchiveFile{.sink = files::AttachmentDownloadSink::create(file),
                           .digest = UpdateArchiveDigest()};
    };
    try {
        auto creating = runtime::offload(std::move(create));
        target.emplace(co_await std::move(creating));
    } catch (...) {
        // Whether the sink or the digest failed, the caller sees the one "files" error.
        created = false;
    }
    if (!created) {
        throw archiveError(kUpdaterFilesError);
    }
    // A cancel that came while the file was being made ends here, before any request is sent.
    token.throwIfCancelled();

    const auto exchange = std::make_shared<ArchiveExchange>();
    // Set before the request goes out, so the idle limit also covers connecting and waiting for
    // the head.
    exchange->lastByteAt = clock->nowMilliseconds();
    QNetworkReply* reply = network->get(updateRequest(url));
    exchange->reply = reply;
    // Once the buffer is full the reply stops taking data from the network, so a slow disk slows
    // the download instead of filling memory.
    reply->setReadBufferSize(kArchiveReadBufferBytes);
    const auto noteBytes = [exchange, clock] {
        exchange->lastByteAt = clock->nowMilliseconds();
        exchange->wakeUp();
    };
    QObject::connect(reply, &QNetworkReply::metaDataChanged, reply, noteBytes);
    QObject::connect(reply, &QNetworkReply::readyRead, reply, noteBytes);
    QObject::connect(reply, &QNetworkReply::finished, reply, [exchange] { exchange->wakeUp(); });
    const auto stopOnCancel = token.onCancel([exchange] {
        exchange->cancelled = true;
        if (exchange->reply) {
            exchange->reply->abort();
        }
    });
    const auto watch = runtime::spawn([clock, exchange](
                                          runtime::CancellationToken stop) -> QCoro::Task<void> {
        for (;;) {
            // The deadline is a point on the clock. With the last byte at 10000 it sleeps until
            // 70000; if another byte came at 40000, the check finds 70000 below 100000 and sleeps
            // again until then.
            auto sleeping =
                clock->sleep(exchange->lastByteAt + kUpdateArchiveIdleMilliseconds, stop);
            co_await std::move(sleeping);
            if (clock->nowMilliseconds() >= exchange->lastByteAt + kUpdateArchiveIdleMilliseconds) {
                exchange->abortWith(kUpdaterTimeoutError);
                co_return;
            }
        }
    });

    bool headPassed = false;
    bool writeFailed = false;
    std::uint64_t received = 0;
    while (exchange->reply && !exchange->failure && !exchange->cancelled) {
        if (!headPassed) {
            if (const auto refused = refusedArchiveHead(*reply, length)) {
                exchange->abortWith(*refused);
                break;
            }
            if (reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).isValid()) {
                headPassed = true;
                progress.lengthKnown();
                // Back to the loop's condition, since the callback may have led to a cancel.
                continue;
            }
        }
        if (headPassed && reply->bytesAvailable() > 0) {
            const QByteArray chunk = reply->read(kArchiveReadBufferBytes);
            const auto size = static_cast<std::uint64_t>(chunk.size());
            // received never exceeds length, so the subtraction cannot wrap. With 900 of 1000
            // bytes received, a chunk of 100 is written and one of 101 is refused before any of it
            // reaches the file.
            if (size > length - received) {
                exchange->abortWith(kUpdaterLengthError);
                break;
            }
            // References only: GCC 12 destroys a temporary of the co_await twice.
            auto write = [&target, &chunk] {
                const std::string_view bytes(chunk.constData(), chunk.size());
                target->sink.write(bytes);
                target->digest.add(bytes);
            };
            try {
                // Waiting here keeps target and chunk alive for the references and lets only one
                // call at a time touch the file.
                co_await runtime::offload(std::move(write));
            } catch (...) {
                writeFailed = true;
            }
            if (writeFailed) {
                exchange->abortWith(kUpdaterFilesError);
                break;
            }
            received += size;
            // After a cancel during the write, no more progress is told.
            if (!exchange->cancelled) {
                progress.received(size);
            }
            continue;
        }
        // Asked only once no bytes are left to read, because a finished reply can still hold the
        // end of the body in its buffer.
        if (reply->isFinished()) {
            break;
        }
        // Nothing suspends between the checks above and storing the promise, so no signal can slip
        // in unnoticed before the wait.
        const runtime::Promise<> moved;
        exchange->wake = moved;
        co_await moved.wait();
    }
    // The watch would otherwise go on sleeping towards a deadline that no longer matters.
    watch.cancel();
    if (!exchange->reply) {
        throw archiveError(kUpdaterNetworkError);
    }
    const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    const auto error = reply->error();
    reply->deleteLater();
    // An aborted reply reports an error of its own, so cancel and the noted failure are asked
    // first; otherwise a timeout would appear as "network".
    if (exchange->cancelled || token.isCancelled()) {
        throw runtime::CancellationError();
    }
    if (exchange->failure) {
        throw archiveError(*exchange->failure);
    }
    if (!status.isValid() || error != QNetworkReply::NoError) {
        throw archiveError(kUpdaterNetworkError);
    }
    // Catches a body that ended early without a network error, such as 999 of 1000 bytes when no
    // length was announced.
    if (received != length) {
        throw archiveError(kUpdaterLengthError);
    }
    std::string digest;
    bool closed = true;
    auto finish = [&target] {
        // Closed first, so a file that fails to close yields no digest.
        target->sink.close();
        return target->digest.finishHex();
    };
    try {
        auto finishing = runtime::offload(std::move(finish));
        digest = co_await std::move(finishing);
    } catch (...) {
        closed = false;
    }
    if (!closed) {
        throw archiveError(kUpdaterFilesError);
    }
    co_return digest;
}

}  // namespace quorla::mac_updater
