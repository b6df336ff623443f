#include "Quorla/Root/Workspace/RootPendingMembers.h"

#include <optional>
#include <utility>

#include "AppLogic/LocalRepository/ReactiveQueryRead.h"
#include "Runtime/AsyncStream.h"
#include "Runtime/CancellationError.h"
#include "Runtime/MainQueue.h"

namespace quorla::app {

QCoro::Task<void> rootFollowPendingMembers(
    RootPendingMembersQuery query, runtime::CancellationToken token,
    std::function<bool(std::vector<domain::WorkspacePendingMember>)> onRead) {
    // Newest only: the changes that come during a read are one signal.
    auto [signals, producer] =
        runtime::AsyncStream<bool>::create(runtime::StreamBuffering::newestOnly);
    // A change is told on the committing thread; the stream is the main thread's.
    const local_db::ReactiveQuerySubscription subscription = query.subscribe(
        [producer] { runtime::runOnMainThread([producer] { producer.yield(true); }); });
    producer.onTermination([subscription] { subscription.unsubscribe(); });
    producer.yield(true);
    while (true) {
        std::optional<bool> signal;
        try {
            signal = co_await signals.next(token);
        } catch (const runtime::CancellationError&) {
            co_return;
        }
        if (!signal) {
            co_return;
        }
        auto members = co_await app_logic::read(query);
        if (token.isCancelled() ||
            !onRead(members ? std::move(*members)
                            : std::vector<domain::WorkspacePendingMember>{})) {
            co_return;
        }
    }
}

}  // namespace quorla::app
