// The error a call of the protocol client ends with, before the transports classify it.
#pragma once

#include <exception>
#include <optional>
#include <string>
#include <vector>

#include "RPC/Protocol/RPCHeaders.h"
#include "RPCContract/ErrorDetails.h"

namespace quorla::rpc {

// A failed call: the server's status, or one the client gave itself (deadlineExceeded for its own
// deadline, internal for an answer it cannot read, invalidArgument for an interceptor's refusal).
// Thrown or held in a std::exception_ptr as it is, like any other error of a call.
struct RPCClientError {
    // A status code; 0 to 16 for the codes the protocol knows, kept as received otherwise.
    int code = 2;
    std::optional<std::string> message;
    // What the client ran into (a NetworkError, a metadata error); empty for a server's status.
    std::exception_ptr underlying;
    // The details as received: type name (type URL without "type.googleapis.com/") and bytes.
    std::vector<rpc_contract::ErrorDetailPayload> details;
    // The answer's header and trailer fields.
    RPCHeaders metadata;
};

}  // namespace quorla::rpc
