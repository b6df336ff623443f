/*
 * Turns a local file URL into bytes, size, name and MIME type held in memory. The file is checked
 * with stat() first, then read up to one byte past the expected size, and the count read must
 * equal that size exactly. This catches a file that grows or shrinks between the check and the
 * read. Image preparation is a separate last step, so readFile() alone returns the bytes as they
 * are on disk.
 */
#include "Files/AttachmentFileImporter.h"

#include <algorithm>
#include <cerrno>
#include <utility>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QFile>
#include <QFileInfo>
#include <QMimeDatabase>

#include "Files/AttachmentFileImportError.h"
#include "Files/AttachmentImageCompressor.h"
#include "Files/AttachmentImageSource.h"
#include "Runtime/OwnedDescriptor.h"

namespace quorla::files::AttachmentFileImporter {
namespace {

constexpr std::size_t kReadChunkBytes = 1024 * 1024;

// Up to `limit` bytes from the start, read with read(2); the page cache is told the bytes are not
// needed again. One byte past the expected size is enough to tell that a file grew.
std::string readAtMost(const char* path, std::uint64_t limit, std::uint64_t sizeHint) {
    const runtime::OwnedDescriptor file(::open(path, O_RDONLY | O_CLOEXEC));
    if (file.get() < 0) {
        throw AttachmentFileImportError::readFailed;
    }
    std::string bytes;
    // The smaller bound wins, so a large expected size reserves little for a small file: with a
    // limit of 5,000,001 and a 10-byte file, 11 bytes are reserved.
    bytes.reserve(static_cast<std::size_t>(std::min(limit, sizeHint + 1)));
    while (bytes.size() < limit) {
        const auto wanted = static_cast<std::size_t>(
            std::min<std::uint64_t>(kReadChunkBytes, limit - bytes.size()));
        const auto start = bytes.size();
        bytes.resize(start + wanted);
        const auto count = ::read(file.get(), bytes.data() + start, wanted);
        if (count < 0 && errno == EINTR) {
            // Takes back the zero bytes just added, or they would count as file content on the
            // next pass.
            bytes.resize(start);
            continue;
        }
        if (count < 0) {
            throw AttachmentFileImportError::readFailed;
        }
        // Trims the chunk to what arrived; at the end of the file this removes all of it.
        bytes.resize(start + static_cast<std::size_t>(count));
        if (count == 0) {
            break;
        }
    }
    ::posix_fadvise(file.get(), 0, 0, POSIX_FADV_DONTNEED);
    return bytes;
}

QStringList nameFilters() {
    const QMimeDatabase mimes;
    QStringList filters;
    for (const auto& type : AttachmentImageSource::readableMimeTypes()) {
        for (const auto& suffix : mimes.mimeTypeForName(type).suffixes()) {
            filters << "*." + suffix.toLower() << "*." + suffix.toUpper();
        }
    }
    filters.sort();
    filters.removeDuplicates();
    filters << QStringLiteral("*.pdf") << QStringLiteral("*.PDF");
    return filters;
}

}  // namespace

const QStringList& allowedContentTypes() {
    static const QStringList filters = nameFilters();
    return filters;
}

AttachmentImportedFile readFile(const QUrl& url, const std::optional<std::string>& mimeType,
                                std::optional<std::int64_t> expectedByteSize) {
    if (!url.isLocalFile()) {
        throw AttachmentFileImportError::readFailed;
    }
    const QString path = url.toLocalFile();
    const QByteArray encodedPath = QFile::encodeName(path);
    struct stat info {};
    // Refusing anything but a regular file here also keeps open() from blocking on a FIFO that has
    // no writer.
    if (::stat(encodedPath.constData(), &info) != 0 || !S_ISREG(info.st_mode)) {
        throw AttachmentFileImportError::readFailed;
    }
    const std::int64_t expected = expectedByteSize.value_or(info.st_size);
    // Only the caller's value can be negative for a regular file; it is refused before the casts
    // to unsigned below.
    if (expected < 0) {
        throw AttachmentFileImportError::sizeMismatch;
    }
    // With 100 bytes expected the limit is 101: a file grown to 150 yields 101 bytes and one cut
    // to 80 yields 80, and both fail the comparison.
    auto bytes = readAtMost(encodedPath.constData(), static_cast<std::uint64_t>(expected) + 1,
                            static_cast<std::uint64_t>(std::max<off_t>(info.st_size, 0)));
    if (static_cast<std::int64_t>(bytes.size()) != expected) {
        throw AttachmentFileImportError::sizeMismatch;
    }
    return {.bytes = std::move(bytes),
            .byteSize = expected,
            .fileName = QFileInfo(path).fileName().toStdString(),
            .mimeType = mimeType ? *mimeType
                                 : QMimeDatabase()
                                       .mimeTypeForFile(path, QMimeDatabase::MatchExtension)
                                       .name()
                                       .toStdString()};
}

AttachmentImportedFile read(const QUrl& url, bool compressImages,
                            const std::optional<std::string>& mimeType,
                            std::optional<std::int64_t> expectedByteSize) {
    // The size check applies to the file as read, before prepare() gets it.
    return AttachmentImageCompressor::prepare(readFile(url, mimeType, expectedByteSize),
                                              compressImages);
}

}  // namespace quorla::files::AttachmentFileImporter
