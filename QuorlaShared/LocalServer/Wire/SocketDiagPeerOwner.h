// Who made the other end of a TCP connection on this computer, asked of the kernel's socket
// diagnostics (sock_diag over netlink) by the connection's four ends: one socket looked up, where
// a walk of the socket tables can miss it while other sockets come and go, and takes as long as
// the tables any user of the computer can fill.
#pragma once

#include <cstdint>
#include <optional>

#include "LocalServer/Wire/TcpEndpoint.h"

namespace quorla::local_server {

// The uid that made the socket at `peer` connected to `ours`, in this process's network
// namespace; none when the kernel names no such socket, names one whose uid is not its maker's
// (TIME_WAIT and request sockets), or cannot be asked. The kernel answers "no such socket" and
// "no diagnostics here" alike, so a none says nothing more. Waits for the kernel's answer at most
// a second.
[[nodiscard]] std::optional<std::uint32_t> peerOwnerBySocketDiag(const TcpEndpoint& ours,
                                                                 const TcpEndpoint& peer);

}  // namespace quorla::local_server
