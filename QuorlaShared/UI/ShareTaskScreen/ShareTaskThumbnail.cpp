/*
 * Turns a shared file's bytes into a small QImage. The MIME type picks one of two readers, which
 * share a read-only buffer over the caller's bytes and the same fitting step. Failure in either
 * reader comes out as a null image.
 */
#include "UI/ShareTaskScreen/ShareTaskThumbnail.h"

#include <algorithm>

#include <QBuffer>
#include <QByteArray>
#include <QImageReader>
#include <QPdfDocument>
#include <QSize>
#include <QSizeF>

namespace quorla::ui {
namespace {

constexpr QSizeF kPageThumbnailSize(112, 136);
constexpr int kPictureThumbnailSide = 256;

// A 612 x 792 page in a 112 x 136 box is limited by its height, giving 105 x 136. The floor of 1
// matters for extreme shapes: 10000 x 10 in 256 x 256 would round to a height of 0.
QSize fittedSize(const QSizeF& size, const QSizeF& box) {
    const QSizeF fitted = size.scaled(box, Qt::KeepAspectRatio);
    return {std::max(1, qRound(fitted.width())), std::max(1, qRound(fitted.height()))};
}

QImage pageThumbnail(QBuffer& buffer) {
    QPdfDocument document;
    document.load(&buffer);
    if (document.status() != QPdfDocument::Status::Ready || document.pageCount() < 1) {
        return {};
    }
    const QSizeF page = document.pagePointSize(0);
    if (page.width() <= 0 || page.height() <= 0) {
        return {};
    }
    return document.render(0, fittedSize(page, kPageThumbnailSize));
}

QImage pictureThumbnail(QBuffer& buffer) {
    QImageReader reader(&buffer);
    reader.setAutoTransform(true);
    const QSize size = reader.size();
    // An unknown size skips the scaling, so the picture is read at full size.
    if (size.isValid() && std::max(size.width(), size.height()) > kPictureThumbnailSide) {
        reader.setScaledSize(
            fittedSize(size, QSizeF(kPictureThumbnailSide, kPictureThumbnailSide)));
    }
    return reader.read();
}

}  // namespace

QImage makeShareTaskThumbnail(const std::string& data, const std::string& mimeType) {
    // The bytes are only read here, so the buffer need not own them.
    QByteArray bytes = QByteArray::fromRawData(data.data(), static_cast<qsizetype>(data.size()));
    QBuffer buffer(&bytes);
    if (!buffer.open(QIODevice::ReadOnly)) {
        return {};
    }
    return mimeType == "application/pdf" ? pageThumbnail(buffer) : pictureThumbnail(buffer);
}

}  // namespace quorla::ui
