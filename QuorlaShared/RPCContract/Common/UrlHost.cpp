/*
 * Brings a URL host to its canonical text and recognises loopback hosts in that form.
 * `canonicalUrlHost` sends bracketed text through the IPv6 parser and writer; other text is
 * checked, lower-cased and, if its last label looks numeric, read as IPv4. A host that looks
 * numeric but is no valid address is refused, not kept as a name. `isLoopbackHost` compares exact
 * text, so it needs the canonical form as input.
 */
#include "RPCContract/Common/UrlHost.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <limits>
#include <vector>

#include "Domain/Text/AsciiCase.h"
#include "RPCContract/Common/Ipv6Address.h"

namespace quorla::rpc_contract {
namespace {

bool isRegNameCharacter(char c) {
    if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')) {
        return true;
    }
    // ":" and "%" are absent, so a host with a port or an escape is refused.
    return std::string_view("-._~!$&'()*+,;=").find(c) != std::string_view::npos;
}

// The parts of `text` split at ".", empty ones kept, one empty last part dropped.
std::vector<std::string_view> dottedParts(std::string_view text) {
    std::vector<std::string_view> parts;
    while (true) {
        const auto dot = text.find('.');
        parts.push_back(text.substr(0, dot));
        if (dot == std::string_view::npos) {
            break;
        }
        text.remove_prefix(dot + 1);
    }
    // Only one trailing dot is forgiven: "1.2.3.4." gives four parts, "1.2.3.4.." five with an
    // empty last one.
    if (parts.size() > 1 && parts.back().empty()) {
        parts.pop_back();
    }
    return parts;
}

// Expects lower-cased text. Empty text passes, which makes "0x" alone a numeric label.
bool isHexDigitText(std::string_view text) {
    return std::ranges::all_of(
        text, [](char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); });
}

bool isNumericLabel(std::string_view label) {
    if (label.starts_with("0x")) {
        return isHexDigitText(label.substr(2));
    }
    // Digits are not checked against a radix here: "08" counts as numeric and then fails as octal
    // in `ipv4PartNumber`.
    return !label.empty() &&
           std::ranges::all_of(label, [](char c) { return c >= '0' && c <= '9'; });
}

// One part of a dotted IPv4 host: "0x" then hex digits ("0x" alone is 0), a leading "0" then
// octal digits, else decimal digits; none when empty, malformed or above 64 bits.
std::optional<std::uint64_t> ipv4PartNumber(std::string_view part) {
    if (part.empty()) {
        return std::nullopt;
    }
    std::uint64_t radix = 10;
    if (part.starts_with("0x")) {
        radix = 16;
        part.remove_prefix(2);
    } else if (part.size() >= 2 && part.front() == '0') {
        radix = 8;
        part.remove_prefix(1);
    }
    std::uint64_t value = 0;
    for (char c : part) {
        std::uint64_t digit = 0;
        if (c >= '0' && c <= '9') {
            digit = static_cast<std::uint64_t>(c - '0');
        } else if (c >= 'a' && c <= 'f') {
            digit = static_cast<std::uint64_t>(c - 'a' + 10);
        } else {
            return std::nullopt;
        }
        // Tests the room left before multiplying, because unsigned arithmetic would wrap silently.
        // The radix test sits here too, so "09" (octal) and "1a" (decimal) fail.
        if (digit >= radix || value > (std::numeric_limits<std::uint64_t>::max() - digit) / radix) {
            return std::nullopt;
        }
        value = value * radix + digit;
    }
    return value;
}

std::optional<std::string> canonicalIpv4Host(std::string_view host) {
    const auto parts = dottedParts(host);
    if (parts.size() > 4) {
        return std::nullopt;
    }
    std::vector<std::uint64_t> numbers;
    for (const auto part : parts) {
        const auto number = ipv4PartNumber(part);
        if (!number) {
            return std::nullopt;
        }
        numbers.push_back(*number);
    }
    // `dottedParts` gives at least one part, so there is a last number to take.
    const std::uint64_t last = numbers.back();
    numbers.pop_back();
    // The last part fills all the bytes the others leave: with two parts it may be up to 2^24 - 1,
    // with one part up to 2^32 - 1.
    if (std::ranges::any_of(numbers, [](std::uint64_t n) { return n > 255; }) ||
        last >= (std::uint64_t{1} << (8 * (5 - parts.size())))) {
        return std::nullopt;
    }
    std::uint64_t address = last;
    for (std::size_t index = 0; index < numbers.size(); ++index) {
        address += numbers[index] << (8 * (3 - index));
    }
    return std::to_string((address >> 24) & 0xFF) + "." + std::to_string((address >> 16) & 0xFF) +
           "." + std::to_string((address >> 8) & 0xFF) + "." + std::to_string(address & 0xFF);
}

// A canonical IPv4 host: four dot-separated decimal parts. A name may also begin with "127.".
bool isCanonicalIpv4Address(std::string_view host) {
    int parts = 0;
    // The `<=` lets the empty piece after a trailing dot be seen and refused.
    for (std::size_t start = 0; start <= host.size(); ++parts) {
        const auto end = std::min(host.find('.', start), host.size());
        const auto part = host.substr(start, end - start);
        if (part.empty() ||
            !std::ranges::all_of(part, [](char c) { return c >= '0' && c <= '9'; })) {
            return false;
        }
        start = end + 1;
    }
    return parts == 4;
}

}  // namespace

bool isLoopbackHost(std::string_view canonicalHost) {
    // The check of the parts keeps out names such as "127.example".
    return canonicalHost == "localhost" || canonicalHost == "[::1]" ||
           (canonicalHost.starts_with("127.") && isCanonicalIpv4Address(canonicalHost));
}

std::optional<std::string> canonicalUrlHost(std::string_view host) {
    if (host.size() >= 2 && host.front() == '[' && host.back() == ']') {
        const auto groups = parseIpv6Address(host.substr(1, host.size() - 2));
        if (!groups) {
            return std::nullopt;
        }
        return "[" + serializeIpv6Address(*groups) + "]";
    }
    if (host.empty() || !std::ranges::all_of(host, isRegNameCharacter)) {
        return std::nullopt;
    }
    // Lower-casing comes first because the numeric checks know "0x" and the digits a to f in lower
    // case only.
    std::string lowered = domain::asciiLowercased(host);
    // The last label alone decides: "1.2.3.example" stays a name, while "example.1" is read as
    // IPv4 and refused.
    if (isNumericLabel(dottedParts(lowered).back())) {
        return canonicalIpv4Host(lowered);
    }
    return lowered;
}

}  // namespace quorla::rpc_contract
