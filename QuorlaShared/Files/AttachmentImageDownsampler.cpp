/*
 * Decodes a local image file at display size; load runs the blocking image() through
 * runtime::offload and passes on its result.
 */
#include "Files/AttachmentImageDownsampler.h"

#include <algorithm>
#include <utility>

#include "Files/AttachmentImageDownsamplerError.h"
#include "Files/AttachmentImageSource.h"
#include "Runtime/Offload.h"

namespace quorla::files::AttachmentImageDownsampler {

QImage image(const QUrl& url, std::int64_t maxPixelSize) {
    if (!url.isLocalFile()) {
        throw AttachmentImageDownsamplerError::unreadable;
    }
    const auto source = AttachmentImageSource::openFile(url.toLocalFile());
    if (!source) {
        throw AttachmentImageDownsamplerError::unreadable;
    }
    // A limit of 0 or less is raised to 1.
    QImage thumbnail = source->thumbnail(0, std::max<std::int64_t>(maxPixelSize, 1));
    if (thumbnail.isNull()) {
        throw AttachmentImageDownsamplerError::unreadable;
    }
    // With a ratio of 1, Qt's logical size equals the pixel size.
    thumbnail.setDevicePixelRatio(1);
    return thumbnail;
}

// Both parameters are held by value in the coroutine frame, so the reference to `url` stays valid
// until the awaited decode ends.
QCoro::Task<QImage> load(QUrl url, std::int64_t maxPixelSize) {
    // References only: GCC 12 destroys a temporary of the co_await twice.
    auto decoding = [&url, maxPixelSize] { return image(url, maxPixelSize); };
    co_return co_await runtime::offload(std::move(decoding));
}

}  // namespace quorla::files::AttachmentImageDownsampler
