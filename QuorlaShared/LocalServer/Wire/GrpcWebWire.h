// The server's side of the gRPC-Web wire form of one unary call: the request's one frame, the
// answer's data and trailer frames, and a failure's trailers.
#pragma once

#include <cstddef>
#include <expected>
#include <string>
#include <string_view>

#include "LocalServer/Wire/HttpMessage.h"
#include "LocalServer/Wire/RpcStatus.h"

namespace quorla::local_server {

inline constexpr std::string_view kGrpcWebContentType = "application/grpc-web+proto";

// Whether `contentType` names binary gRPC-Web ("application/grpc-web" or
// "application/grpc-web+proto", parameters allowed).
[[nodiscard]] bool isGrpcWebContentType(std::string_view contentType);

// The request message of a body that is exactly one uncompressed data frame. A compressed frame is
// 12 (unimplemented: requests come uncompressed), anything else 13 (internal), as gRPC answers
// broken framing.
[[nodiscard]] std::expected<std::string, RpcStatus> readGrpcWebRequestMessage(
    std::string_view body);

// HTTP 200 with one data frame holding `message` and a trailer frame of "grpc-status: 0".
[[nodiscard]] HttpResponse grpcWebAnswer(std::string_view message);

// HTTP 200 with a trailer frame alone: "grpc-status", the percent-encoded "grpc-message" and, with
// details, "grpc-status-details-bin" (unpadded base64 of google.rpc.Status with every detail as an
// Any of "type.googleapis.com/<type name>").
[[nodiscard]] HttpResponse grpcWebFailure(const RpcStatus& status);

// The "grpc-message" form of `text`: bytes outside printable ASCII, and "%", as "%XX".
[[nodiscard]] std::string percentEncodedGrpcMessage(std::string_view text);

// The encoded google.rpc.Status of `status`, as "grpc-status-details-bin" carries it before base64.
[[nodiscard]] std::string encodedStatusDetails(const RpcStatus& status);

}  // namespace quorla::local_server
