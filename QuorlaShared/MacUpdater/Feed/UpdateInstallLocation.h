// Where this installation lives and whether the application may replace itself there.
#pragma once

#include <filesystem>

namespace quorla::mac_updater {

// The parent of the folder of the running executable (`<prefix>/bin/quorla`), read once from
// /proc/self/exe; empty when it cannot be read.
[[nodiscard]] const std::filesystem::path& runningInstallPrefix();

// True when `prefix` is neither /usr nor below it (after resolving links), is owned by this
// user, and it and its parent are writable. The distribution's package manager owns /usr.
[[nodiscard]] bool isInstallablePrefix(const std::filesystem::path& prefix);

}  // namespace quorla::mac_updater
