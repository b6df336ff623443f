// Standard base64 (RFC 4648 alphabet with "+" and "/", padded with "="), the form in which JSON
// forms carry bytes.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quorla::domain {

// The padded base64 text of `bytes`; empty for no bytes.
[[nodiscard]] std::string encodeBase64(const std::vector<std::uint8_t>& bytes);

// The bytes of padded base64 text, or none when the length is not a multiple of 4, a character is
// outside the alphabet, or "=" appears anywhere but as the last one or two characters. Bits left
// over after the last byte are ignored. White space is refused.
[[nodiscard]] std::optional<std::vector<std::uint8_t>> decodeBase64(std::string_view text);

// As decodeBase64, but the text must be exactly what encodeBase64 gives for its bytes: a last
// digit with bits set beyond the bytes' own is refused too, so a changed character never reads as
// the same bytes (for signed values).
[[nodiscard]] std::optional<std::vector<std::uint8_t>> decodeStrictBase64(std::string_view text);

}  // namespace quorla::domain
