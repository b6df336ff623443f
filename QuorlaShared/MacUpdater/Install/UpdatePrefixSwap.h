// Replacing the installation prefix with an unpacked update, beside it on its file system.
#pragma once

#include <filesystem>
#include <functional>

namespace quorla::mac_updater {

// The renames an installation makes: the system's, unless a test stands in for a file system
// that refuses some. Each answers 0 or the errno.
struct UpdatePrefixRenames {
    // Swaps two existing paths in one step (renameat2 with RENAME_EXCHANGE).
    std::function<int(const std::filesystem::path&, const std::filesystem::path&)> exchange;
    // rename(2).
    std::function<int(const std::filesystem::path&, const std::filesystem::path&)> rename;
};

[[nodiscard]] UpdatePrefixRenames systemPrefixRenames();

// A new empty folder "<parent>/.<prefix name>.update-<random>" beside `prefix`, on its file
// system, mode 0700. Throws std::system_error when it cannot be made.
[[nodiscard]] std::filesystem::path makeUpdateFolderBeside(const std::filesystem::path& prefix);

// Removes what an installation that ended without cleaning up left beside `prefix`: every
// folder named as makeUpdateFolderBeside names them. Errors are ignored. Blocking.
void removeLeftUpdateFolders(const std::filesystem::path& prefix);

// Puts the tree at `staging` in place of `prefix` and answers where the old tree is now: at
// `staging` after an exchange. A file system refusing the exchange (EINVAL, ENOSYS) gets the
// prefix renamed aside (to a new folder beside it) and `staging` renamed in, the old tree put back
// when that fails. Throws std::system_error when the prefix was not replaced; it then holds what
// it held. Blocking.
[[nodiscard]] std::filesystem::path swapInUpdate(const std::filesystem::path& staging,
                                                 const std::filesystem::path& prefix,
                                                 const UpdatePrefixRenames& renames);

}  // namespace quorla::mac_updater
