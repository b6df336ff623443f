#include "MacUpdater/Install/UpdateArchiveExtraction.h"

#include <exception>
#include <memory>
#include <string>
#include <thread>

#include <locale.h>
#include <sched.h>
#include <unistd.h>

#include <archive.h>
#include <archive_entry.h>

#include "MacUpdater/Install/UpdateArchivePaths.h"
#include "MacUpdater/MacUpdaterErrorCodes.h"
#include "MacUpdater/UpdaterError.h"
#include "Runtime/CancellationError.h"

namespace quorla::mac_updater {

namespace {

constexpr std::size_t kArchiveReadBlockBytes = 1024 * 1024;
// The disk writer refuses a path with "..", an absolute path, and a path through a link on disk.
constexpr int kUpdateExtractFlags = ARCHIVE_EXTRACT_SECURE_SYMLINKS |
                                    ARCHIVE_EXTRACT_SECURE_NODOTDOT |
                                    ARCHIVE_EXTRACT_SECURE_NOABSOLUTEPATHS;

struct ArchiveReaderFree {
    void operator()(struct archive* reader) const { archive_read_free(reader); }
};
struct ArchiveWriterFree {
    void operator()(struct archive* writer) const { archive_write_free(writer); }
};
using ArchiveReader = std::unique_ptr<struct archive, ArchiveReaderFree>;
using ArchiveWriter = std::unique_ptr<struct archive, ArchiveWriterFree>;

// The C locale on the calling thread for the life of the object. libarchive converts the UTF-8
// names of a pax header to the locale's encoding and composes them on the way (NFC), so a
// decomposed "é" would be written as another name; in the C locale it cannot convert them and
// keeps the bytes the archive holds (with a warning).
class ThreadCLocale {
public:
    ThreadCLocale() : locale_(::newlocale(LC_ALL_MASK, "C", nullptr)) {
        if (locale_ == nullptr) {
            throw UpdaterError(std::string(kUpdaterFilesError));
        }
        previous_ = ::uselocale(locale_);
    }
    ~ThreadCLocale() {
        ::uselocale(previous_);
        ::freelocale(locale_);
    }
    ThreadCLocale(const ThreadCLocale&) = delete;
    ThreadCLocale& operator=(const ThreadCLocale&) = delete;

private:
    locale_t locale_;
    locale_t previous_ = nullptr;
};

[[noreturn]] void refuseArchive() {
    throw UpdaterError(std::string(kUpdaterArchiveError));
}

// Refuses what an update never holds, before anything of the entry is written.
void checkUpdateArchiveEntry(struct archive_entry* entry, std::uint64_t maximumBytes,
                             std::uint64_t& declaredBytes) {
    const char* path = archive_entry_pathname(entry);
    if (path == nullptr || !isContainedArchivePath(path) ||
        archive_entry_hardlink(entry) != nullptr) {
        refuseArchive();
    }
    switch (archive_entry_filetype(entry)) {
        case AE_IFDIR:
            return;
        case AE_IFLNK: {
            const char* target = archive_entry_symlink(entry);
            if (target == nullptr || !isContainedLinkTarget(path, target)) {
                refuseArchive();
            }
            return;
        }
        case AE_IFREG: {
            const la_int64_t size = archive_entry_size(entry);
            if (size < 0 || static_cast<std::uint64_t>(size) > maximumBytes - declaredBytes) {
                refuseArchive();
            }
            declaredBytes += static_cast<std::uint64_t>(size);
            return;
        }
        default:
            refuseArchive();
    }
}

void copyUpdateArchiveData(struct archive* reader, struct archive* writer,
                           std::uint64_t maximumBytes, std::uint64_t& unpackedBytes,
                           const std::function<void(std::uint64_t)>& consumed,
                           const std::atomic<bool>& stop) {
    for (;;) {
        const void* block = nullptr;
        std::size_t size = 0;
        la_int64_t offset = 0;
        const int read = archive_read_data_block(reader, &block, &size, &offset);
        if (read == ARCHIVE_EOF) {
            return;
        }
        if (read < ARCHIVE_WARN || size > maximumBytes - unpackedBytes) {
            refuseArchive();
        }
        unpackedBytes += size;
        if (archive_write_data_block(writer, block, size, offset) < ARCHIVE_WARN) {
            refuseArchive();
        }
        if (stop) {
            throw runtime::CancellationError();
        }
        consumed(static_cast<std::uint64_t>(archive_filter_bytes(reader, -1)));
    }
}

void unpackUpdateArchive(struct archive* reader, struct archive* writer, std::uint64_t maximumBytes,
                         const std::function<void(std::uint64_t)>& consumed,
                         const std::atomic<bool>& stop) {
    std::uint64_t declaredBytes = 0;
    std::uint64_t unpackedBytes = 0;
    for (;;) {
        if (stop) {
            throw runtime::CancellationError();
        }
        struct archive_entry* entry = nullptr;
        const int header = archive_read_next_header(reader, &entry);
        if (header == ARCHIVE_EOF) {
            break;
        }
        if (header < ARCHIVE_WARN) {
            refuseArchive();
        }
        checkUpdateArchiveEntry(entry, maximumBytes, declaredBytes);
        archive_entry_set_perm(entry, archive_entry_perm(entry) & 0777);
        if (archive_write_header(writer, entry) < ARCHIVE_WARN) {
            refuseArchive();
        }
        if (archive_entry_filetype(entry) == AE_IFREG) {
            copyUpdateArchiveData(reader, writer, maximumBytes, unpackedBytes, consumed, stop);
        }
        if (archive_write_finish_entry(writer) < ARCHIVE_WARN) {
            refuseArchive();
        }
        consumed(static_cast<std::uint64_t>(archive_filter_bytes(reader, -1)));
    }
    // The folders' own permissions are set only now.
    if (archive_write_close(writer) < ARCHIVE_WARN) {
        refuseArchive();
    }
}

}  // namespace

void extractUpdateArchive(const std::filesystem::path& archive,
                          const std::filesystem::path& staging,
                          const std::function<void(std::uint64_t consumed)>& consumed,
                          const std::atomic<bool>& stop, std::uint64_t maximumBytes) {
    std::exception_ptr failure;
    // The disk writer resolves entry paths against the working folder and reads the umask by
    // setting it: on a thread with file system attributes (and a locale) of its own, the rest of
    // the process keeps its working folder, umask and locale.
    std::thread unpacking([&] {
        try {
            const ThreadCLocale names;
            ArchiveReader reader(archive_read_new());
            if (!reader || archive_read_support_filter_gzip(reader.get()) != ARCHIVE_OK ||
                archive_read_support_format_tar(reader.get()) != ARCHIVE_OK ||
                archive_read_open_filename(reader.get(), archive.c_str(), kArchiveReadBlockBytes) !=
                    ARCHIVE_OK) {
                refuseArchive();
            }
            if (::unshare(CLONE_FS) != 0 || ::chdir(staging.c_str()) != 0) {
                throw UpdaterError(std::string(kUpdaterFilesError));
            }
            // Made only here: it reads the umask as it is made.
            ArchiveWriter writer(archive_write_disk_new());
            if (!writer ||
                archive_write_disk_set_options(writer.get(), kUpdateExtractFlags) != ARCHIVE_OK) {
                throw UpdaterError(std::string(kUpdaterFilesError));
            }
            unpackUpdateArchive(reader.get(), writer.get(), maximumBytes, consumed, stop);
        } catch (...) {
            failure = std::current_exception();
        }
    });
    unpacking.join();
    if (failure) {
        std::rethrow_exception(failure);
    }
}

}  // namespace quorla::mac_updater
