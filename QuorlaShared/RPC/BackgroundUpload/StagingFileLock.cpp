/*
 * Takes, holds and probes flock locks on staging files. acquire opens the file and retries without
 * blocking in the kernel; the resulting object owns the descriptor, and with it the lock, until it
 * is moved from or destroyed.
 */
#include "RPC/BackgroundUpload/StagingFileLock.h"

#include <cerrno>
#include <chrono>
#include <thread>
#include <utility>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace quorla::rpc {
namespace {

constexpr auto kLockPatience = std::chrono::milliseconds(500);
constexpr auto kLockRetryInterval = std::chrono::milliseconds(2);

}  // namespace

std::optional<StagingFileLock> StagingFileLock::acquire(const std::filesystem::path& file) {
    const int descriptor = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
    if (descriptor < 0) {
        return std::nullopt;
    }
    const auto giveUp = std::chrono::steady_clock::now() + kLockPatience;
    // The first attempt comes before the time check, so a free file is locked at once. A held lock
    // or an interrupting signal leads to another try every 2 ms; other errors give up immediately.
    while (::flock(descriptor, LOCK_EX | LOCK_NB) != 0) {
        const bool held = errno == EWOULDBLOCK || errno == EINTR;
        if (!held || std::chrono::steady_clock::now() >= giveUp) {
            ::close(descriptor);
            return std::nullopt;
        }
        std::this_thread::sleep_for(kLockRetryInterval);
    }
    return StagingFileLock(descriptor);
}

// The source is left with -1, which the destructor skips, so one descriptor is never closed by two
// objects.
StagingFileLock::StagingFileLock(StagingFileLock&& other) noexcept
    : descriptor_(std::exchange(other.descriptor_, -1)) {}

StagingFileLock& StagingFileLock::operator=(StagingFileLock&& other) noexcept {
    if (this != &other) {
        if (descriptor_ >= 0) {
            ::close(descriptor_);
        }
        descriptor_ = std::exchange(other.descriptor_, -1);
    }
    return *this;
}

StagingFileLock::~StagingFileLock() {
    if (descriptor_ >= 0) {
        ::close(descriptor_);
    }
}

std::optional<std::string> StagingFileLock::readAll() const {
    std::string bytes;
    char buffer[65536];
    for (;;) {
        // Reads at an explicit offset, leaving alone the file position that forked copies share,
        // so each call starts at byte 0. A file of 100000 bytes may come as 65536, then 34464,
        // then 0 to end the loop.
        const auto count =
            ::pread(descriptor_, buffer, sizeof buffer, static_cast<off_t>(bytes.size()));
        if (count == 0) {
            return bytes;
        }
        if (count < 0) {
            if (errno == EINTR) {
                continue;
            }
            return std::nullopt;
        }
        bytes.append(buffer, static_cast<std::size_t>(count));
    }
}

// A file that cannot be opened, such as one already deleted, counts as not locked.
bool isStagingFileLocked(const std::filesystem::path& file) {
    const int descriptor = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
    if (descriptor < 0) {
        return false;
    }
    // A shared probe conflicts only with an uploader's exclusive lock, not with other probes.
    const bool locked = ::flock(descriptor, LOCK_SH | LOCK_NB) != 0 && errno == EWOULDBLOCK;
    ::close(descriptor);
    return locked;
}

}  // namespace quorla::rpc
