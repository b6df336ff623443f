// The one form of every token this server signs (ID tokens, download grants and resources): a
// JSON Web Token with the header {"alg": "HS256", "typ": <kind>}, its claims and an HMAC-SHA-256
// signature over both, each part unpadded base64url.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "Domain/Core/Json.h"

namespace quorla::local_server {

// Tokens longer than this are not read at all; the client takes up to 8192 bytes.
inline constexpr std::size_t kMaxSignedTokenBytes = 4096;

// A token of kind `type` holding `claims`, signed under `key`.
[[nodiscard]] std::string signToken(std::string_view key, std::string_view type,
                                    const nlohmann::ordered_json& claims);

// The claims of a token of kind `type` signed under `key`: at most kMaxSignedTokenBytes, three
// base64url parts, a matching signature, a header object whose "alg" is the text "HS256", whose
// "typ" is the text `type` and whose "kid", when given, is a text, and claims that are an object.
// None for anything else; it never throws, whatever the token holds.
[[nodiscard]] std::optional<nlohmann::json> verifiedTokenClaims(std::string_view key,
                                                                std::string_view type,
                                                                std::string_view token) noexcept;

// The text claim `name`, null when it is missing or of another type.
[[nodiscard]] const std::string* tokenTextClaim(const nlohmann::json& claims, const char* name);
// The whole-number claim `name` within the signed 64-bit range, none otherwise.
[[nodiscard]] std::optional<std::int64_t> tokenIntegerClaim(const nlohmann::json& claims,
                                                            const char* name);

}  // namespace quorla::local_server
