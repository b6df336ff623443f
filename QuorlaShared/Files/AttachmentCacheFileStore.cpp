/*
 * Keeps the cache's files below one canonical root and turns keys into paths there. Methods that
 * take a file key first pass it through resolve, which applies the grammar and looks for links;
 * only then do they read or change anything. Whole-file reads and writes share two helpers, and
 * downloads are renamed in, or copied when they lie on another file system. The store's one field
 * is its root, so what is present is asked of the disk at each call.
 */
#include "Files/AttachmentCacheFileStore.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <system_error>
#include <utility>

#include "AppLogic/Attachments/AttachmentCacheFileStorePort.h"
#include "Domain/Text/UnicodeText.h"
#include "Files/AppGroupCachesDirectory.h"
#include "Files/AttachmentCacheFileKeys.h"
#include "Files/AttachmentFileStoreError.h"
#include "LocalDBModel/Core/Sha256.h"
#include "Runtime/OwnedDescriptor.h"

namespace quorla::files {

namespace fs = std::filesystem;

namespace {

// 256 * 1024 = 262,144 bytes per read at most, so copying a 1 MiB download takes at least four
// reads and a last one that returns 0.
constexpr std::size_t kCopyChunkBytes = 256 * 1024;
// Cached attachments are the user's own data: no other account reads them.
constexpr mode_t kFileMode = 0600;

// The default argument is evaluated at the call, so errno is read before building the exception
// can change it. Call this directly after the failed system call.
[[noreturn]] void throwFileError(const char* what, const fs::path& path, int code = errno) {
    throw fs::filesystem_error(what, path, std::error_code(code, std::generic_category()));
}

// Closes on destruction; close() reports a failed close of a file written to.
class Descriptor {
public:
    explicit Descriptor(int fd) : owned_(fd) {}

    [[nodiscard]] int get() const { return owned_.get(); }

    // release() gives up ownership first, so the destructor does not close the same number again,
    // which by then could belong to another file.
    void close(const fs::path& path) {
        if (::close(owned_.release()) != 0) {
            throwFileError("cannot finish writing the file", path);
        }
    }

private:
    runtime::OwnedDescriptor owned_;
};

// Whether anything, a dangling link included, is at `path`; other failures to look are thrown.
bool isPresent(const fs::path& path) {
    std::error_code error;
    const auto status = fs::symlink_status(path, error);
    // Tested before `error`, because a missing path can set the error as well and is an ordinary
    // answer here.
    if (status.type() == fs::file_type::not_found) {
        return false;
    }
    if (error) {
        throw fs::filesystem_error("cannot read the item's attributes", path, error);
    }
    return true;
}

// Reads until read() returns 0; the size from fstat only sets the first buffer, so a file that
// grows or shrinks meanwhile still ends at its real end.
std::string readWholeFile(const fs::path& path) {
    Descriptor file(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW));
    if (file.get() < 0) {
        throwFileError("cannot open the file", path);
    }
    struct stat info {};
    if (::fstat(file.get(), &info) != 0) {
        throwFileError("cannot read the file's size", path);
    }
    // One byte more than the size, so a file that has not grown ends in one more read.
    std::string bytes(static_cast<std::size_t>(std::max<off_t>(info.st_size, 0)) + 1, '\0');
    std::size_t used = 0;
    for (;;) {
        // A 10-byte file gets an 11-byte buffer: one read fills 10, the next finds the end. A full
        // buffer must grow first, since a read of 0 bytes returns 0 and would pass for the end of
        // the file.
        if (used == bytes.size()) {
            bytes.resize(bytes.size() * 2);
        }
        const auto count = ::read(file.get(), bytes.data() + used, bytes.size() - used);
        if (count < 0) {
            // A signal interrupted the call before any byte was read; asking again loses nothing.
            if (errno == EINTR) {
                continue;
            }
            throwFileError("cannot read the file", path);
        }
        if (count == 0) {
            break;
        }
        used += static_cast<std::size_t>(count);
    }
    bytes.resize(used);
    // The cache reads a file whole, once; keeping its pages would only push out others.
    ::posix_fadvise(file.get(), 0, 0, POSIX_FADV_DONTNEED);
    return bytes;
}

// write() may take fewer bytes than offered: if 4 of 10 are accepted, the view moves on and the
// next round offers the other 6.
void writeAll(int fd, std::string_view bytes, const fs::path& path) {
    while (!bytes.empty()) {
        const auto count = ::write(fd, bytes.data(), bytes.size());
        if (count < 0) {
            if (errno == EINTR) {
                continue;
            }
            throwFileError("cannot write the file", path);
        }
        bytes.remove_prefix(static_cast<std::size_t>(count));
    }
}

// O_TRUNC empties an existing file at opening, so a later failure leaves it cut short. The mode
// applies only to a file created here; an existing one keeps its own.
void writeWholeFile(const fs::path& path, std::string_view bytes) {
    fs::create_directories(path.parent_path());
    Descriptor file(
        ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW, kFileMode));
    if (file.get() < 0) {
        throwFileError("cannot open the file for writing", path);
    }
    writeAll(file.get(), bytes, path);
    // Closed explicitly, because some write errors appear only at close and the destructor has no
    // way to report them to the caller.
    file.close(path);
}

