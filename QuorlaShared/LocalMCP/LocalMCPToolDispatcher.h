// Runs each tool call under a cancellation of its own, so a stop can cancel every call under way.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include <QCoro/QCoroTask>

#include "AppLogic/LocalMCP/Foundations/LocalMCPToolResult.h"
#include "Runtime/Cancellation.h"

namespace quorla::local_mcp {

// Main thread only.
class LocalMCPToolDispatcher : public std::enable_shared_from_this<LocalMCPToolDispatcher> {
public:
    // The tool name, its argument JSON text and the call's token.
    using CallTool = std::function<QCoro::Task<app_logic::LocalMCPToolResult>(
        std::string, std::string, runtime::CancellationToken)>;

    [[nodiscard]] static std::shared_ptr<LocalMCPToolDispatcher> create(CallTool handler);

    // The handler's result. Throws CancellationError when `token` is cancelled before or during
    // the call (the handler's own token is cancelled with it) or when the dispatcher has stopped.
    QCoro::Task<app_logic::LocalMCPToolResult> call(std::string name, std::string arguments,
                                                    runtime::CancellationToken token);

    // Cancels every call under way and refuses new ones, for good.
    void stop();

private:
    explicit LocalMCPToolDispatcher(CallTool handler) : handler_(std::move(handler)) {}

    CallTool handler_;
    std::map<std::uint64_t, runtime::CancellationSource> pending_;
    std::uint64_t nextID_ = 0;
    bool stopped_ = false;
};

}  // namespace quorla::local_mcp
