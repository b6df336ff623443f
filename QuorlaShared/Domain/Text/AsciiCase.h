// Letter case and digits of ASCII only, for texts whose grammar is ASCII (schemes, hosts, hex ids).
#pragma once

#include <string>
#include <string_view>

namespace quorla::domain {

// `text` with A to Z turned into a to z; every other byte unchanged.
[[nodiscard]] inline std::string asciiLowercased(std::string_view text) {
    std::string lowered(text);
    for (char& c : lowered) {
        if (c >= 'A' && c <= 'Z') {
            c = static_cast<char>(c - 'A' + 'a');
        }
    }
    return lowered;
}

// Whether `c` is one of 0 to 9.
[[nodiscard]] constexpr bool isAsciiDigit(char c) {
    return c >= '0' && c <= '9';
}

// Whether `c` is one of 0 to 9, a to f and A to F.
[[nodiscard]] constexpr bool isAsciiHexDigit(char c) {
    return isAsciiDigit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

}  // namespace quorla::domain
