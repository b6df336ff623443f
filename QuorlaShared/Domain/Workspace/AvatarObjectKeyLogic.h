// The form of the storage key of an uploaded avatar image.
#pragma once

#include <string_view>

namespace quorla::domain::AvatarObjectKeyLogic {

// True exactly for "avatars/<22>/<22>", each <22> being 22 base64url characters (letters, digits,
// "_", "-"). Case-sensitive; empty segments, extra segments and non-ASCII bytes fail.
[[nodiscard]] bool isValid(std::string_view objectKey);

}  // namespace quorla::domain::AvatarObjectKeyLogic
