// The sign-in provider of tests and local use: an unsigned token naming a user, so that accounts
// of one machine can be linked and shared between without any provider. Only a server started
// with it enabled takes it.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace quorla::local_server {

inline constexpr std::string_view kTestIdentityProviderId = "local.test";

// "<base64url {"alg":"none","typ":"JWT"}>.<base64url {"sub": subject}>." with an empty signature.
[[nodiscard]] std::string makeTestIdentityToken(std::string_view subject);

// The subject of such a token: a header naming "none", a payload whose "sub" is 1 to 128 bytes,
// nothing after the last dot; none for anything else.
[[nodiscard]] std::optional<std::string> testIdentitySubject(std::string_view token);

}  // namespace quorla::local_server
