// Thumbnails for the attachment management screen, made only from files already in the local
// attachment cache.
#pragma once

#include <memory>
#include <optional>

#include <QCoro/QCoroTask>
#include <QImage>

#include "AppLogic/Attachments/AttachmentCacheScope.h"
#include "Domain/Task/TaskAttachment.h"

namespace quorla::files {
class AttachmentCacheFileStoreActor;
}

namespace quorla::app_composition {

// Never downloads, never touches the cache index and never pins a file.
class AttachmentManagementThumbnailLoader {
public:
    explicit AttachmentManagementThumbnailLoader(
        std::shared_ptr<files::AttachmentCacheFileStoreActor> files);

    // An image of at most 132 pixels on its longer side; none for a PDF or an unknown type, an
    // attachment that names no cache file, a file missing or of another size than the
    // attachment's, and a file that fails to read or decode.
    [[nodiscard]] QCoro::Task<std::optional<QImage>> load(app_logic::AttachmentCacheScope scope,
                                                          domain::TaskAttachment attachment) const;

    static constexpr int kMaximumPixelSize = 132;

private:
    std::shared_ptr<files::AttachmentCacheFileStoreActor> files_;
};

}  // namespace quorla::app_composition