// The copy never replaces anything at `destination`; a partial copy is removed, and the source
// goes only once the copy is complete.
void copyThenUnlink(const fs::path& source, const fs::path& destination) {
    Descriptor in(::open(source.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW));
    if (in.get() < 0) {
        throwFileError("cannot open the download", source);
    }
    // O_EXCL fails if anything is at the destination. This stays outside the try block, whose
    // handler unlinks the destination: inside it, a refused copy would delete the file that was
    // already there.
    Descriptor out(::open(destination.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW,
                          kFileMode));
    if (out.get() < 0) {
        throwFileError("cannot create the cached file", destination);
    }
    try {
        std::string chunk(kCopyChunkBytes, '\0');
        for (;;) {
            const auto count = ::read(in.get(), chunk.data(), chunk.size());
            if (count < 0) {
                if (errno == EINTR) {
                    continue;
                }
                throwFileError("cannot read the download", source);
            }
            if (count == 0) {
                break;
            }
            writeAll(out.get(), std::string_view(chunk.data(), static_cast<std::size_t>(count)),
                     destination);
        }
        // A failed close must be noticed while the source still exists, so the unlink comes after
        // it.
        out.close(destination);
        // If the source cannot be removed, the handler deletes the finished copy, so the download
        // stays where it was and the call can be repeated.
        if (::unlink(source.c_str()) != 0) {
            throwFileError("cannot remove the moved download", source);
        }
    } catch (...) {
        ::unlink(destination.c_str());
        throw;
    }
}

}  // namespace

AttachmentCacheFileStore::AttachmentCacheFileStore(fs::path root) : rootURL_(std::move(root)) {}

AttachmentCacheFileStore AttachmentCacheFileStore::create(std::optional<fs::path> cachesDirectory) {
    if (!cachesDirectory) {
        cachesDirectory = appGroupCachesDirectory();
        fs::create_directories(*cachesDirectory);
    }
    const auto root = *cachesDirectory / "task-app-workspace-artifacts" / "v1";
    fs::create_directories(root);
    // canonical() needs an existing path, hence after the creation. It resolves links above the
    // root, so that listFileKeys can compare canonical file paths with the root as plain text.
    return AttachmentCacheFileStore(fs::canonical(root));
}

