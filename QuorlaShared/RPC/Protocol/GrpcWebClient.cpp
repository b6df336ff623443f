/*
 * Carries one unary call from request to raw response. The interceptors shape the request first,
 * then the framed message is posted, and the answer is decoded into a message or an error.
 * Interceptor refusals, network failures and server errors all come back in the same response
 * type, with its status code matching its result. Nothing is shared between calls except what the
 * HTTP client refers to.
 */
#include "RPC/Protocol/GrpcWebClient.h"

#include <cmath>
#include <string>
#include <utility>

#include "AppLogic/RPCPolicy/RPCStatusCode.h"
#include "RPC/Protocol/GrpcWebFraming.h"
#include "RPC/Protocol/NetworkError.h"

namespace quorla::rpc {
namespace {

using app_logic::RPCStatusCode;

RawUnaryResponse failedCall(RPCClientError error) {
    // Read before the error is moved into the result, so both carry the same code.
    const int code = error.code;
    return {.statusCode = code,
            .headers = {},
            .result = std::unexpected(std::move(error)),
            .trailers = {}};
}

RPCClientError networkFailure(NetworkError::Code networkCode) {
    RPCClientError error;
    switch (networkCode) {
        case NetworkError::Code::timedOut:
        case NetworkError::Code::answerTimedOut:
            error.code = static_cast<int>(RPCStatusCode::deadlineExceeded);
            break;
        case NetworkError::Code::cancelled:
            error.code = static_cast<int>(RPCStatusCode::canceled);
            break;
        default:
            error.code = static_cast<int>(RPCStatusCode::unavailable);
            break;
    }
    // Kept beneath the gRPC error because the switch merges cases: timedOut and answerTimedOut
    // both become deadlineExceeded, and only this exception tells them apart.
    const NetworkError underlying(networkCode);
    error.message = underlying.what();
    error.underlying = std::make_exception_ptr(underlying);
    return error;
}

HttpPost httpPost(const std::string& host, const UnaryRequest& call, double timeoutSeconds,
                  const std::string& requestMessage) {
    // Rounded up so that a positive timeout is never announced as zero: 0.0004 s becomes "1m", 2.5
    // s becomes "2500m".
    const auto milliseconds = static_cast<long long>(std::ceil(timeoutSeconds * 1000));
    RPCHeaders headers = {
        {"content-type", {"application/grpc-web+proto"}},
        {"x-grpc-web", {"1"}},
        {"grpc-accept-encoding", {"gzip"}},
        {"grpc-timeout", {std::to_string(milliseconds) + "m"}},
    };
    // Assigned, not appended: a call's header replaces the default of the same name, and this runs
    // last so that the call wins.
    for (const auto& [name, values] : call.headers) {
        headers[name] = values;
    }
    return {.url = host + call.path,
            .headers = std::move(headers),
            .body = GrpcWebFraming::requestBody(requestMessage),
            .timeoutSeconds = timeoutSeconds,
            .maxAnswerBytes = GrpcWebFraming::kMaxAnswerBodyBytes};
}

// The parameters are taken by value because the coroutine outlives its caller's statement;
// references into the client would dangle once it is gone.
QCoro::Task<RawUnaryResponse> send(RPCHttpClient http, GrpcWebClientConfig config,
                                   UnaryRequest call, std::string requestMessage,
                                   runtime::CancellationToken cancellation) {
    // Each interceptor receives the request as its predecessor left it and is destroyed at the end
    // of the statement, so it cannot keep members from one call to the next.
    for (const auto& makeInterceptor : config.interceptors) {
        auto intercepted = makeInterceptor()->interceptUnaryRequest(std::move(call));
        if (!intercepted) {
            co_return failedCall(std::move(intercepted.error()));
        }
        call = std::move(*intercepted);
    }
    // The deadline is counted from inside this call, after the interceptors have run.
    auto answer = co_await postOverHttp(
        http, httpPost(config.host, call, config.timeoutSeconds, requestMessage), cancellation);
    if (!answer) {
        co_return failedCall(networkFailure(answer.error()));
    }
    auto outcome = GrpcWebFraming::readUnaryAnswer(*answer);
    // Taken before the message is moved out below.
    const int code = outcome.message ? 0 : outcome.message.error().code;
    co_return RawUnaryResponse{.statusCode = code,
                               .headers = std::move(answer->headers),
                               .result = std::move(outcome.message),
                               .trailers = std::move(outcome.trailers)};
}

}  // namespace

GrpcWebClient::GrpcWebClient(RPCHttpClient http, GrpcWebClientConfig config)
    : http_(http), config_(std::move(config)) {}

QCoro::Task<RawUnaryResponse> GrpcWebClient::unary(std::string path, std::string requestMessage,
                                                   RPCHeaders headers,
                                                   runtime::CancellationToken cancellation) const {
    return send(http_, config_, UnaryRequest{std::move(path), std::move(headers)},
                std::move(requestMessage), std::move(cancellation));
}

}  // namespace quorla::rpc
