// The stored objects of uploads: "<data folder>/objects/<sha256>", 0600, named by the SHA-256 of
// their bytes (lower-case hex) and never by anything a client sent.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace quorla::local_server {

class ObjectFiles {
public:
    explicit ObjectFiles(std::filesystem::path dataFolder);

    // Keeps `bytes` and answers their SHA-256; the same bytes are kept once. Written whole or not
    // at all. Throws std::filesystem::filesystem_error.
    [[nodiscard]] std::string put(std::string_view bytes) const;
    // The object of that SHA-256, none when there is none (or `sha256Hex` is no digest). Throws
    // std::filesystem::filesystem_error when it cannot be read or is above `maxBytes`.
    [[nodiscard]] std::optional<std::string> get(std::string_view sha256Hex,
                                                 std::size_t maxBytes) const;

private:
    std::filesystem::path folder_;
};

}  // namespace quorla::local_server
