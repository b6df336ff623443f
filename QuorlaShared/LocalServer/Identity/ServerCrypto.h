// Random bytes, digests and the base64url text of tokens, over OpenSSL.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace quorla::local_server {

// `count` bytes from OpenSSL's generator; throws std::runtime_error when it has none to give.
[[nodiscard]] std::string randomBytes(std::size_t count);

// Lower-case hexadecimal, two digits per byte.
[[nodiscard]] std::string lowerHex(std::string_view bytes);

// The 32 bytes of the SHA-256 of `bytes`.
[[nodiscard]] std::string sha256(std::string_view bytes);
// The SHA-256 of `text` in lower-case hexadecimal.
[[nodiscard]] std::string sha256Hex(std::string_view text);

// The 32 bytes of HMAC-SHA-256 of `message` under `key`.
[[nodiscard]] std::string hmacSha256(std::string_view key, std::string_view message);

// Whether two byte strings are equal, in time that depends on their lengths only.
[[nodiscard]] bool constantTimeEqual(std::string_view left, std::string_view right);

// Unpadded base64url.
[[nodiscard]] std::string encodeBase64Url(std::string_view bytes);
// The bytes of unpadded base64url text; none for any other text, also for one whose last digit
// carries bits beyond the bytes (so one token has one spelling).
[[nodiscard]] std::optional<std::string> decodeBase64Url(std::string_view text);

}  // namespace quorla::local_server
