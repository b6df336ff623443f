// The gRPC-Web wire form of one unary call: the request body, and reading an answer into the
// response message or the call's error.
#pragma once

#include <cstddef>
#include <expected>
#include <string>
#include <string_view>

#include "RPC/Protocol/HttpAnswer.h"
#include "RPC/Protocol/RPCClientError.h"
#include "RPC/Protocol/RPCHeaders.h"

namespace quorla::rpc::GrpcWebFraming {

// The largest response message accepted, compressed or not; a larger one is resourceExhausted.
inline constexpr std::size_t kMaxMessageBytes = std::size_t{64} * 1024 * 1024;

// One uncompressed data frame holding `message`.
[[nodiscard]] std::string requestBody(std::string_view message);

// The response message's bytes or the call's error, and the trailers.
struct UnaryOutcome {
    std::expected<std::string, RPCClientError> message;
    RPCHeaders trailers;
};

// Reads an answer: a status other than HTTP 200 gives the gRPC code of that HTTP status; a
// "grpc-status" among the headers is a trailers-only answer; otherwise the body is exactly one
// data frame (flag 1: gzip, when "grpc-encoding" says so) and then the trailer frame (flag 0x80).
// The status comes from "grpc-status-details-bin" (base64, padded or not, of the status message)
// when present, else from "grpc-status" and the percent-encoded "grpc-message". A detail's type
// name is its type URL without a leading "type.googleapis.com/". An answer that breaks these rules
// is an `internal` error; the error's metadata holds the headers and the trailers.
[[nodiscard]] UnaryOutcome readUnaryAnswer(const HttpAnswer& answer);

}  // namespace quorla::rpc::GrpcWebFraming
