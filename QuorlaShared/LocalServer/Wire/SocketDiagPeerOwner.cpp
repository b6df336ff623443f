#include "LocalServer/Wire/SocketDiagPeerOwner.h"

#include <linux/inet_diag.h>
#include <linux/netlink.h>
#include <linux/sock_diag.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/time.h>

#include <array>
#include <cstring>

#include "Runtime/OwnedDescriptor.h"

namespace quorla::local_server {
namespace {

// The kernel lists a TIME_WAIT socket with uid 0, and a request socket with its listener's.
constexpr std::uint8_t kDiagTimeWaitState = 6;
constexpr std::uint8_t kDiagRequestState = 12;
constexpr std::uint32_t kDiagSequence = 1;

// The address as sock_diag holds it: four bytes for IPv4, sixteen for IPv6, in network order.
void copyAddress(const TcpEndpoint& endpoint, bool ipv4, std::uint32_t (&to)[4]) {
    std::memset(to, 0, sizeof to);
    if (ipv4) {
        std::memcpy(to, endpoint.address.data() + 12, 4);
    } else {
        std::memcpy(to, endpoint.address.data(), 16);
    }
}

struct Request {
    nlmsghdr header;
    inet_diag_req_v2 body;
};

Request requestFor(const TcpEndpoint& ours, const TcpEndpoint& peer, bool ipv4) {
    Request request{};
    request.header.nlmsg_len = sizeof(Request);
    request.header.nlmsg_type = SOCK_DIAG_BY_FAMILY;
    // No dump: the one socket with these ends.
    request.header.nlmsg_flags = NLM_F_REQUEST;
    request.header.nlmsg_seq = kDiagSequence;
    request.body.sdiag_family = ipv4 ? AF_INET : AF_INET6;
    request.body.sdiag_protocol = IPPROTO_TCP;
    request.body.idiag_states = ~0U;
    // The peer's socket: its own end is the peer's, its remote end ours.
    request.body.id.idiag_sport = htons(peer.port);
    request.body.id.idiag_dport = htons(ours.port);
    copyAddress(peer, ipv4, request.body.id.idiag_src);
    copyAddress(ours, ipv4, request.body.id.idiag_dst);
    request.body.id.idiag_cookie[0] = INET_DIAG_NOCOOKIE;
    request.body.id.idiag_cookie[1] = INET_DIAG_NOCOOKIE;
    return request;
}

// An end as the kernel's answer gives it, in the mapped form for IPv4.
TcpEndpoint endpointOf(std::uint8_t family, const std::uint32_t (&address)[4], std::uint16_t port) {
    TcpEndpoint endpoint{.address = {}, .port = ntohs(port)};
    if (family == AF_INET) {
        endpoint.address[10] = 0xff;
        endpoint.address[11] = 0xff;
        std::memcpy(endpoint.address.data() + 12, address, 4);
    } else {
        std::memcpy(endpoint.address.data(), address, 16);
    }
    return endpoint;
}

// The uid in the kernel's answer, when it describes the socket at `peer` connected to `ours`.
std::optional<std::uint32_t> ownerInAnswer(const std::byte* data, std::size_t size,
                                           const TcpEndpoint& ours, const TcpEndpoint& peer) {
    auto remaining = static_cast<int>(size);
    for (const auto* header = reinterpret_cast<const nlmsghdr*>(data); NLMSG_OK(header, remaining);
         header = NLMSG_NEXT(header, remaining)) {
        if (header->nlmsg_seq != kDiagSequence || header->nlmsg_type != SOCK_DIAG_BY_FAMILY ||
            header->nlmsg_len < NLMSG_LENGTH(sizeof(inet_diag_msg))) {
            continue;
        }
        inet_diag_msg message{};
        std::memcpy(&message, NLMSG_DATA(header), sizeof message);
        const auto family = message.idiag_family;
        if (endpointOf(family, message.id.idiag_src, message.id.idiag_sport) != peer ||
            endpointOf(family, message.id.idiag_dst, message.id.idiag_dport) != ours ||
            message.idiag_state == kDiagTimeWaitState || message.idiag_state == kDiagRequestState) {
            return std::nullopt;
        }
        return message.idiag_uid;
    }
    return std::nullopt;
}

}  // namespace

std::optional<std::uint32_t> peerOwnerBySocketDiag(const TcpEndpoint& ours,
                                                   const TcpEndpoint& peer) {
    const runtime::OwnedDescriptor socket(
        ::socket(AF_NETLINK, SOCK_DGRAM | SOCK_CLOEXEC, NETLINK_SOCK_DIAG));
    if (socket.get() < 0) {
        return std::nullopt;
    }
    const timeval bound{.tv_sec = 1, .tv_usec = 0};
    if (::setsockopt(socket.get(), SOL_SOCKET, SO_RCVTIMEO, &bound, sizeof bound) != 0) {
        return std::nullopt;
    }
    // The mapped form reaches a dual-stack socket too: the kernel keeps it among the IPv4 ones.
    const bool ipv4 = isMappedIpv4(peer) && isMappedIpv4(ours);
    const Request request = requestFor(ours, peer, ipv4);
    sockaddr_nl kernel{};
    kernel.nl_family = AF_NETLINK;
    if (::sendto(socket.get(), &request, sizeof request, 0, reinterpret_cast<sockaddr*>(&kernel),
                 sizeof kernel) != static_cast<ssize_t>(sizeof request)) {
        return std::nullopt;
    }
    alignas(nlmsghdr) std::array<std::byte, 8192> answer{};
    sockaddr_nl sender{};
    socklen_t senderSize = sizeof sender;
    const ssize_t got = ::recvfrom(socket.get(), answer.data(), answer.size(), 0,
                                   reinterpret_cast<sockaddr*>(&sender), &senderSize);
    // Only the kernel (port 0) answers for the kernel.
    if (got <= 0 || senderSize != sizeof sender || sender.nl_pid != 0) {
        return std::nullopt;
    }
    return ownerInAnswer(answer.data(), static_cast<std::size_t>(got), ours, peer);
}

}  // namespace quorla::local_server
