// Reading one hexadecimal digit, for texts whose grammar spells numbers or bytes in hex.
#pragma once

#include <optional>

namespace quorla::domain {

// The value of `c` as a hexadecimal digit in either letter case; none for any other character.
[[nodiscard]] constexpr std::optional<int> hexDigitValue(char c) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    return std::nullopt;
}

}  // namespace quorla::domain
