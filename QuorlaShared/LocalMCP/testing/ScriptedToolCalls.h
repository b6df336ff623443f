// The tool side of the local MCP server for tests: records each call and answers it with the
// scripted result, at once or when released.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "AppLogic/LocalMCP/Foundations/LocalMCPToolResult.h"
#include "LocalMCP/LocalMCPProtocolServer.h"
#include "LocalMCP/LocalMCPToolDispatcher.h"
#include "Runtime/Cancellation.h"
#include "Runtime/CancellationError.h"
#include "Runtime/Promise.h"

namespace quorla::local_mcp {

class ScriptedToolCalls {
public:
    struct Call {
        std::string name;
        std::string arguments;
        runtime::CancellationToken token;
    };

    // Holds every call's answer until release() (or the call's cancellation, which answers the
    // result anyway, as a tool does).
    void holdAnswers() { held_ = true; }
    // Holds every reading of the limit until release().
    void holdLimit() { limitHeld_ = true; }
    void release();

    // Runs on `owner` while it lives; the functions hold it.
    [[nodiscard]] static LocalMCPToolDispatcher::CallTool callTool(
        std::shared_ptr<ScriptedToolCalls> owner);
    [[nodiscard]] static LocalMCPProtocolServer::ResponseByteLimit responseByteLimit(
        std::shared_ptr<ScriptedToolCalls> owner);

    app_logic::LocalMCPToolResult result{
        .json = R"({"ok":true})", .isError = false, .committedMutations = 0};
    std::optional<std::int64_t> limit;
    std::size_t limitReadings = 0;
    std::vector<Call> calls;

private:
    bool held_ = false;
    bool limitHeld_ = false;
    runtime::Promise<void> release_;
};

}  // namespace quorla::local_mcp
