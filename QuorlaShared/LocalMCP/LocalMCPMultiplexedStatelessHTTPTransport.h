// Sits in front of the stateless transport and gives every forwarded request an id of its own,
// so clients may reuse ids at the same time; puts the client's id back into the answer, holds an
// optional byte limit on it and cancels the server's work when the HTTP request ends first.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include <QCoro/QCoroTask>

#include "LocalMCP/LocalMCPStatelessHTTPTransport.h"
#include "RPCContract/Common/UuidV4.h"
#include "Runtime/Cancellation.h"

namespace quorla::local_mcp {

// Main thread only.
class LocalMCPMultiplexedStatelessHTTPTransport {
public:
    explicit LocalMCPMultiplexedStatelessHTTPTransport(
        std::shared_ptr<LocalMCPStatelessHTTPTransport> transport,
        const rpc_contract::UuidRandomness& random = rpc_contract::systemUuidRandomBytes);

    // Upper-case UUID text drawn at construction.
    [[nodiscard]] const std::string& processID() const { return processID_; }

    // A body without a usable id (none, not JSON, not an object, a batch, a notification) goes
    // through unchanged. A request is forwarded as "quorla-<processID>-<n>"; a Data answer comes
    // back with the client's id, or as the oversize answer body when its bytes exceed `limit`.
    // When `token` is cancelled first, the server is told and the wait released; the answer still
    // comes from the transport. Never throws.
    QCoro::Task<LocalMCPTransportAnswer> handleRequest(LocalMCPHTTPRequest request,
                                                       std::optional<std::int64_t> limit,
                                                       runtime::CancellationToken token);

    // The same for a body its caller has parsed already (`message`: parseJSONRPC of it), which
    // then reaches the transport parsed.
    QCoro::Task<LocalMCPTransportAnswer> handleRequest(LocalMCPHTTPRequest request,
                                                       nlohmann::json message,
                                                       std::optional<std::int64_t> limit,
                                                       runtime::CancellationToken token);

    // "notifications/cancelled" for `requestID` with the request's method, headers and path, then
    // the -32603 "Request cancelled" response for it; their answers are ignored.
    static QCoro::Task<void> sendCancellation(
        std::shared_ptr<LocalMCPStatelessHTTPTransport> transport, std::string requestID,
        LocalMCPHTTPRequest request);

private:
    std::shared_ptr<LocalMCPStatelessHTTPTransport> transport_;
    std::string processID_;
    std::uint64_t sequence_ = 0;
};

}  // namespace quorla::local_mcp
