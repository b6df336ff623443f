#include "LocalMCP/LocalMCPOversizeAnswer.h"

namespace quorla::local_mcp {

std::string oversizeAnswerBody(const LocalMCPRequestID& id) {
    const nlohmann::json text = {{"error", "MCP_RESPONSE_BYTES_EXCEEDED"},
                                 {"message", "Response exceeds MCP_RESPONSE_BYTES"}};
    const nlohmann::json content = {{"type", "text"}, {"text", encodeJSONRPC(text)}};
    return encodeJSONRPC(
        {{"jsonrpc", "2.0"},
         {"id", requestIDJSON(id)},
         {"result", {{"content", nlohmann::json::array({content})}, {"isError", true}}}});
}

}  // namespace quorla::local_mcp
