/*
 * Runs one feed request as a coroutine that waits for the reply to finish, while a cancel callback
 * and a deadline task can each end it early by aborting the reply. All of them share one exchange
 * record, whose flags tell afterwards why the reply ended. The body is gathered as it arrives and
 * once more at the end, and the outcome is then judged in a fixed order: cancelled, timed out, too
 * large, no usable status.
 */
#include "MacUpdater/Feed/UpdateFeedFetch.h"

#include <utility>

#include <QByteArray>
#include <QCoro/QCoroSignal>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPointer>

#include "Files/BoundedHTTPReply.h"
#include "MacUpdater/Feed/UpdateRequest.h"
#include "MacUpdater/MacUpdaterErrorCodes.h"
#include "MacUpdater/UpdaterError.h"
#include "Runtime/CancellationError.h"
#include "Runtime/Clock.h"
#include "Runtime/TaskHandle.h"

namespace quorla::mac_updater {

namespace {

// What one fetch has seen so far; shared with the reply's handlers and its deadline.
struct UpdateFeedExchange {
    QByteArray body;
    bool tooLarge = false;
    bool timedOut = false;
    bool cancelled = false;
};

void takeUpdateFeedBody(UpdateFeedExchange& exchange, QNetworkReply& reply) {
    // Once the limit was passed the verdict stands, and later signals read nothing more.
    if (exchange.tooLarge) {
        return;
    }
    exchange.tooLarge = !files::appendBoundedReplyBody(
        reply, exchange.body, static_cast<qint64>(kUpdateFeedMaximumBytes));
}

UpdaterError updaterError(std::string_view code) {
    return UpdaterError(std::string(code));
}

}  // namespace

QCoro::Task<UpdateFeedAnswer> fetchUpdateFeed(std::shared_ptr<QNetworkAccessManager> network,
                                              std::shared_ptr<runtime::Clock> clock,
                                              std::string url, runtime::CancellationToken token) {
    token.throwIfCancelled();
    const QPointer<QNetworkReply> reply = network->get(updateRequest(url));
    const auto exchange = std::make_shared<UpdateFeedExchange>();
    // The reply is also the context of both connections, so the handlers go when it is destroyed
    // and the raw pointer cannot outlive it.
    QObject::connect(reply, &QNetworkReply::metaDataChanged, reply,
                     [exchange, r = reply.get()] { takeUpdateFeedBody(*exchange, *r); });
    QObject::connect(reply, &QNetworkReply::readyRead, reply,
                     [exchange, r = reply.get()] { takeUpdateFeedBody(*exchange, *r); });
    const auto stopOnCancel = token.onCancel([exchange, reply] {
        // Set before abort(), which emits finished at once and may resume the waiting coroutine
        // before it returns.
        exchange->cancelled = true;
        if (reply) {
            reply->abort();
        }
    });
    // A point on the clock, not a span: a fetch started at 5000 is abandoned at 35000.
    const double deadline = clock->nowMilliseconds() + kUpdateFeedDeadlineMilliseconds;
    const auto watch = runtime::spawn(
        [clock, deadline, exchange, reply](runtime::CancellationToken stop) -> QCoro::Task<void> {
            co_await clock->sleep(deadline, stop);
            exchange->timedOut = true;
            if (reply) {
                reply->abort();
            }
        });
    // A reply that was already aborted has emitted finished, and waiting for the signal then would
    // not end.
    if (reply && !reply->isFinished()) {
        co_await qCoro(reply.get(), &QNetworkReply::finished);
    }
    watch.cancel();
    if (!reply) {
        throw updaterError(kUpdaterNetworkError);
    }
    // Deferred because the coroutine may be running inside the reply's own finished signal.
    reply->deleteLater();
    // The flags come before the reply's error: an abort also leaves an error there, which would
    // otherwise read as a network failure.
    if (exchange->cancelled || token.isCancelled()) {
        throw runtime::CancellationError();
    }
    if (exchange->timedOut) {
        throw updaterError(kUpdaterTimeoutError);
    }
    // Takes what arrived after the last readyRead.
    takeUpdateFeedBody(*exchange, *reply);
    if (exchange->tooLarge) {
        throw updaterError(kUpdaterTooLargeError);
    }
    const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    const auto error = reply->error();
    // Qt reports a 404 as an error although it is an answer, so such errors pass; a connection
    // lost halfway through the body has a status and still fails.
    if (!status.isValid() ||
        (error != QNetworkReply::NoError && !files::isHTTPStatusError(error))) {
        throw updaterError(kUpdaterNetworkError);
    }
    co_return UpdateFeedAnswer{.status = status.toInt(), .body = exchange->body.toStdString()};
}

}  // namespace quorla::mac_updater
