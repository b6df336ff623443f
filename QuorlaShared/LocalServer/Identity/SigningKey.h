// The key this server signs its ID tokens with, made once per data folder.
#pragma once

#include <filesystem>
#include <string>

namespace quorla::local_server {

inline constexpr char kSigningKeyFileName[] = "identity.key";

// The 32-byte key kept in `file` (its unpadded base64url and a line break, mode 0600), made and
// written when the file is missing. A file that holds anything else is left as it is and throws
// std::runtime_error: a new key would quietly sign every client out. Never logged.
[[nodiscard]] std::string loadOrCreateSigningKey(const std::filesystem::path& file);

}  // namespace quorla::local_server
