#include "QuorlaShare/Session/ShareDestinationWatch.h"

#include <expected>
#include <optional>
#include <utility>

#include <QPointer>

#include "QuorlaShare/Session/ShareSession.h"
#include "Runtime/CancellationError.h"

namespace quorla::share {

void startDestinationWatch(ShareSession& session, app_logic::ShareExtractionDataStream stream) {
    session.subscription =
        runtime::spawn([weak = QPointer<ShareSession>(&session), stream = std::move(stream)](
                           runtime::CancellationToken token) mutable -> QCoro::Task<void> {
            while (true) {
                std::optional<std::expected<app_logic::ShareExtractionDestinations,
                                            app_logic::ShareExtractionDataFailure>>
                    element;
                try {
                    element = co_await stream.next(token);
                } catch (const runtime::CancellationError&) {
                    co_return;
                }
                if (!element || !weak || token.isCancelled()) {
                    co_return;
                }
                weak->applyDestinations(*element);
            }
        });
}

}  // namespace quorla::share