// Appends the key to the root one component at a time and inspects each on disk, so a link in the
// middle is found as well as one at the end. The answer holds for the moment of the look; the
// opens add O_NOFOLLOW for the last component.
fs::path AttachmentCacheFileStore::resolve(std::string_view key) const {
    if (!isValidFileKey(key)) {
        throw AttachmentFileStoreError::invalidFileKey;
    }
    auto path = rootURL_;
    // Below the first missing component nothing can exist, so nothing more needs a look.
    bool present = true;
    std::size_t start = 0;
    while (start < key.size()) {
        // For the last component find() returns npos and min() makes it the key's length:
        // "index.v1.json" gives 13, start becomes 14 and the loop ends.
        const auto slash = std::min(key.find('/', start), key.size());
        const auto component = key.substr(start, slash - start);
        start = slash + 1;
        if (component.empty()) {
            continue;
        }
        path /= component;
        if (!present) {
            continue;
        }
        std::error_code error;
        const auto status = fs::symlink_status(path, error);
        // Missing is no error here: keys of files still to be written must resolve too.
        if (status.type() == fs::file_type::not_found) {
            present = false;
        } else if (error) {
            throw fs::filesystem_error("cannot read the item's attributes", path, error);
        } else if (fs::is_symlink(status)) {
            // Dangling links too: writing through one would create its target outside the root.
            throw AttachmentFileStoreError::invalidFileKey;
        }
    }
    return path;
}

// status() follows links, but resolve has just refused any on the path, so the type and size are
// those of the item itself.
std::optional<std::int64_t> AttachmentCacheFileStore::byteSize(std::string_view key) const {
    const auto path = resolve(key);
    std::error_code error;
    const auto status = fs::status(path, error);
    if (status.type() == fs::file_type::not_found) {
        return std::nullopt;
    }
    if (error) {
        throw fs::filesystem_error("cannot read the item's attributes", path, error);
    }
    if (!fs::is_regular_file(status)) {
        throw AttachmentFileStoreError::invalidFile;
    }
    return static_cast<std::int64_t>(fs::file_size(path));
}

bool AttachmentCacheFileStore::exists(std::string_view key) const {
    return isPresent(resolve(key));
}

std::vector<std::string> AttachmentCacheFileStore::listFileKeys() const {
    // The iterator's constructor fails on a missing folder, so a root deleted since creation is
    // made again and gives an empty list.
    fs::create_directories(rootURL_);
    std::error_code error;
    fs::recursive_directory_iterator walk(rootURL_, fs::directory_options::none, error);
    if (error) {
        throw AttachmentFileStoreError::invalidFile;
    }
    // The final slash matters: without it the root "/c/v1" would also match "/c/v10/x". It also
    // makes the remainder start directly with the key.
    const auto prefix = rootURL_.native() + "/";
    std::vector<std::string> keys;
    std::error_code walkError;
    while (walk != fs::recursive_directory_iterator()) {
        const auto& entry = *walk;
        const auto status = entry.symlink_status(error);
        if (error) {
            throw fs::filesystem_error("cannot read the item's attributes", entry.path(), error);
        }
        if (fs::is_symlink(status)) {
            // The link itself is not listed either, since resolve would refuse its key.
            walk.disable_recursion_pending();
        } else if (fs::is_regular_file(status)) {
            const auto resolved = fs::canonical(entry.path());
            if (!resolved.native().starts_with(prefix)) {
                throw AttachmentFileStoreError::invalidFile;
            }
            auto key = resolved.native().substr(prefix.size());
            // A regular file whose name the grammar refuses is left out without an error, so each
            // listed key is one the other methods accept as text.
            if (isValidFileKey(key)) {
                keys.push_back(std::move(key));
            }
        }
        // A failed increment turns the iterator into the end iterator, which alone would look like
        // a complete walk; the error is kept apart and thrown after the loop.
        walk.increment(walkError);
        if (walkError) {
            break;
        }
    }
    if (walkError) {
        throw fs::filesystem_error("cannot walk the cache folder", rootURL_, walkError);
    }
    // Directory order is unspecified; sorting makes the result the same for the same files.
    std::ranges::sort(keys);
    return keys;
}

// Differs from readBytes only in the UTF-8 check, made on the whole text after reading; writeText
// makes no such check.
std::string AttachmentCacheFileStore::readText(std::string_view key) const {
    auto text = readWholeFile(resolve(key));
    if (!domain::isWellFormedUtf8(text)) {
        throw app_logic::AttachmentCacheTextNotUTF8();
    }
    return text;
}

void AttachmentCacheFileStore::writeText(std::string_view key, std::string_view value) const {
    writeWholeFile(resolve(key), value);
}

