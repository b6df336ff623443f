// Checks of base64url text (the URL-safe alphabet, no padding), shared by the identifier, token
// and storage-key rules.
#pragma once

#include <cstddef>
#include <string_view>

namespace quorla::domain {

// True for a digit of the URL-safe alphabet: A-Z, a-z, 0-9, "-" and "_". Bytes outside ASCII are
// never digits.
constexpr bool isBase64UrlDigit(char byte) {
    return (byte >= 'A' && byte <= 'Z') || (byte >= 'a' && byte <= 'z') ||
           (byte >= '0' && byte <= '9') || byte == '-' || byte == '_';
}

// True exactly for the one text that unpadded base64url gives for some `byteCount` bytes: as many
// digits as the bits need (22 for 16 bytes, 43 for 32), the last one with no bit set beyond the
// bytes' own (for 16 bytes it is one of "AQgw").
bool isCanonicalUnpaddedBase64Url(std::string_view text, std::size_t byteCount);

}  // namespace quorla::domain
