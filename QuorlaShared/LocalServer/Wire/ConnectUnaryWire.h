// The server's side of a Connect unary call with binary messages: how CreateTasksFromAI arrives
// from the background uploader, and the answers it gets.
#pragma once

#include <string_view>

#include "LocalServer/Wire/HttpMessage.h"
#include "LocalServer/Wire/RpcStatus.h"

namespace quorla::local_server {

inline constexpr std::string_view kConnectProtoContentType = "application/proto";

// HTTP 200, "application/proto", the message's bytes as the body.
[[nodiscard]] HttpResponse connectAnswer(std::string_view message);

// The HTTP status of the code as Connect maps it, and the error as JSON: {"code": "<name>",
// "message": ..., "details": [{"type": <type name>, "value": <unpadded base64>}]}.
[[nodiscard]] HttpResponse connectFailure(const RpcStatus& status);

// Connect's name of a gRPC code ("unimplemented"), "unknown" for a number it does not list.
[[nodiscard]] std::string_view connectCodeName(int code);

}  // namespace quorla::local_server
