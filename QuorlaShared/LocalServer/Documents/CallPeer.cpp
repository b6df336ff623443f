#include "LocalServer/Documents/CallPeer.h"

#include <array>
#include <charconv>
#include <cstdint>

namespace quorla::local_server {
namespace {

// A decimal number of 1 to `digits` digits, no sign, up to `maximum`.
template <typename Number>
std::optional<Number> decimal(std::string_view text, std::size_t digits, Number maximum) {
    // Wider than the number types used here, so that 256 is compared with `maximum` before it is
    // narrowed to a byte.
    unsigned value = 0;
    const auto [end, failure] = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars stops at the first character that is no digit, so "12x" parses as 12 and is
    // refused because `end` falls short. Leading zeros pass within the digit limit: "007" is 7.
    if (text.empty() || text.size() > digits || failure != std::errc() ||
        end != text.data() + text.size() || value > maximum) {
        return std::nullopt;
    }
    return static_cast<Number>(value);
}

}  // namespace

std::optional<TcpEndpoint> callPeerEndpoint(std::string_view peer) {
    constexpr std::string_view kScheme = "ipv4:";
    if (!peer.starts_with(kScheme)) {
        return std::nullopt;
    }
    peer.remove_prefix(kScheme.size());
    const auto colon = peer.rfind(':');
    if (colon == std::string_view::npos) {
        return std::nullopt;
    }
    const auto port = decimal<std::uint16_t>(peer.substr(colon + 1), 5, 65535);
    auto address = peer.substr(0, colon);
    std::array<std::uint8_t, 4> bytes{};
    std::size_t parts = 0;
    while (true) {
        const auto dot = address.find('.');
        const auto byte = decimal<std::uint8_t>(address.substr(0, dot), 3, 255);
        // Without a further dot, substr took the whole rest. The count is checked before the write
        // below, so the fifth part of "1.2.3.4.5" ends here and not past the array.
        if (!byte || parts == bytes.size()) {
            return std::nullopt;
        }
        bytes[parts++] = *byte;
        if (dot == std::string_view::npos) {
            break;
        }
        address.remove_prefix(dot + 1);
    }
    // Too few parts, as in "1.2.3", come out of the loop normally and are refused here.
    if (!port || parts != bytes.size()) {
        return std::nullopt;
    }
    return ipv4Endpoint(bytes, *port);
}

}  // namespace quorla::local_server
