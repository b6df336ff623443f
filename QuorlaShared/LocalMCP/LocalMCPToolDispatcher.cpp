#include "LocalMCP/LocalMCPToolDispatcher.h"

#include <exception>
#include <optional>
#include <utility>

#include "Runtime/CancellationError.h"

namespace quorla::local_mcp {

std::shared_ptr<LocalMCPToolDispatcher> LocalMCPToolDispatcher::create(CallTool handler) {
    return std::shared_ptr<LocalMCPToolDispatcher>(new LocalMCPToolDispatcher(std::move(handler)));
}

QCoro::Task<app_logic::LocalMCPToolResult> LocalMCPToolDispatcher::call(
    std::string name, std::string arguments, runtime::CancellationToken token) {
    token.throwIfCancelled();
    if (stopped_) {
        throw runtime::CancellationError();
    }
    const auto self = shared_from_this();
    const std::uint64_t id = ++nextID_;
    const runtime::CancellationSource callCancellation;
    pending_.emplace(id, callCancellation);
    auto registration = token.onCancel([callCancellation] { callCancellation.cancel(); });
    std::optional<app_logic::LocalMCPToolResult> result;
    std::exception_ptr failure;
    try {
        // Awaited in this frame rather than spawned: the tool starts on this turn of the loop and
        // its end resumes this call at once, two turns of the loop fewer for every call.
        auto running = handler_(std::move(name), std::move(arguments), callCancellation.token());
        result = co_await std::move(running);
    } catch (...) {
        failure = std::current_exception();
    }
    registration.reset();
    self->pending_.erase(id);
    if (failure) {
        std::rethrow_exception(failure);
    }
    token.throwIfCancelled();
    co_return std::move(*result);
}

void LocalMCPToolDispatcher::stop() {
    stopped_ = true;
    for (const auto& [id, callCancellation] : std::exchange(pending_, {})) {
        callCancellation.cancel();
    }
}

}  // namespace quorla::local_mcp
