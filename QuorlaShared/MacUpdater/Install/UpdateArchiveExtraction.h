// Unpacking an update archive into its staging folder.
#pragma once

#include <atomic>
#include <cstdint>
#include <filesystem>
#include <functional>

namespace quorla::mac_updater {

// More file content than this in one archive is refused.
inline constexpr std::uint64_t kUpdateArchiveMaximumUnpackedBytes = std::uint64_t{4} << 30;

// Unpacks the gzip'd tar at `archive` into the existing folder `staging`; blocks. Takes regular
// files, folders and symbolic links only, each at a contained path (isContainedArchivePath), each
// link with a contained target (isContainedLinkTarget), names and targets byte for byte as the
// archive holds them (never normalised), nothing written through a link on disk,
// files with the permission bits they carry less the umask and never set-user-ID, set-group-ID or
// sticky. Throws UpdaterError "archive" for an archive that does not read, a hard link, a device,
// a FIFO, a socket, any other path or link, and more than `maximumBytes` of file content;
// "files" when the staging folder cannot be entered. What was unpacked before a failure stays for
// the caller to remove. `consumed` is called with the archive bytes read so far as they grow, on
// the thread that unpacks (one of its own); `stop` set ends the work with CancellationError.
void extractUpdateArchive(const std::filesystem::path& archive,
                          const std::filesystem::path& staging,
                          const std::function<void(std::uint64_t consumed)>& consumed,
                          const std::atomic<bool>& stop,
                          std::uint64_t maximumBytes = kUpdateArchiveMaximumUnpackedBytes);

}  // namespace quorla::mac_updater
