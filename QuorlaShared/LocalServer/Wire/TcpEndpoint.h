// One end of a TCP connection: an address and a port.
#pragma once

#include <array>
#include <cstdint>

namespace quorla::local_server {

// The address in its IPv6 form, an IPv4 one mapped ("::ffff:a.b.c.d"), in network byte order.
struct TcpEndpoint {
    std::array<std::uint8_t, 16> address{};
    std::uint16_t port = 0;

    bool operator==(const TcpEndpoint&) const = default;
};

// 127.0.0.1 (or another IPv4 address) at `port`, in the mapped form.
[[nodiscard]] constexpr TcpEndpoint ipv4Endpoint(std::array<std::uint8_t, 4> address,
                                                 std::uint16_t port) {
    TcpEndpoint endpoint{.address = {}, .port = port};
    endpoint.address[10] = 0xff;
    endpoint.address[11] = 0xff;
    for (std::size_t i = 0; i < 4; ++i) {
        endpoint.address[12 + i] = address[i];
    }
    return endpoint;
}

// Whether the address is an IPv4 one in the mapped form.
[[nodiscard]] constexpr bool isMappedIpv4(const TcpEndpoint& endpoint) {
    for (std::size_t i = 0; i < 10; ++i) {
        if (endpoint.address[i] != 0) {
            return false;
        }
    }
    return endpoint.address[10] == 0xff && endpoint.address[11] == 0xff;
}

}  // namespace quorla::local_server
