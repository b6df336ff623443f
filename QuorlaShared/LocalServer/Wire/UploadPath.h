// The object key an upload PUT names in its path: the only part of a request that chooses which
// prepared upload, and so which file, it may fill.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace quorla::local_server {

inline constexpr std::string_view kUploadsPathPrefix = "/uploads/";

// The key after "/uploads/" when it has one of the two forms this server makes:
// "task-attachments/<attachment id>" (the attachment identifier rule) or an avatar's
// "avatars/<22>/<22>"; none for any other path.
[[nodiscard]] std::optional<std::string> uploadObjectKeyOf(std::string_view path);

}  // namespace quorla::local_server
