// The tools/call answer that replaces one too large for the response byte limit.
#pragma once

#include <string>

#include "LocalMCP/LocalMCPJSONRPCMessage.h"

namespace quorla::local_mcp {

// The JSON-RPC response for `id` whose result is an error tool result with the one text
// {"error":"MCP_RESPONSE_BYTES_EXCEEDED","message":"Response exceeds MCP_RESPONSE_BYTES"}.
[[nodiscard]] std::string oversizeAnswerBody(const LocalMCPRequestID& id);

}  // namespace quorla::local_mcp
