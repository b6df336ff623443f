/*
 * Makes the two functions a server calls for tools and for its byte limit, both working on one
 * shared script object. Held calls and held limit readings wait on the same promise, so one
 * release() lets both go on.
 */
#include "LocalMCP/testing/ScriptedToolCalls.h"

namespace quorla::local_mcp {

void ScriptedToolCalls::release() {
    release_.resolve();
}

LocalMCPToolDispatcher::CallTool ScriptedToolCalls::callTool(
    std::shared_ptr<ScriptedToolCalls> owner) {
    return [owner](std::string name, std::string arguments,
                   runtime::CancellationToken token) -> QCoro::Task<app_logic::LocalMCPToolResult> {
        // Recorded before the wait, so a test can see a held call and its token.
        owner->calls.push_back({.name = name, .arguments = arguments, .token = token});
        if (owner->held_) {
            try {
                // The result is read after this wait, so it can still be changed meanwhile.
                co_await owner->release_.wait(token);
            } catch (const runtime::CancellationError&) {
            }
        }
        // A copy: g++ 12 moves from a member named in co_return.
        app_logic::LocalMCPToolResult answer = owner->result;
        co_return answer;
    };
}

LocalMCPProtocolServer::ResponseByteLimit ScriptedToolCalls::responseByteLimit(
    std::shared_ptr<ScriptedToolCalls> owner) {
    return [owner]() -> QCoro::Task<std::optional<std::int64_t>> {
        ++owner->limitReadings;
        if (owner->limitHeld_) {
            co_await owner->release_.wait();
        }
        co_return owner->limit;
    };
}

}  // namespace quorla::local_mcp
