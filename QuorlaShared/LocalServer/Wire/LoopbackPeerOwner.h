// Who made the other end of a TCP connection on this computer, as an ident service answers it:
// the kernel lists every socket of this network namespace in "/proc/net/tcp" and
// "/proc/net/tcp6" with its local and remote address and the uid that made it, and the peer's
// socket is the one whose local end is the peer's and whose remote end is ours.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>

#include "LocalServer/Wire/TcpEndpoint.h"

namespace quorla::local_server {

// The uid that made the socket at `peer` connected to `ours`; none when the tables list no such
// socket, or cannot be read. Reads "<tables>/tcp" for a mapped IPv4 peer, then "<tables>/tcp6"
// (an IPv6 socket may hold a mapped address), at most 16 MiB of each; lines that do not read are
// skipped, and so are sockets whose uid is not their maker's (TIME_WAIT and request sockets).
[[nodiscard]] std::optional<std::uint32_t> peerOwnerInTables(const std::filesystem::path& tables,
                                                             const TcpEndpoint& ours,
                                                             const TcpEndpoint& peer);

// The owner the kernel's socket diagnostics name, else peerOwnerInTables over "/proc/net" (a
// kernel without those diagnostics): this process's network namespace.
[[nodiscard]] std::optional<std::uint32_t> loopbackPeerOwner(const TcpEndpoint& ours,
                                                             const TcpEndpoint& peer);

using PeerOwnerLookup =
    std::function<std::optional<std::uint32_t>(const TcpEndpoint& ours, const TcpEndpoint& peer)>;

}  // namespace quorla::local_server
