/*
 * Turns a picked photo into an attachment in two thread-pool jobs run one after the other: the
 * first checks the content and reads the file, the second moves the result into the compressor.
 * The coroutine's frame holds the URL and the photo that the jobs refer to.
 */
#include "Files/AttachmentPhotoImporter.h"

#include <optional>
#include <utility>

#include <QMimeDatabase>

#include "Files/AttachmentFileImportError.h"
#include "Files/AttachmentFileImporter.h"
#include "Files/AttachmentImageCompressor.h"
#include "Runtime/Offload.h"

namespace quorla::files::AttachmentPhotoImporter {
namespace {

// What the file holds, whatever its name says.
bool holdsAnImage(const QString& path) {
    const auto type = QMimeDatabase().mimeTypeForFile(path, QMimeDatabase::MatchContent);
    return type.name().startsWith(QStringLiteral("image/"));
}

}  // namespace

QCoro::Task<AttachmentImportedFile> read(QUrl url, bool compressImages) {
    // References only: GCC 12 destroys a temporary of the co_await twice.
    auto importing = [&url] {
        // A URL that is not local skips the content check and goes straight to readFile(), which
        // decides what to do with it.
        if (url.isLocalFile() && !holdsAnImage(url.toLocalFile())) {
            throw AttachmentFileImportError::unsupportedMime;
        }
        return AttachmentFileImporter::readFile(url, std::nullopt, std::nullopt);
    };
    auto photo = co_await runtime::offload(std::move(importing));
    auto preparing = [&photo, compressImages] {
        return AttachmentImageCompressor::prepare(std::move(photo), compressImages);
    };
    co_return co_await runtime::offload(std::move(preparing));
}

}  // namespace quorla::files::AttachmentPhotoImporter
