// SHA-256 digests as text.
#pragma once

#include <string>
#include <string_view>

namespace quorla::local_db {

// The SHA-256 digest of `bytes` as 64 lower-case hexadecimal digits, digest bytes in order.
std::string sha256LowerHex(std::string_view bytes);

}  // namespace quorla::local_db
