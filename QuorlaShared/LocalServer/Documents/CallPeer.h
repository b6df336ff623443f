// The other end of a document call's connection, as gRPC names it.
#pragma once

#include <optional>
#include <string_view>

#include "LocalServer/Wire/TcpEndpoint.h"

namespace quorla::local_server {

// The endpoint of gRPC's peer text "ipv4:<a.b.c.d>:<port>" (the document server listens on
// 127.0.0.1 alone); none for any other text.
[[nodiscard]] std::optional<TcpEndpoint> callPeerEndpoint(std::string_view peer);

}  // namespace quorla::local_server
