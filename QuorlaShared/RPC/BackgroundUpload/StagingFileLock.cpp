#include "RPC/BackgroundUpload/StagingFileLock.h"

#include <cerrno>
#include <utility>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace quorla::rpc {

std::optional<StagingFileLock> StagingFileLock::acquire(const std::filesystem::path& file) {
    const int descriptor = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
    if (descriptor < 0) {
        return std::nullopt;
    }
    if (::flock(descriptor, LOCK_EX | LOCK_NB) != 0) {
        ::close(descriptor);
        return std::nullopt;
    }
    return StagingFileLock(descriptor);
}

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