std::string AttachmentCacheFileStore::readBytes(std::string_view key) const {
    return readWholeFile(resolve(key));
}

void AttachmentCacheFileStore::writeBytes(std::string_view key, std::string_view bytes) const {
    writeWholeFile(resolve(key), bytes);
}

fs::path AttachmentCacheFileStore::reference(std::string_view key) const {
    return resolve(key);
}

// remove_all takes a folder with its contents, so a key whose leaf is a folder is removed whole.
void AttachmentCacheFileStore::remove(std::string_view key) const {
    const auto path = resolve(key);
    if (isPresent(path)) {
        fs::remove_all(path);
    }
}

// Both keys are resolved before the parent folders are created, so a refused key changes nothing
// on disk.
void AttachmentCacheFileStore::move(std::string_view source, std::string_view destination) const {
    const auto from = resolve(source);
    const auto to = resolve(destination);
    fs::create_directories(to.parent_path());
    if (::rename(from.c_str(), to.c_str()) != 0) {
        throw std::system_error(errno != 0 ? errno : EIO, std::generic_category());
    }
}

// The source is a path outside the key grammar, so it gets checks of its own: absolute, present
// and a regular file. They come before the destination's folders are created.
void AttachmentCacheFileStore::adoptDownload(const fs::path& source,
                                             std::string_view destination) const {
    if (!source.is_absolute()) {
        throw AttachmentFileStoreError::invalidFile;
    }
    const auto to = resolve(destination);
    std::error_code error;
    const auto status = fs::symlink_status(source, error);
    if (error) {
        throw fs::filesystem_error("cannot find the download", source, error);
    }
    // A link or folder moved in would make the key unusable, as keys never pass a link.
    if (!fs::is_regular_file(status)) {
        throw AttachmentFileStoreError::invalidFile;
    }
    fs::create_directories(to.parent_path());
    // RENAME_NOREPLACE makes the check for an existing destination and the rename one step in the
    // kernel; a look beforehand would leave a gap in which a file could appear and be replaced.
    if (::renameat2(AT_FDCWD, source.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) {
        return;
    }
    // Only EXDEV, source and destination on different file systems, leads to the copy. An occupied
    // destination gives EEXIST and is thrown here.
    if (errno != EXDEV) {
        throw fs::filesystem_error("cannot move the download", source, to,
                                   std::error_code(errno, std::generic_category()));
    }
    copyThenUnlink(source, to);
}

// Creates the folders but not the file, so the path is not reserved: a second call before the
// download starts returns it again.
fs::path AttachmentCacheFileStore::prepareDownload(std::string_view key) const {
    auto path = resolve(key);
    if (isPresent(path)) {
        throw AttachmentFileStoreError::invalidFile;
    }
    fs::create_directories(path.parent_path());
    return path;
}

// resolve accepts file keys only, and a bare scope key is none, so a leaf is added for the check
// and parent_path() takes it off again.
void AttachmentCacheFileStore::removeScope(std::string_view scopeKey) const {
    if (!files::isValidScopeKey(scopeKey)) {
        throw AttachmentFileStoreError::invalidScope;
    }
    // The probe is never created; resolving it checks the scope's path for links.
    const auto folder = resolve(std::string(scopeKey) + "/.partial-scope-probe").parent_path();
    if (isPresent(folder)) {
        fs::remove_all(folder);
    }
}

void AttachmentCacheFileStore::removeDirectory(std::string_view scopeKey) const {
    removeScope(scopeKey);
}

bool AttachmentCacheFileStore::isValidScopeKey(std::string_view text) {
    // The qualifier is needed: inside the class the plain name means this member, which would call
    // itself without end.
    return files::isValidScopeKey(text);
}

std::string AttachmentCacheFileStore::sha256Hex(std::string_view bytes) {
    return local_db::sha256LowerHex(bytes);
}

// Text of whatever length or characters becomes 64 hex digits, which is what isValidScopeKey
// requires at both digest positions, so a name holding "/" or ".." cannot alter the path.
std::string AttachmentCacheFileStore::namespaceOf(std::string_view text) {
    return sha256Hex(text);
}

}  // namespace quorla::files
