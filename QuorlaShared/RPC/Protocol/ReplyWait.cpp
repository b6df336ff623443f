/*
 * Turns a reply's signals, a clock deadline and a cancellation into one awaited ending. All of
 * them lead to the same promise in a shared state, and the first to settle it decides the result.
 * The state is shared because signal handlers and the deadline coroutine can outlive the wait.
 */
#include "RPC/Protocol/ReplyWait.h"

#include <memory>
#include <utility>

#include <QNetworkReply>
#include <QPointer>

#include "Runtime/Clock.h"
#include "Runtime/Promise.h"
#include "Runtime/TaskHandle.h"

namespace quorla::rpc {
namespace {

// What the wait learns while the reply is in flight.
struct ReplyWaitState {
    runtime::Promise<void> finished;
    // Stays `finished` for a reply that failed by itself too; the reply's own error tells the two
    // apart.
    ReplyEnding ending = ReplyEnding::finished;
};

// A deadline on `clock`, or none when `clock` is null.
QCoro::Task<ReplyEnding> awaitReplyUntil(QNetworkReply& reply, runtime::Clock* clock,
                                         double deadlineMilliseconds,
                                         runtime::CancellationToken cancellation) {
    auto wait = std::make_shared<ReplyWaitState>();
    // A finished reply does not emit `finished` again, so waiting for the signal would never end.
    if (reply.isFinished()) {
        co_return ReplyEnding::finished;
    }
    QObject::connect(&reply, &QNetworkReply::finished, [wait] { wait->finished.resolve(); });
    QObject::connect(&reply, &QObject::destroyed, [wait] {
        if (!wait->finished.isSettled()) {
            wait->ending = ReplyEnding::destroyed;
            wait->finished.resolve();
        }
    });
    const QPointer<QNetworkReply> guarded(&reply);
    const auto stopWith = [wait, guarded](ReplyEnding ending) {
        if (guarded && !wait->finished.isSettled()) {
            // Set before `abort()`, which emits `finished` at once and so settles the promise; set
            // later, the ending could still read `finished`.
            wait->ending = ending;
            guarded->abort();
        }
    };

    runtime::CancellationSource stopDeadline;
    if (clock != nullptr) {
        auto deadlineTimer = [clock, deadlineMilliseconds, token = stopDeadline.token(),
                              stopWith]() -> QCoro::Task<void> {
            co_await clock->sleep(deadlineMilliseconds, token);
            stopWith(ReplyEnding::timedOut);
        };
        // Takes the lambda itself, since its captures must live as long as the coroutine that uses
        // them.
        runtime::spawn(std::move(deadlineTimer));
    }
    auto cancelLink = cancellation.onCancel([stopWith] { stopWith(ReplyEnding::cancelled); });

    co_await wait->finished.wait();
    // Ends the timer's sleep early; a late `stopWith` does nothing once the promise is settled.
    stopDeadline.cancel();
    co_return wait->ending;
}

}  // namespace

QCoro::Task<ReplyEnding> awaitReply(QNetworkReply& reply, runtime::Clock& clock,
                                    double deadlineMilliseconds,
                                    runtime::CancellationToken cancellation) {
    return awaitReplyUntil(reply, &clock, deadlineMilliseconds, std::move(cancellation));
}

QCoro::Task<ReplyEnding> awaitReply(QNetworkReply& reply, runtime::CancellationToken cancellation) {
    return awaitReplyUntil(reply, nullptr, 0, std::move(cancellation));
}

}  // namespace quorla::rpc
