// The server's data folder and its files: readable by their owner only, written whole or not at
// all.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace quorla::local_server {

// Creates `folder` (and missing parents) and leaves it 0700, also when it existed. Throws
// std::filesystem::filesystem_error when it cannot be made or is not a folder.
void ensurePrivateFolder(const std::filesystem::path& folder);

// Creates `file` empty with mode 0600 when it is missing, so that a library creating it later
// (SQLite and its side files take the main file's mode) never widens it; an existing file is
// narrowed to 0600. Throws std::filesystem::filesystem_error.
void ensurePrivateFile(const std::filesystem::path& file);

// Replaces `file` with `bytes`: written to a 0600 temporary beside it, flushed to disk and renamed
// over it, so a crash leaves the old file or the new one. Throws std::filesystem::filesystem_error.
void writePrivateFileAtomically(const std::filesystem::path& file, std::string_view bytes);

// The whole file, none when it does not exist. Throws std::filesystem::filesystem_error when it
// exists but cannot be read, or holds more than `maxBytes`.
[[nodiscard]] std::optional<std::string> readSmallFile(const std::filesystem::path& file,
                                                       std::size_t maxBytes);

}  // namespace quorla::local_server
