// A JSON-RPC 2.0 error object, thrown as the value by method handlers and carried in answers.
#pragma once

#include <string>

namespace quorla::local_mcp {

struct LocalMCPJSONRPCError {
    static constexpr int kParseError = -32700;
    static constexpr int kInvalidRequest = -32600;
    static constexpr int kMethodNotFound = -32601;
    static constexpr int kInvalidParams = -32602;
    static constexpr int kInternalError = -32603;

    int code = kInternalError;
    std::string message;

    bool operator==(const LocalMCPJSONRPCError&) const = default;
};

}  // namespace quorla::local_mcp
