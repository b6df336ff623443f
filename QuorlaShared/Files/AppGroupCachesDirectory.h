// The caches folder shared by the application's executables.
#pragma once

#include <filesystem>

namespace quorla::files {

// `<GenericCacheLocation>/<app group id>/`, neither created nor checked on disk. Throws
// std::filesystem::filesystem_error (no such directory) when the system names no cache location
// or the build's group identifier is unusable.
[[nodiscard]] std::filesystem::path appGroupCachesDirectory();

}  // namespace quorla::files
