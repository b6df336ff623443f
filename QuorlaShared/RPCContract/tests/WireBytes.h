// Hex text for wire bytes in tests: "0A 03 61" and back.
#pragma once

#include <string>
#include <string_view>

namespace quorla::rpc_contract::testing {

// Reads pairs of hex digits; spaces between them are ignored.
inline std::string fromHex(std::string_view hex) {
    const auto digit = [](char c) { return c <= '9' ? c - '0' : (c | 0x20) - 'a' + 10; };
    std::string bytes;
    for (std::size_t i = 0; i < hex.size(); ++i) {
        if (hex[i] == ' ') {
            continue;
        }
        bytes += static_cast<char>(digit(hex[i]) * 16 + digit(hex[i + 1]));
        ++i;
    }
    return bytes;
}

// Upper-case pairs separated by single spaces.
inline std::string toHex(std::string_view bytes) {
    constexpr char kDigits[] = "0123456789ABCDEF";
    std::string hex;
    for (unsigned char byte : bytes) {
        if (!hex.empty()) {
            hex += ' ';
        }
        hex += kDigits[byte >> 4];
        hex += kDigits[byte & 0x0F];
    }
    return hex;
}

}  // namespace quorla::rpc_contract::testing
