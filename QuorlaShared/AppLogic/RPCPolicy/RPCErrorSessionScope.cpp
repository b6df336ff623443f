#include "AppLogic/RPCPolicy/RPCErrorSessionScope.h"

#include <utility>

#include "Runtime/MainQueue.h"

namespace quorla::app_logic {

RPCErrorSessionScope::RPCErrorSessionScope(Callbacks callbacks)
    : callbacks_(std::move(callbacks)) {}

std::shared_ptr<RPCErrorSessionScope> RPCErrorSessionScope::create(Callbacks callbacks) {
    return std::shared_ptr<RPCErrorSessionScope>(new RPCErrorSessionScope(std::move(callbacks)));
}

RPCNoticeHandler RPCErrorSessionScope::handler(std::optional<std::string> userID) {
    return [weakScope = weak_from_this(), userID = std::move(userID),
            generation = generation_](RPCErrorNotice notice) {
        return deliver(weakScope, userID, generation, std::move(notice));
    };
}

void RPCErrorSessionScope::invalidate() {
    // Unsigned arithmetic wraps to 0 after the largest value.
    ++generation_;
    callbacks_.onInvalidate();
}

QCoro::Task<void> RPCErrorSessionScope::deliver(std::weak_ptr<RPCErrorSessionScope> weakScope,
                                                std::optional<std::string> userID,
                                                std::uint64_t generation, RPCErrorNotice notice) {
    if (weakScope.expired()) {
        co_return;
    }
    // The scope is read on the main thread only; it may be gone or invalidated by the time the
    // hop is done.
    co_await runtime::yieldToLoop();
    const auto scope = weakScope.lock();
    if (!scope || scope->generation_ != generation) {
        co_return;
    }
    if (scope->callbacks_.currentUserID() != userID) {
        co_return;
    }
    scope->callbacks_.onNotice(notice);
}

}  // namespace quorla::app_logic
