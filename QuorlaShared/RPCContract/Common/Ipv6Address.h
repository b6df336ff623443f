// IPv6 addresses as RFC 3986 writes them between a URL's brackets, read and written.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace quorla::rpc_contract {

// The eight 16-bit groups of an address, most significant first.
using Ipv6Groups = std::array<std::uint16_t, 8>;

// The groups of `text` (without brackets): eight groups of 1 to 4 hex digits in either case, or
// fewer around one "::" that stands for the missing zero groups; the last piece may be a dotted
// IPv4 address (four decimal numbers up to 255 without leading zeros), which gives two groups. None
// for anything else.
[[nodiscard]] std::optional<Ipv6Groups> parseIpv6Address(std::string_view text);

// The canonical text of RFC 5952: groups in lower-case hex without leading zeros, the first
// longest run of two or more zero groups written "::".
[[nodiscard]] std::string serializeIpv6Address(const Ipv6Groups& groups);

}  // namespace quorla::rpc_contract
