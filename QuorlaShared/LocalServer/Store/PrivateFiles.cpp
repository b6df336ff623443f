/*
 * Wraps the POSIX calls that keep files and folders to their owner and turns their failures into
 * filesystem_error. Writing goes through a temporary that is flushed before it is renamed, and
 * reading stops once a size limit is passed. Descriptors are held by a small guard, so the
 * throwing paths close them too.
 */
#include "LocalServer/Store/PrivateFiles.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>

namespace quorla::local_server {
namespace {

namespace fs = std::filesystem;

// Reads errno, so it must be called right after the failed call, before anything else can change
// it.
[[noreturn]] void throwErrno(const char* what, const fs::path& path) {
    throw fs::filesystem_error(what, path, std::error_code(errno, std::generic_category()));
}

// Closes a descriptor on every way out.
class Descriptor {
public:
    explicit Descriptor(int fd) : fd_(fd) {}
    ~Descriptor() {
        if (fd_ >= 0) {
            ::close(fd_);
        }
    }
    // A copy would close the same number twice, and by then it could belong to another open file.
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;

    [[nodiscard]] int get() const { return fd_; }

private:
    int fd_;
};

// The rename is an entry in the folder, not in the file, so the folder has to be flushed for the
// new name to be on disk. A bare file name has an empty parent and stands for the current folder.
void syncFolderOf(const fs::path& file) {
    const auto folder = file.parent_path().empty() ? fs::path(".") : file.parent_path();
    const Descriptor descriptor(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (descriptor.get() >= 0) {
        // A folder that cannot be flushed still holds the renamed file; only its durability
        // across a power cut is weaker, which is no reason to fail the write.
        (void)::fsync(descriptor.get());
    }
}

}  // namespace

void ensurePrivateFolder(const fs::path& folder) {
    // An existing folder is no error here, so the chmod below also narrows one that was there
    // before.
    fs::create_directories(folder);
    if (!fs::is_directory(folder)) {
        throw fs::filesystem_error("not a folder", folder,
                                   std::make_error_code(std::errc::not_a_directory));
    }
    if (::chmod(folder.c_str(), S_IRWXU) != 0) {
        throwErrno("cannot make the folder private", folder);
    }
}

void ensurePrivateFile(const fs::path& file) {
    // O_NOFOLLOW makes the open fail on a symbolic link instead of creating or narrowing its
    // target.
    const Descriptor descriptor(
        ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, S_IRUSR | S_IWUSR));
    if (descriptor.get() < 0) {
        throwErrno("cannot open the file", file);
    }
    // The mode given to open applies only to a file it creates; fchmod covers the existing one, on
    // the very file that was opened.
    if (::fchmod(descriptor.get(), S_IRUSR | S_IWUSR) != 0) {
        throwErrno("cannot make the file private", file);
    }
}

void writePrivateFileAtomically(const fs::path& file, std::string_view bytes) {
    auto temporary = file;
    // The temporary lies in the same folder, because rename cannot move a file across file
    // systems. Its fixed name means that two writers of one file would meet on it.
    temporary += ".new";
    ::unlink(temporary.c_str());
    {
        // O_EXCL insists on a new file, which the unlink above makes possible when an earlier
        // write left its temporary behind.
        const Descriptor descriptor(::open(temporary.c_str(),
                                           O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW,
                                           S_IRUSR | S_IWUSR));
        if (descriptor.get() < 0) {
            throwErrno("cannot create the file", temporary);
        }
        std::size_t written = 0;
        // write may take fewer bytes than asked, so the loop goes on from the count reached; a
        // signal before any byte only repeats the call.
        while (written < bytes.size()) {
            const auto count =
                ::write(descriptor.get(), bytes.data() + written, bytes.size() - written);
            if (count < 0) {
                if (errno == EINTR) {
                    continue;
                }
                throwErrno("cannot write the file", temporary);
            }
            written += static_cast<std::size_t>(count);
        }
        // Flushing before the rename matters: otherwise the new name could reach the disk ahead of
        // its bytes.
        if (::fsync(descriptor.get()) != 0) {
            throwErrno("cannot flush the file", temporary);
        }
    }
    if (::rename(temporary.c_str(), file.c_str()) != 0) {
        throwErrno("cannot replace the file", file);
    }
    syncFolderOf(file);
}

std::optional<std::string> readSmallFile(const fs::path& file, std::size_t maxBytes) {
    const Descriptor descriptor(::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW));
    if (descriptor.get() < 0) {
        if (errno == ENOENT) {
            return std::nullopt;
        }
        throwErrno("cannot open the file", file);
    }
    std::string text;
    char chunk[4096];
    while (true) {
        const auto count = ::read(descriptor.get(), chunk, sizeof chunk);
        if (count < 0) {
            if (errno == EINTR) {
                continue;
            }
            throwErrno("cannot read the file", file);
        }
        if (count == 0) {
            return text;
        }
        text.append(chunk, static_cast<std::size_t>(count));
        // Tested after each chunk, so at most one chunk beyond `maxBytes` is held before the
        // throw; a file of exactly `maxBytes` is accepted.
        if (text.size() > maxBytes) {
            throw fs::filesystem_error("the file is larger than expected", file,
                                       std::make_error_code(std::errc::file_too_large));
        }
    }
}

}  // namespace quorla::local_server
