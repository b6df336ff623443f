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
    auto task =
        runtime::spawn([handler = handler_, name = std::move(name),
                        arguments = std::move(arguments)](runtime::CancellationToken callToken) {
            return handler(name, arguments, std::move(callToken));
        });
    pending_.emplace(id, task);
    auto registration = token.onCancel([task] { task.cancel(); });
    std::optional<app_logic::LocalMCPToolResult> result;
    std::exception_ptr failure;
    try {
        result = co_await task.value();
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
    for (const auto& [id, task] : std::exchange(pending_, {})) {
        task.cancel();
    }
}

}  // namespace quorla::local_mcp
