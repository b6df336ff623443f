/*
 * Wraps one POSIX descriptor, with -1 standing for none. Moving from a sink and closing it both
 * leave -1 behind, so the destructor does not close a number the process may have reused since.
 * Writes go straight to the system with no buffer here, so close() has nothing left to flush.
 */
#include "Files/AttachmentDownloadSink.h"

#include <cerrno>
#include <system_error>
#include <utility>

#include <fcntl.h>
#include <unistd.h>

namespace quorla::files {
namespace {

// Must run right after the failed call, before another call can overwrite errno.
[[noreturn]] void throwErrno(const char* what) {
    throw std::system_error(errno, std::generic_category(), what);
}

}  // namespace

AttachmentDownloadSink AttachmentDownloadSink::create(const std::filesystem::path& path) {
    const int descriptor =
        ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (descriptor < 0) {
        throwErrno("open");
    }
    return AttachmentDownloadSink(descriptor);
}

AttachmentDownloadSink::AttachmentDownloadSink(int descriptor) noexcept : descriptor_(descriptor) {}

AttachmentDownloadSink::AttachmentDownloadSink(AttachmentDownloadSink&& other) noexcept
    : descriptor_(std::exchange(other.descriptor_, -1)) {}

AttachmentDownloadSink& AttachmentDownloadSink::operator=(AttachmentDownloadSink&& other) noexcept {
    // Without this test a self-move would leave the sink holding a descriptor it has just closed.
    if (this != &other) {
        if (descriptor_ >= 0) {
            ::close(descriptor_);
        }
        descriptor_ = std::exchange(other.descriptor_, -1);
    }
    return *this;
}

AttachmentDownloadSink::~AttachmentDownloadSink() {
    if (descriptor_ >= 0) {
        ::close(descriptor_);
    }
}

void AttachmentDownloadSink::write(std::string_view bytes) {
    while (!bytes.empty()) {
        const auto written = ::write(descriptor_, bytes.data(), bytes.size());
        if (written < 0) {
            if (errno == EINTR) {
                continue;
            }
            throwErrno("write");
        }
        // After a short write only the rest is offered again: of 10 bytes with 4 taken, the next
        // pass sends 6.
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
}

void AttachmentDownloadSink::close() {
    if (descriptor_ < 0) {
        return;
    }
    // Linux releases the descriptor even when close() fails, so it is never closed twice.
    if (::close(std::exchange(descriptor_, -1)) != 0 && errno != EINTR) {
        throwErrno("close");
    }
}

}  // namespace quorla::files
