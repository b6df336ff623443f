/*
 * Converts IPv6 text to eight 16-bit groups and back. Parsing cuts the text at "::", collects the
 * groups of each side in a vector of its own, then lays them against the two ends of a zeroed
 * array. A dotted IPv4 tail counts as two groups, so the length checks need no case for it.
 * Writing first finds the zero run to shorten and then prints the groups around it.
 */
#include "RPCContract/Common/Ipv6Address.h"

#include <algorithm>
#include <cstddef>
#include <vector>

#include "Domain/Text/HexDigit.h"

namespace quorla::rpc_contract {
namespace {

// A dec-octet of RFC 3986: 0 to 255 without leading zeros.
std::optional<std::uint16_t> ipv6DecimalOctet(std::string_view text) {
    // At most three digits also keep `value` below 1000, so the sum cannot overflow.
    if (text.empty() || text.size() > 3 || (text.size() > 1 && text.front() == '0')) {
        return std::nullopt;
    }
    int value = 0;
    for (char c : text) {
        if (c < '0' || c > '9') {
            return std::nullopt;
        }
        value = value * 10 + (c - '0');
    }
    if (value > 255) {
        return std::nullopt;
    }
    return static_cast<std::uint16_t>(value);
}

// Appends the two groups of a dotted IPv4 tail; false when it is not four dec-octets.
bool appendIpv4Tail(std::string_view text, std::vector<std::uint16_t>& groups) {
    std::array<std::uint16_t, 4> octets{};
    for (std::size_t index = 0; index < octets.size(); ++index) {
        const auto dot = text.find('.');
        const bool last = index + 1 == octets.size();
        // The first three octets must be followed by a dot and the fourth must not, so "1.2.3" and
        // "1.2.3.4.5" both fail here.
        if ((dot == std::string_view::npos) != last) {
            return false;
        }
        const auto octet = ipv6DecimalOctet(text.substr(0, dot));
        if (!octet) {
            return false;
        }
        octets[index] = *octet;
        text = last ? std::string_view{} : text.substr(dot + 1);
    }
    groups.push_back(static_cast<std::uint16_t>(octets[0] * 256 + octets[1]));
    groups.push_back(static_cast<std::uint16_t>(octets[2] * 256 + octets[3]));
    return true;
}

// Appends the groups of one side of "::" ("" has none); false when a piece is malformed.
bool appendIpv6Groups(std::string_view text, std::vector<std::uint16_t>& groups) {
    if (text.empty()) {
        return true;
    }
    while (true) {
        const auto colon = text.find(':');
        const auto piece = text.substr(0, colon);
        if (piece.find('.') != std::string_view::npos) {
            // The dotted form is accepted as the last piece only; a colon after it fails.
            return colon == std::string_view::npos && appendIpv4Tail(piece, groups);
        }
        // Catches a single colon at either end, which leaves an empty piece, and caps the value at
        // 0xFFFF.
        if (piece.empty() || piece.size() > 4) {
            return false;
        }
        int value = 0;
        for (char c : piece) {
            const auto digit = domain::hexDigitValue(c);
            if (!digit) {
                return false;
            }
            value = value * 16 + *digit;
        }
        groups.push_back(static_cast<std::uint16_t>(value));
        if (colon == std::string_view::npos) {
            return true;
        }
        text.remove_prefix(colon + 1);
    }
}

}  // namespace

std::optional<Ipv6Groups> parseIpv6Address(std::string_view text) {
    std::vector<std::uint16_t> before;
    std::vector<std::uint16_t> after;
    const auto elision = text.find("::");
    if (elision == std::string_view::npos) {
        if (!appendIpv6Groups(text, before) || before.size() != 8) {
            return std::nullopt;
        }
    } else {
        const auto head = text.substr(0, elision);
        const auto tail = text.substr(elision + 2);
        // A dot in the head would put an IPv4 address before the "::". At most seven written
        // groups leave the "::" at least one zero group to stand for.
        if (tail.find("::") != std::string_view::npos || head.find('.') != std::string_view::npos ||
            !appendIpv6Groups(head, before) || !appendIpv6Groups(tail, after) ||
            before.size() + after.size() > 7) {
            return std::nullopt;
        }
    }
    // For "fe80::1" the first group is 0xfe80, the last is 1 and the six between stay zero.
    // Without "::" `after` is empty and `before` fills all eight.
    Ipv6Groups groups{};
    std::ranges::copy(before, groups.begin());
    std::ranges::copy(after, groups.end() - static_cast<std::ptrdiff_t>(after.size()));
    return groups;
}

std::string serializeIpv6Address(const Ipv6Groups& groups) {
    // An out-of-range start means no run was found, so the writing loop never matches it.
    std::size_t runStart = groups.size();
    std::size_t runLength = 0;
    for (std::size_t start = 0; start < groups.size();) {
        if (groups[start] != 0) {
            ++start;
            continue;
        }
        std::size_t end = start;
        while (end < groups.size() && groups[end] == 0) {
            ++end;
        }
        // The strict comparison keeps the first of equally long runs; a lone zero group is written
        // as "0".
        if (end - start >= 2 && end - start > runLength) {
            runStart = start;
            runLength = end - start;
        }
        start = end;
    }
    constexpr std::string_view kHexDigits = "0123456789abcdef";
    const auto hex = [&](std::uint16_t group) {
        std::string text;
        bool started = false;
        for (int shift = 12; shift >= 0; shift -= 4) {
            const auto digit = static_cast<std::size_t>((group >> shift) & 0xF);
            // The last digit is written even when zero, so a zero group gives "0" rather than
            // nothing.
            started = started || digit != 0 || shift == 0;
            if (started) {
                text.push_back(kHexDigits[digit]);
            }
        }
        return text;
    };
    std::string text;
    for (std::size_t index = 0; index < groups.size(); ++index) {
        if (index == runStart) {
            text += "::";
            // The loop's own increment skips the run's last group.
            index += runLength - 1;
            continue;
        }
        if (!text.empty() && !text.ends_with(':')) {
            text.push_back(':');
        }
        text += hex(groups[index]);
    }
    return text;
}

}  // namespace quorla::rpc_contract
