// The identifiers the identity service hands out.
#pragma once

#include <string>

namespace quorla::local_server {

// 28 letters and digits, as the identity service's user identifiers look.
[[nodiscard]] std::string newAccountUid();

// 32 random bytes as unpadded base64url (43 characters).
[[nodiscard]] std::string newRefreshToken();

}  // namespace quorla::local_server
