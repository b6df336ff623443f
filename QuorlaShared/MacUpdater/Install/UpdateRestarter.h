// What starts the installed version once this process has ended.
#pragma once

#include <filesystem>

#include <QtGlobal>

namespace quorla::mac_updater {

// The restarter waits at most this many rounds of 0.1 s for the process to end.
inline constexpr int kUpdateRestarterRounds = 600;

// Starts, detached, a shell that waits while the process `processId` runs (at most
// kUpdateRestarterRounds times 0.1 s) and then runs `executable` in its place, without
// arguments. The id and the path reach the shell as its arguments, never as part of its script.
// False when the shell did not start or `executable` is not an absolute path.
[[nodiscard]] bool startUpdateRestarter(qint64 processId, const std::filesystem::path& executable);

}  // namespace quorla::mac_updater
