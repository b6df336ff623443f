// HMAC-SHA-256 (RFC 2104 over SHA-256), for values signed with a key of the caller's.
#pragma once

#include <array>
#include <cstddef>
#include <string_view>

namespace quorla::app_logic {

inline constexpr std::size_t kHmacSha256Size = 32;

// The 32-byte HMAC-SHA-256 of `message` under `key` (a key of any length, empty included).
std::array<unsigned char, kHmacSha256Size> hmacSha256(std::string_view key,
                                                      std::string_view message);

}  // namespace quorla::app_logic
