/*
 * Guards the folder with flock on an open descriptor, so the kernel drops the lock when the
 * process ends, however it ends; a "server.lock" left on disk therefore blocks nobody.
 */
#include "LocalServer/Store/DataFolderLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <stdexcept>
#include <system_error>

namespace quorla::local_server {

DataFolderLock::DataFolderLock(const std::filesystem::path& folder) {
    const auto file = folder / "server.lock";
    fd_ = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, S_IRUSR | S_IWUSR);
    if (fd_ < 0) {
        throw std::filesystem::filesystem_error("cannot open the lock file", file,
                                                std::error_code(errno, std::generic_category()));
    }
    // LOCK_NB fails at once instead of waiting for the holder. The destructor does not run after a
    // throwing constructor, so the descriptor is closed here.
    if (::flock(fd_, LOCK_EX | LOCK_NB) != 0) {
        ::close(fd_);
        fd_ = -1;
        throw std::runtime_error("another server is using the data folder " + folder.string());
    }
}

DataFolderLock::~DataFolderLock() {
    if (fd_ >= 0) {
        ::close(fd_);
    }
}

}  // namespace quorla::local_server
