// Standard base64 (RFC 4648 alphabet with "+" and "/", "=" padding, no line breaks), written and
// read strictly, so that one text stands for one byte string.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace quorla::domain {

// The padded standard base64 text of `bytes`.
std::string base64Encoded(std::string_view bytes);

// The bytes of a padded standard base64 text, or none unless `text` is exactly what
// base64Encoded gives for some bytes: whitespace, other characters, missing or misplaced padding
// and a last digit with bits set beyond the bytes' own are all refused.
std::optional<std::string> base64Decoded(std::string_view text);

}  // namespace quorla::domain
