// Waiting for a network reply under a deadline on the runtime's clock and a cancellation.
#pragma once

#include <QCoro/QCoroTask>

#include "Runtime/Cancellation.h"

class QNetworkReply;

namespace quorla::runtime {
class Clock;
}

namespace quorla::rpc {

// How the wait for a reply ended.
enum class ReplyEnding { finished, timedOut, cancelled, destroyed };

// Waits until `reply` has finished. When `clock` reaches `deadlineMilliseconds` first the reply is
// aborted and the wait ends `timedOut`; when `cancellation` fires first, aborted and `cancelled`.
// QNetworkAccessManager's own timeout measures inactivity only, hence the clock. A reply destroyed
// unfinished (its manager went away, taking it along without `finished`) ends the wait
// `destroyed`, and is then gone. The clock must outlive the wait.
[[nodiscard]] QCoro::Task<ReplyEnding> awaitReply(QNetworkReply& reply, runtime::Clock& clock,
                                                  double deadlineMilliseconds,
                                                  runtime::CancellationToken cancellation);

// Waits the same way without a deadline, for requests bounded by QNetworkAccessManager's own
// transfer timeout.
[[nodiscard]] QCoro::Task<ReplyEnding> awaitReply(QNetworkReply& reply,
                                                  runtime::CancellationToken cancellation);

}  // namespace quorla::rpc
