// Display images for previews, thumbnails and the image viewer, decoded from a file straight at
// the size asked for.
#pragma once

#include <cstdint>

#include <QCoro/QCoroTask>
#include <QImage>
#include <QUrl>

namespace quorla::files::AttachmentImageDownsampler {

// Image 0 of the local file at `url`, upright, its longer side max(maxPixelSize, 1) or its own when
// smaller; the image's size is its pixels. Throws AttachmentImageDownsamplerError::unreadable for a
// URL that is no local file and for a file that decodes to nothing. Blocking: off the main thread.
[[nodiscard]] QImage image(const QUrl& url, std::int64_t maxPixelSize);

// image() on the thread pool. Cancelling the caller does not stop the decode; the task ends with
// it.
[[nodiscard]] QCoro::Task<QImage> load(QUrl url, std::int64_t maxPixelSize);

}  // namespace quorla::files::AttachmentImageDownsampler
