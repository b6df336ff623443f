// The answer of a typed unary call.
#pragma once

#include <expected>

#include "RPC/Protocol/RPCClientError.h"
#include "RPC/Protocol/RPCHeaders.h"

namespace quorla::rpc {

// The status code (0 for a message), the answer's headers, the decoded response message or the
// call's error, and the trailers.
template <class Message>
struct UnaryResponse {
    int statusCode = 0;
    RPCHeaders headers;
    std::expected<Message, RPCClientError> result;
    RPCHeaders trailers;
};

}  // namespace quorla::rpc
