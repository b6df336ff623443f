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
// A frame's flags byte and big-endian length.
inline constexpr std::size_t kFrameHeaderBytes = 5;
// Room for the trailer frame's fields.
inline constexpr std::size_t kMaxTrailerBytes = std::size_t{1024} * 1024;
// The longest answer body worth reading: a message at the limit and the trailers, each framed.
inline constexpr std::size_t kMaxAnswerBodyBytes =
    kMaxMessageBytes + kMaxTrailerBytes + 2 * kFrameHeaderBytes;

// One uncompressed data frame holding `message`.
[[nodiscard]] std::string requestBody(std::string_view message);

// The response message's bytes or the call's error, and the trailers.
struct UnaryOutcome {
    std::expected<std::string, RPCClientError> message;
    RPCHeaders trailers;
};

// Reads an answer: a status other than HTTP 200 gives the gRPC code of that HTTP status; a
// "grpc-status" among the headers is a trailers-only answer; a body left unread for its size is
// resourceExhausted; otherwise the body is exactly one data frame (flag 1: gzip, when
// "grpc-encoding" says so) and then the trailer frame (flag 0x80). The status comes from
// "grpc-status-details-bin" (base64, padded or not, of the status message) when it names an error,
// else from "grpc-status" and the percent-encoded "grpc-message"; details saying OK beside any
// other "grpc-status" than 0 are `internal`. A detail's type name is its type URL without a
// leading "type.googleapis.com/". An answer that breaks these rules is an `internal` error; the
// error's metadata holds the headers and the trailers (a trailers-only answer's fields once).
[[nodiscard]] UnaryOutcome readUnaryAnswer(const HttpAnswer& answer);

}  // namespace quorla::rpc::GrpcWebFraming
