/*
 * Passes each set of destinations from the stream to the session, in order, until the stream ends,
 * the session is gone or the subscription is cancelled.
 */
#include "QuorlaShare/Session/ShareDestinationWatch.h"

#include <expected>
#include <optional>
#include <utility>

#include <QPointer>

#include "QuorlaShare/Session/ShareSession.h"
#include "Runtime/NextUntilCancelled.h"

namespace quorla::share {

void startDestinationWatch(ShareSession& session, app_logic::ShareExtractionDataStream stream) {
    // The handle lives on the session so that an account change can stop the updates.
    session.subscription =
        runtime::spawn([weak = QPointer<ShareSession>(&session), stream = std::move(stream)](
                           runtime::CancellationToken token) mutable -> QCoro::Task<void> {
            while (const auto element = co_await runtime::nextUntilCancelled(stream, token)) {
                if (!weak) {
                    co_return;
                }
                weak->applyDestinations(*element);
            }
        });
}

}  // namespace quorla::share
