// How much disk an account database takes, as support diagnostics report it.
#pragma once

#include <cstdint>
#include <filesystem>

namespace quorla::app_composition {

// The sizes of the file and of its "-wal" and "-shm" siblings; a missing one adds 0. Throws the
// file system's error, and LocalRepositoryReadError::queryFailed for a path that is there but is
// no regular file. Blocking.
[[nodiscard]] std::uint64_t accountDatabaseSizeBytes(const std::filesystem::path& file);

}  // namespace quorla::app_composition
