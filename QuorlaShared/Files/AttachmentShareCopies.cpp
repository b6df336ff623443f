/*
 * Copies an attachment into a new folder of its own under the runtime folder, so that another
 * program gets a file apart from the original. One process-wide registry remembers which share
 * roots were swept, which folders were made and whether the exit handler is set. A call checks the
 * root, sweeps it on first use and sets the handler before it makes its folder; a later sweep
 * would delete this process's own copies. The registry's mutex is held through the whole call, so
 * copies run one at a time.
 */
#include "Files/AttachmentShareCopies.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstdlib>
#include <mutex>
#include <set>
#include <string>
#include <system_error>
#include <utility>
#include <vector>

#include "Files/AttachmentShareSheetError.h"

namespace quorla::files {
namespace {

namespace fs = std::filesystem;

constexpr char kShareFolderName[] = "quorla-share";

[[noreturn]] void throwShareCopyError(const char* what, const fs::path& path, int error) {
    throw fs::filesystem_error(what, path, std::error_code(error, std::system_category()));
}

// The folders this process made; removed at its exit.
struct ShareCopyFolders {
    std::mutex mutex;
    // Share folders already cleared of what earlier processes left.
    std::set<fs::path> swept;
    bool removalPlanned = false;
    std::vector<fs::path> made;
};

ShareCopyFolders& shareCopyFolders() {
    static ShareCopyFolders folders;
    return folders;
}

void removeShareCopyFolders() {
    auto& folders = shareCopyFolders();
    const std::lock_guard guard(folders.mutex);
    for (const auto& folder : folders.made) {
        // Errors are dropped so that one folder that cannot be removed does not keep the others
        // from going.
        std::error_code ignored;
        fs::remove_all(folder, ignored);
    }
    folders.made.clear();
}

// `<runtime>/quorla-share`, made owner-only; an existing one must be our own plain folder, so no
// other user can read the copies or point us elsewhere.
fs::path shareRoot(const fs::path& runtimeFolder) {
    const fs::path root = runtimeFolder / kShareFolderName;
    // An existing entry is accepted for now; the checks below decide whether it can be used.
    if (::mkdir(root.c_str(), 0700) != 0 && errno != EEXIST) {
        throwShareCopyError("mkdir", root, errno);
    }
    struct stat status {};
    // lstat() does not follow links, so a symbolic link in this place fails the directory test.
    if (::lstat(root.c_str(), &status) != 0) {
        throwShareCopyError("lstat", root, errno);
    }
    if (!S_ISDIR(status.st_mode) || status.st_uid != ::geteuid()) {
        throwShareCopyError("lstat", root, ENOTDIR);
    }
    // Covers an older folder with other bits, such as 0755, and a umask that took bits from
    // mkdir().
    if ((status.st_mode & 07777) != 0700 && ::chmod(root.c_str(), 0700) != 0) {
        throwShareCopyError("chmod", root, errno);
    }
    return root;
}

// Owns one descriptor and closes it on every way out, exceptions included; a negative one is held
// but not closed.
class ShareCopyDescriptor {
public:
    explicit ShareCopyDescriptor(int fd) : fd_(fd) {}
    ~ShareCopyDescriptor() {
        if (fd_ >= 0) {
            ::close(fd_);
        }
    }
    ShareCopyDescriptor(const ShareCopyDescriptor&) = delete;
    ShareCopyDescriptor& operator=(const ShareCopyDescriptor&) = delete;

    [[nodiscard]] int get() const { return fd_; }

private:
    int fd_;
};

void copyShareBytes(int from, int to, const fs::path& source, const fs::path& copy) {
    std::array<char, 256 * 1024> buffer{};
    for (;;) {
        const ssize_t got = ::read(from, buffer.data(), buffer.size());
        if (got < 0 && errno == EINTR) {
            continue;
        }
        if (got < 0) {
            throwShareCopyError("read", source, errno);
        }
        if (got == 0) {
            return;
        }
        // write() may take less than it was given: if it takes 100000 of 262144 bytes, the next
        // call offers the other 162144.
        for (ssize_t written = 0; written < got;) {
            const ssize_t put =
                ::write(to, buffer.data() + written, static_cast<std::size_t>(got - written));
            if (put < 0 && errno == EINTR) {
                continue;
            }
            if (put < 0) {
                throwShareCopyError("write", copy, errno);
            }
            written += put;
        }
    }
}

}  // namespace

fs::path makeAttachmentShareCopy(const fs::path& runtimeFolder, const fs::path& source,
                                 const QString& fileName) {
    auto& folders = shareCopyFolders();
    const std::lock_guard guard(folders.mutex);
    const fs::path root = shareRoot(runtimeFolder);
    // insert() reports true only for a root not seen before in this process.
    if (folders.swept.insert(root).second) {
        // What an earlier process left: it could not remove its copies when it did not end
        // normally.
        std::error_code error;
        for (const auto& entry : fs::directory_iterator(root, error)) {
            std::error_code ignored;
            fs::remove_all(entry.path(), ignored);
        }
    }
    if (!std::exchange(folders.removalPlanned, true)) {
        // Registered after the static registry was built, so it runs before the registry is
        // destroyed.
        std::atexit(removeShareCopyFolders);
    }

    // Opened before the new folder is made, so a missing source leaves no empty folder behind.
    const ShareCopyDescriptor in(::open(source.c_str(), O_RDONLY | O_CLOEXEC));
    if (in.get() < 0) {
        throwShareCopyError("open", source, errno);
    }
    struct stat status {};
    // Asks the open descriptor, so the check and the copy concern the same file even if the path
    // is replaced meanwhile.
    if (::fstat(in.get(), &status) != 0) {
        throwShareCopyError("fstat", source, errno);
    }
    if (!S_ISREG(status.st_mode)) {
        throw AttachmentShareSheetError::invalidFileReference;
    }

    std::string folderTemplate = (root / "XXXXXX").string();
    // mkdtemp() writes the chosen name over the X's in place and makes the folder with mode 0700.
    if (::mkdtemp(folderTemplate.data()) == nullptr) {
        throwShareCopyError("mkdtemp", root, errno);
    }
    const fs::path folder = folderTemplate;
    // Recorded before the copy starts, so a copy that fails halfway is also removed at exit.
    folders.made.push_back(folder);
    const fs::path copy = folder / fileName.toStdString();
    // O_EXCL makes this fail rather than write into an entry that already exists.
    const ShareCopyDescriptor out(
        ::open(copy.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600));
    if (out.get() < 0) {
        throwShareCopyError("open", copy, errno);
    }
    copyShareBytes(in.get(), out.get(), source, copy);
    return copy;
}

}  // namespace quorla::files
