/*
 * Carries a picked image through decoding, a square crop on white, JPEG encoding and the metadata
 * checks. process runs the whole path and ends in finish, which can also be called alone on a JPEG
 * that is already encoded. Each step hands its result to the next by value and nothing is kept
 * between calls. A step that fails throws, so no partial image is returned.
 */
#include "AppComposition/WorkspaceSharing/ProfileImage/WorkspaceSharingProfileImageProcessor.h"

#include <algorithm>
#include <cmath>

#include <QBuffer>
#include <QByteArray>
#include <QImage>
#include <QImageIOHandler>
#include <QImageReader>
#include <QImageWriter>
#include <QPainter>
#include <QRectF>

#include "AppComposition/WorkspaceSharing/ProfileImage/WorkspaceSharingProfileImageError.h"
#include "AppLogic/WorkspaceSharing/ProfileImageByteInspection.h"

namespace quorla::app_composition::WorkspaceSharingProfileImageProcessor {
namespace {

using ProcessingError = WorkspaceSharingProfileImageError;
constexpr int kCanvasSide = WorkspaceSharingProcessedProfileImage::kSide;

// A large JPEG is decoded straight at the size whose shorter side is the canvas's, which spares
// most of the decoding; the aspect ratio is kept, so the crop is the same.
void decodeNoLargerThanNeeded(QImageReader& reader) {
    const QSize stored = reader.size();
    const int shorter = std::min(stored.width(), stored.height());
    // An unknown size reads as -1 x -1, so it also stops here and the picture is decoded in full.
    if (reader.format() != "jpeg" || shorter <= kCanvasSide ||
        !reader.supportsOption(QImageIOHandler::ScaledSize)) {
        return;
    }
    // Rounding up keeps both sides from falling short of the canvas: 3001 x 2048 has the scale
    // 0.25 and is decoded at 751 x 512. The size is in the stored orientation, before any EXIF
    // rotation, which does not matter to the shorter side.
    const double scale = static_cast<double>(kCanvasSide) / shorter;
    reader.setScaledSize(QSize(static_cast<int>(std::ceil(stored.width() * scale)),
                               static_cast<int>(std::ceil(stored.height() * scale))));
}

QImage decodedPicture(std::string_view picked) {
    QByteArray data(picked.data(), static_cast<qsizetype>(picked.size()));
    QBuffer buffer(&data);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    // The rotation has to be in the pixels, because the orientation tag does not survive the later
    // removal of metadata.
    reader.setAutoTransform(true);
    decodeNoLargerThanNeeded(reader);
    QImage image = reader.read();
    if (image.isNull()) {
        throw ProcessingError(ProcessingError::Case::decodingFailed);
    }
    return image;
}

QImage drawnOnWhite(const QImage& image) {
    QImage canvas(kCanvasSide, kCanvasSide, QImage::Format_RGB888);
    if (canvas.isNull()) {
        throw ProcessingError(ProcessingError::Case::decodingFailed);
    }
    canvas.fill(Qt::white);
    QPainter painter;
    if (!painter.begin(&canvas)) {
        throw ProcessingError(ProcessingError::Case::decodingFailed);
    }
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    const double width = image.width();
    const double height = image.height();
    // Neither side may be zero here; process has checked that. A small picture is enlarged: 256 x
    // 128 gets the scale 4 and is drawn 1024 x 512 from x = -256, so 256 pixels are cut off at
    // each end.
    const double scale = kCanvasSide / std::min(width, height);
    painter.drawImage(QRectF((kCanvasSide - width * scale) / 2, (kCanvasSide - height * scale) / 2,
                             width * scale, height * scale),
                      image);
    // Painting ends before the canvas is returned, so no painter is still active on the image
    // handed over.
    painter.end();
    return canvas;
}

std::string encodedJpeg(const QImage& canvas) {
    QByteArray jpeg;
    QBuffer buffer(&jpeg);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "jpeg");
    writer.setQuality(kJpegQuality);
    if (!writer.write(canvas) || jpeg.isEmpty()) {
        throw ProcessingError(ProcessingError::Case::decodingFailed);
    }
    return {jpeg.constData(), static_cast<std::size_t>(jpeg.size())};
}

}  // namespace

WorkspaceSharingProcessedProfileImage process(std::string_view picked) {
    const QImage image = decodedPicture(picked);
    if (image.width() <= 0 || image.height() <= 0) {
        throw ProcessingError(ProcessingError::Case::invalidDimensions);
    }
    // The encoded string is a temporary that lives until finish returns, which is long enough for
    // the view finish takes.
    return finish(encodedJpeg(drawnOnWhite(image)));
}

WorkspaceSharingProcessedProfileImage finish(std::string_view jpeg) {
    auto cleaned = app_logic::ProfileImageByteInspection::jpegRemovingMetadata(jpeg);
    if (!cleaned) {
        throw ProfileImageByteInspectionFailure(cleaned.error());
    }
    // Measured after the removal, so a JPEG that is too long only because of its metadata is
    // accepted. 1048576 bytes pass, 1048577 do not.
    if (cleaned->empty() || cleaned->size() > kMaximumByteSize) {
        throw ProcessingError(ProcessingError::Case::byteSizeExceeded);
    }
    // The cleaned bytes are inspected again instead of relying on the removal. This walk can fail
    // by itself, which is a different error from finding metadata.
    const auto containsMetadata =
        app_logic::ProfileImageByteInspection::jpegContainsMetadata(*cleaned);
    if (!containsMetadata) {
        throw ProfileImageByteInspectionFailure(containsMetadata.error());
    }
    if (*containsMetadata) {
        throw ProcessingError(ProcessingError::Case::metadataPresent);
    }
    return WorkspaceSharingProcessedProfileImage{.data = std::move(*cleaned)};
}

}  // namespace quorla::app_composition::WorkspaceSharingProfileImageProcessor
