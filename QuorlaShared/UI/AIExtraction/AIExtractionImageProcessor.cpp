/*
 * Brings photos and PDF pages to one bounded JPEG form. jpeg scales, flattens and encodes a single
 * picture; pdf renders pages at their final size and passes each through jpeg, so both sources
 * share the same encoding. Any failure yields none, and pdf then drops the pages it had already
 * prepared.
 */
#include "UI/AIExtraction/AIExtractionImageProcessor.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include <QBuffer>
#include <QImage>
#include <QImageWriter>
#include <QPainter>
#include <QPdfDocument>
#include <QSize>
#include <QSizeF>
#include <QString>

namespace quorla::ui::AIExtractionImageProcessor {

namespace {

// Halves round away from zero, as std::round does.
int roundedSide(double side) {
    // The floor of 1 keeps very thin pictures drawable: 10000 x 2 scales to 1568 x 0.31, which
    // would round to a height of 0.
    return std::max(1, static_cast<int>(std::round(side)));
}

}  // namespace

std::optional<std::string> jpeg(const QImage& image) {
    if (image.isNull() || image.width() <= 0 || image.height() <= 0) {
        return std::nullopt;
    }
    const double width = image.width();
    const double height = image.height();
    // The cap of 1.0 prevents enlarging: 4032 x 3024 gets 0.389 and becomes 1568 x 1176, while 800
    // x 600 stays as it is.
    const double scale = std::min(longestEdge / std::max(width, height), 1.0);
    QImage canvas(roundedSide(width * scale), roundedSide(height * scale), QImage::Format_RGB32);
    if (canvas.isNull()) {
        return std::nullopt;
    }
    canvas.fill(Qt::white);
    {
        // The painter lives in its own block so that it has finished with the canvas before the
        // encoder reads it.
        QPainter painter(&canvas);
        if (!painter.isActive()) {
            return std::nullopt;
        }
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.drawImage(QRectF(0, 0, canvas.width(), canvas.height()), image);
    }

    QByteArray encoded;
    QBuffer buffer(&encoded);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "jpeg");
    writer.setQuality(static_cast<int>(std::lround(jpegQuality * 100)));
    if (!writer.write(canvas)) {
        return std::nullopt;
    }
    return std::string(encoded.constData(), static_cast<std::size_t>(encoded.size()));
}

std::optional<AIExtractionPDFImages> pdf(const QString& path, std::int64_t limit) {
    if (limit <= 0) {
        return std::nullopt;
    }
    QPdfDocument document;
    if (document.load(path) != QPdfDocument::Error::None || document.pageCount() < 1) {
        return std::nullopt;
    }
    const int pages = static_cast<int>(std::min<std::int64_t>(limit, document.pageCount()));
    AIExtractionPDFImages prepared;
    prepared.images.reserve(static_cast<std::size_t>(pages));
    for (int page = 0; page < pages; ++page) {
        // Already the shown size: a page turned by 90 or 270 degrees comes with its sides swapped.
        // A page the library cannot read answers -1 x -1.
        const QSizeF shown = document.pagePointSize(page);
        // Written as a negated comparison so that a NaN side is refused along with zero and
        // negative ones.
        if (!(shown.width() > 0) || !(shown.height() > 0)) {
            return std::nullopt;
        }
        // A page of 612 x 792 points gets a scale of 1.98 and renders at 1212 x 1568, so jpeg then
        // has nothing left to reduce.
        const double scale = longestEdge / std::max(shown.width(), shown.height());
        const QImage rendered = document.render(
            page, QSize(roundedSide(shown.width() * scale), roundedSide(shown.height() * scale)));
        std::optional<std::string> encoded = jpeg(rendered);
        if (!encoded) {
            return std::nullopt;
        }
        prepared.images.push_back(std::move(*encoded));
    }
    prepared.pageCount = document.pageCount();
    return prepared;
}

}  // namespace quorla::ui::AIExtractionImageProcessor
