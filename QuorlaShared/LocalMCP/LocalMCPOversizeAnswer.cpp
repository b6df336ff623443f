/*
 * Builds a fixed error tool result and wraps it in a response for the given id, so the size varies
 * with the id alone.
 */
#include "LocalMCP/LocalMCPOversizeAnswer.h"

namespace quorla::local_mcp {

std::string oversizeAnswerBody(const LocalMCPRequestID& id) {
    // Encoded once: every tools/call measures its answer against this one.
    static const std::string result = [] {
        const nlohmann::json text = {{"error", "MCP_RESPONSE_BYTES_EXCEEDED"},
                                     {"message", "Response exceeds MCP_RESPONSE_BYTES"}};
        // Encoded first, because the item's "text" is a string holding JSON.
        const nlohmann::json content = {{"type", "text"}, {"text", encodeJSONRPC(text)}};
        return encodeJSONRPC({{"content", nlohmann::json::array({content})}, {"isError", true}});
    }();
    return resultResponse(requestIDJSON(id), result);
}

}  // namespace quorla::local_mcp
