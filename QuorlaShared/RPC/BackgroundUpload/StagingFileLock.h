// The lock by which an upload task owns its staging file across processes.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace quorla::rpc {

// An exclusive flock on a staging file, held through an open descriptor. Closing the descriptor
// does not unlock a copy of it that a forked process still holds, so the lock goes with the
// process that keeps it.
class StagingFileLock {
public:
    // Opens `file` and locks it. While another descriptor holds a lock on it (a task listing
    // probes with a shared one for a moment), it tries again for up to half a second, blocking
    // the calling thread. None when the file cannot be opened or stays locked.
    [[nodiscard]] static std::optional<StagingFileLock> acquire(const std::filesystem::path& file);

    StagingFileLock(StagingFileLock&& other) noexcept;
    StagingFileLock& operator=(StagingFileLock&& other) noexcept;
    StagingFileLock(const StagingFileLock&) = delete;
    StagingFileLock& operator=(const StagingFileLock&) = delete;
    ~StagingFileLock();

    // The whole file, read through the locked descriptor; none when reading fails.
    [[nodiscard]] std::optional<std::string> readAll() const;

private:
    explicit StagingFileLock(int descriptor) : descriptor_(descriptor) {}

    int descriptor_ = -1;
};

// True when some open descriptor, of this process or another, holds the lock of `file`.
[[nodiscard]] bool isStagingFileLocked(const std::filesystem::path& file);

}  // namespace quorla::rpc
