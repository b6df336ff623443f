// A file descriptor owned by one scope: closed when the owner goes, on every way out.
#pragma once

#include <unistd.h>

#include <utility>

namespace quorla::runtime {

// -1 owns nothing.
class OwnedDescriptor {
public:
    explicit OwnedDescriptor(int fd) noexcept : fd_(fd) {}
    OwnedDescriptor(const OwnedDescriptor&) = delete;
    OwnedDescriptor& operator=(const OwnedDescriptor&) = delete;
    ~OwnedDescriptor() {
        if (fd_ >= 0) {
            ::close(fd_);
        }
    }

    [[nodiscard]] int get() const noexcept { return fd_; }
    // Hands the descriptor over: its close is the caller's from now on.
    [[nodiscard]] int release() noexcept { return std::exchange(fd_, -1); }

private:
    int fd_;
};

}  // namespace quorla::runtime
