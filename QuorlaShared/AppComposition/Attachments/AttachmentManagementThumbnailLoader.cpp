/*
 * Turns one attachment into a small image in stages, each of which can end the load without one.
 * The attachment's type and metadata give a cache key, a closure run on the file store actor
 * checks the file behind that key and hands back its path, and the downsampler decodes from that
 * path. Exceptions from the store or the decoder become an empty optional, so a caller can't tell
 * them from a file that isn't cached.
 */
#include "AppComposition/Attachments/AttachmentManagementThumbnailLoader.h"

#include <cstdint>
#include <filesystem>
#include <string>
#include <utility>

#include <QString>
#include <QUrl>

#include "AppLogic/Attachments/AttachmentCacheLogic.h"
#include "AppLogic/Attachments/AttachmentCacheMetadata.h"
#include "AppLogic/Attachments/AttachmentManagementLogic.h"
#include "Domain/Core/RawValue.h"
#include "Domain/Task/AttachmentMimeType.h"
#include "Files/AttachmentCacheFileStoreActor.h"
#include "Files/AttachmentImageDownsampler.h"

namespace quorla::app_composition {

AttachmentManagementThumbnailLoader::AttachmentManagementThumbnailLoader(
    std::shared_ptr<files::AttachmentCacheFileStoreActor> files)
    : files_(std::move(files)) {}

QCoro::Task<std::optional<QImage>> AttachmentManagementThumbnailLoader::load(
    app_logic::AttachmentCacheScope scope, domain::TaskAttachment attachment) const {
    const auto kind = domain::fromRawValue<domain::AttachmentMimeType>(attachment.mimeType.value);
    if (!kind || *kind == domain::AttachmentMimeType::pdf) {
        co_return std::nullopt;
    }
    // A size that is no whole 64-bit number names no leaf, or one whose file size never equals it.
    const auto leaf = app_logic::AttachmentCacheLogic::finalFileLeaf(
        {.attachmentId = attachment.id,
         .byteSize = app_logic::AttachmentManagementLogic::clampedInteger(attachment.byteSize),
         .contentHash = attachment.contentHash,
         .mimeType = *kind});
    if (!leaf) {
        co_return std::nullopt;
    }
    const auto key = app_logic::AttachmentCacheLogic::scopedFileKey(scope, *leaf);
    const double byteSize = attachment.byteSize;
    std::optional<std::filesystem::path> path;
    try {
        // Existence, size and path are settled in one closure, so a path comes back only for a
        // file that passed both checks.
        auto checking = files_->run([key, byteSize](const files::AttachmentCacheFileStore& store)
                                        -> std::optional<std::filesystem::path> {
            if (!store.exists(key)) {
                return std::nullopt;
            }
            const auto size = store.byteSize(key);
            // Compared as doubles without rounding: a declared size of 2048.5 matches neither a
            // file of 2048 bytes nor one of 2049.
            if (!size || static_cast<double>(*size) != byteSize) {
                return std::nullopt;
            }
            return store.reference(key);
        });
        path = co_await std::move(checking);
    } catch (...) {
        co_return std::nullopt;
    }
    if (!path) {
        co_return std::nullopt;
    }
    // Nothing pins the file between the check and the decode, so it may be gone by now; awaiting
    // inside the try turns that failure into no image.
    try {
        auto decoding = files::AttachmentImageDownsampler::load(
            QUrl::fromLocalFile(QString::fromStdString(path->string())), kMaximumPixelSize);
        co_return co_await std::move(decoding);
    } catch (...) {
        co_return std::nullopt;
    }
}

}  // namespace quorla::app_composition
