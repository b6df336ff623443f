// Our gRPC-Web protocol client: unary calls with binary messages over the application's HTTP
// client, with request interceptors and a deadline on the runtime's clock.
#pragma once

#include <expected>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <QCoro/QCoroTask>

#include "RPC/Protocol/HttpExchange.h"
#include "RPC/Protocol/RPCClientError.h"
#include "RPC/Protocol/RPCHeaders.h"
#include "Runtime/Cancellation.h"

namespace quorla::rpc {

// A unary request as interceptors see it before it is sent.
struct UnaryRequest {
    std::string path;
    RPCHeaders headers;
};

// A hook on every unary request of a client.
class UnaryInterceptor {
public:
    virtual ~UnaryInterceptor() = default;

    // The request to send, possibly with changed headers; an error instead ends the call with that
    // error before anything is sent.
    [[nodiscard]] virtual std::expected<UnaryRequest, RPCClientError> interceptUnaryRequest(
        UnaryRequest request) = 0;
};

// Makes an interceptor whenever the client needs one (once per call).
using UnaryInterceptorFactory = std::function<std::unique_ptr<UnaryInterceptor>()>;

struct GrpcWebClientConfig {
    // The server base URL; a call's path is appended to it as it is.
    std::string host;
    // Each call ends as deadlineExceeded once the clock has moved this far past its start.
    double timeoutSeconds = 0;
    // Run in order on every request; the first refusal ends the call.
    std::vector<UnaryInterceptorFactory> interceptors;
};

// A unary call's answer with the response message still encoded.
struct RawUnaryResponse {
    // 0 for a response message, else the error's code.
    int statusCode = 0;
    RPCHeaders headers;
    std::expected<std::string, RPCClientError> result;
    RPCHeaders trailers;
};

// Every call is a POST of "application/grpc-web+proto" carrying one uncompressed frame, accepting
// gzip answers. Calls never throw: a network failure is `unavailable` with a NetworkError
// underneath, the deadline `deadlineExceeded` with NetworkError timedOut (answerTimedOut when a
// slow server had taken the request) underneath, a cancelled token `canceled` with NetworkError
// cancelled underneath. Calls may run concurrently.
class GrpcWebClient {
public:
    GrpcWebClient(RPCHttpClient http, GrpcWebClientConfig config);

    // Sends `requestMessage` (encoded) to the host followed by `path`. Cancelling `cancellation`
    // stops the request at once. The call keeps what it needs; the client may go before it ends.
    [[nodiscard]] QCoro::Task<RawUnaryResponse> unary(
        std::string path, std::string requestMessage, RPCHeaders headers,
        runtime::CancellationToken cancellation) const;

    [[nodiscard]] const GrpcWebClientConfig& config() const noexcept { return config_; }

private:
    RPCHttpClient http_;
    GrpcWebClientConfig config_;
};

}  // namespace quorla::rpc
