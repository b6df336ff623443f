/*
 * Reads, replaces and deletes image files on the thread pool, one operation at a time. Each public
 * operation works out its paths first, packs the file work into a function and passes it to
 * runOne, which takes the lock and only then offloads. Results come back through locals that the
 * work captures by reference; they stay valid because the calling coroutine is suspended until the
 * work has ended.
 */
#include "Files/DirectoryWorkspaceBackgroundImageFiles.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <optional>
#include <system_error>
#include <utility>

#include "LocalDBModel/Core/Sha256.h"
#include "Runtime/Offload.h"

namespace quorla::files {

namespace fs = std::filesystem;
using app_logic::WorkspaceBackgroundImageScope;

namespace {

// The default argument reads errno anew at each call, so a caller that makes other system calls
// after the failure has to save the code first and pass it.
[[noreturn]] void throwImageFileError(const char* what, const fs::path& path, int code = errno) {
    throw fs::filesystem_error(what, path, std::error_code(code, std::generic_category()));
}

// Links followed, as any reader of the folder would.
bool isPresentFollowingLinks(const fs::path& path) {
    std::error_code error;
    const auto status = fs::status(path, error);
    // Looked at before the error, because a missing file may set both. A link whose target is gone
    // also counts as missing.
    if (status.type() == fs::file_type::not_found) {
        return false;
    }
    if (error) {
        throw fs::filesystem_error("cannot read the item's attributes", path, error);
    }
    return true;
}

std::string readImage(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        throwImageFileError("cannot open the background image", path);
    }
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) {
        throwImageFileError("cannot read the background image", path, EIO);
    }
    return bytes;
}

// A temporary file beside `path`, written, synced and renamed over it; removed on any failure.
void writeAtomically(const fs::path& path, std::string_view bytes) {
    // Kept in the image's own folder, since rename cannot cross file systems. For "ab.jpg" the
    // pattern is ".ab.jpg.XXXXXX".
    std::string temporary =
        (path.parent_path() / ("." + path.filename().string() + ".XXXXXX")).string();
    // Replaces the six X in place, so from here on the string names the real file, which the
    // cleanup and the rename rely on.
    const int fd = ::mkostemp(temporary.data(), O_CLOEXEC);
    if (fd < 0) {
        throwImageFileError("cannot create the temporary background image", path.parent_path());
    }
    const auto fail = [&](const char* what) {
        // Saved before close and unlink, either of which may overwrite errno.
        const int code = errno;
        ::close(fd);
        ::unlink(temporary.c_str());
        throwImageFileError(what, temporary, code);
    };
    while (!bytes.empty()) {
        // A write may take only part of the bytes: if 6 of 10 are taken, the next round starts at
        // the seventh. An interrupted call has written nothing and is repeated.
        const auto count = ::write(fd, bytes.data(), bytes.size());
        if (count < 0) {
            if (errno == EINTR) {
                continue;
            }
            fail("cannot write the background image");
        }
        bytes.remove_prefix(static_cast<std::size_t>(count));
    }
    // Has to come before the rename, or a crash could leave the image's name on contents that
    // never reached the disk.
    if (::fsync(fd) != 0) {
        fail("cannot sync the background image");
    }
    // Does not go through fail, which would close the descriptor a second time; Linux releases it
    // even when close reports an error.
    if (::close(fd) != 0) {
        const int code = errno;
        ::unlink(temporary.c_str());
        throwImageFileError("cannot finish the background image", temporary, code);
    }
    if (::rename(temporary.c_str(), path.c_str()) != 0) {
        const int code = errno;
        ::unlink(temporary.c_str());
        throwImageFileError("cannot replace the background image", path, code);
    }
}

}  // namespace

DirectoryWorkspaceBackgroundImageFiles::DirectoryWorkspaceBackgroundImageFiles(
    fs::path directory, BackgroundJPEGEncoder backgroundJPEG)
    : directory_(std::move(directory)), backgroundJPEG_(std::move(backgroundJPEG)) {}

fs::path DirectoryWorkspaceBackgroundImageFiles::userDirectory(std::string_view userID) const {
    return directory_ / local_db::sha256LowerHex(userID);
}

fs::path DirectoryWorkspaceBackgroundImageFiles::imageFile(
    const WorkspaceBackgroundImageScope& scope) const {
    return userDirectory(scope.userID) / (local_db::sha256LowerHex(scope.workspaceID) + ".jpg");
}

QCoro::Task<void> DirectoryWorkspaceBackgroundImageFiles::runOne(std::function<void()> work) {
    // Declared before the guard and so destroyed after it, which keeps the lock alive until it has
    // been released.
    const auto self = shared_from_this();
    const auto guard = co_await lock_.lock();
    // The reference is sound because the function is a parameter and lives in this coroutine's
    // frame until the offloaded call is over.
    co_await runtime::offload([&work] { work(); });
}

QCoro::Task<std::optional<std::string>> DirectoryWorkspaceBackgroundImageFiles::read(
    WorkspaceBackgroundImageScope scope) {
    std::optional<std::string> bytes;
    // Named, not a temporary of the co_await: GCC 12 destroys such temporaries twice.
    std::function<void()> work = [&bytes, file = imageFile(scope)] {
        // No file leaves the result without a value, while an empty file gives an empty string.
        if (isPresentFollowingLinks(file)) {
            bytes = readImage(file);
        }
    };
    co_await runOne(std::move(work));
    co_return bytes;
}

QCoro::Task<std::string> DirectoryWorkspaceBackgroundImageFiles::save(
    std::string image, WorkspaceBackgroundImageScope scope, std::int64_t maximumPixelSize) {
    std::string jpeg;
    std::function<void()> work = [&, encode = backgroundJPEG_, folder = userDirectory(scope.userID),
                                  file = imageFile(scope)] {
        // Encoding comes first, so an image that cannot be encoded leaves neither a new folder nor
        // a temporary file behind.
        jpeg = encode(image, maximumPixelSize);
        fs::create_directories(folder);
        writeAtomically(file, jpeg);
    };
    co_await runOne(std::move(work));
    co_return jpeg;
}

QCoro::Task<void> DirectoryWorkspaceBackgroundImageFiles::remove(
    WorkspaceBackgroundImageScope scope) {
    std::function<void()> work = [file = imageFile(scope)] {
        // Makes removal repeatable: an image that was never saved, or is already gone, is no
        // error.
        if (isPresentFollowingLinks(file)) {
            fs::remove_all(file);
        }
    };
    co_await runOne(std::move(work));
}

QCoro::Task<void> DirectoryWorkspaceBackgroundImageFiles::removeAccount(std::string userID) {
    std::function<void()> work = [folder = userDirectory(userID)] {
        if (isPresentFollowingLinks(folder)) {
            // Takes the images of all the user's workspaces at once, as they share this folder.
            fs::remove_all(folder);
        }
    };
    co_await runOne(std::move(work));
}

}  // namespace quorla::files
