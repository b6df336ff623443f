/*
 * Re-encodes still images as JPEG and passes other files on after a MIME check. Both prepare and
 * backgroundJPEG open the bytes as an AttachmentImageSource, take its primary image at a bounded
 * size and hand that to encodeJPEG, which converts colours, flattens transparency and writes. The
 * two differ in their rules: prepare may keep the original, backgroundJPEG always encodes or
 * throws. No state is shared between calls.
 */
#include "Files/AttachmentImageCompressor.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <utility>

#include <QBuffer>
#include <QByteArray>
#include <QColorSpace>
#include <QImage>
#include <QImageWriter>

#include "AppLogic/Attachments/AttachmentIntegrityLogic.h"
#include "AppLogic/Attachments/AttachmentUploadLogic.h"
#include "Domain/Task/AttachmentMimeType.h"
#include "Files/AttachmentFileImportError.h"
#include "Files/AttachmentImageCompressionError.h"
#include "Files/AttachmentImageSizing.h"
#include "Files/AttachmentImageSource.h"

namespace quorla::files::AttachmentImageCompressor {
namespace {

namespace Compression = app_logic::AttachmentImageCompressionLogic;
using domain::AttachmentMimeType;

constexpr std::string_view kPDF = "application/pdf";
constexpr std::string_view kGIF = "image/gif";

// Refuses a type outside the attachment enum. For the HEIF family the declared type only leads to
// the byte test, and the result replaces it: a file declared "image/heif" whose bytes match HEIC
// leaves as "image/heic". HEIC is tried first, so it wins if both match.
AttachmentImportedFile validatedMimeType(AttachmentImportedFile file) {
    const auto type = domain::fromRawValue<AttachmentMimeType>(file.mimeType);
    if (!type) {
        throw AttachmentFileImportError::unsupportedMime;
    }
    if (*type == AttachmentMimeType::heic || *type == AttachmentMimeType::heif) {
        if (app_logic::AttachmentIntegrityLogic::matchesMime(file.bytes,
                                                             AttachmentMimeType::heic)) {
            file.mimeType = domain::toRawValue(AttachmentMimeType::heic);
        } else if (app_logic::AttachmentIntegrityLogic::matchesMime(file.bytes,
                                                                    AttachmentMimeType::heif)) {
            file.mimeType = domain::toRawValue(AttachmentMimeType::heif);
        } else {
            throw AttachmentFileImportError::unsupportedMime;
        }
    }
    return file;
}

// Several frames without a delay do not count as animation, so such a GIF is treated as a still
// image.
bool isAnimatedGIF(const AttachmentImageSource& source) {
    return source.mimeType() == kGIF && source.imageCount() >= 2 && source.gifFrames() &&
           source.gifFrames()->anyDelay;
}

// A primary image other than image 0 (a HEIF's), decoded smaller by a power of two where the
// decoder can, then scaled to `maximumPixelSize` (by default the longer side, at most 2560).
QImage renderedFrame(const AttachmentImageSource& source, int index, AttachmentPixelSize size,
                     std::optional<std::int64_t> maximumPixelSize) {
    const auto longSide = std::max(size.width, size.height);
    const auto target =
        maximumPixelSize.value_or(std::min<std::int64_t>(longSide, Compression::maximumPixelSize));
    // For 6000 x 4000 and no given limit, the target is 2560 and the factor 2, so the decoder is
    // asked for 3000 x 2000. A factor of 1 asks for the full size.
    const int factor = subsampleFactor(longSide, target);
    QImage image = source.decode(
        index, factor >= 2
                   ? std::optional(AttachmentPixelSize{size.width / factor, size.height / factor})
                   : std::nullopt);
    if (image.isNull()) {
        throw AttachmentImageCompressionError::unreadable;
    }
    // Computed from the size that was really decoded, as the decoder may not have reduced it. 3000
    // x 2000 gives 2560 / 3000, so the result is 2560 x 1707. The cap at 1 prevents enlarging.
    const double scale =
        std::min(static_cast<double>(target) / std::max(image.width(), image.height()), 1.0);
    const auto side = [scale](int length) {
        // A very thin image would otherwise round to a side of 0, which is no image.
        return std::max(1, static_cast<int>(std::round(length * scale)));
    };
    const int width = side(image.width());
    const int height = side(image.height());
    if (width != image.width() || height != image.height()) {
        image = image.scaled(width, height, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    }
    if (image.isNull()) {
        throw AttachmentImageCompressionError::encodingFailed;
    }
    return image;
}

// The source's primary image, upright, its longer side `maximumPixelSize` (never more than its
// own) when given, else the import's limit of 2560.
QImage primaryImage(const AttachmentImageSource& source,
                    std::optional<std::int64_t> maximumPixelSize) {
    const int primary = source.primaryIndex();
    const auto size = source.pixelSize(primary);
    if (!size) {
        throw AttachmentImageCompressionError::unreadable;
    }
    // The thumbnail call below is made for image 0 only; another primary image has to be decoded
    // and scaled by renderedFrame.
    if (primary != 0) {
        return renderedFrame(source, primary, *size, maximumPixelSize);
    }
    QImage image = source.thumbnail(
        0, maximumPixelSize.value_or(Compression::maximumPixelSizeFor(size->width, size->height)));
    if (image.isNull()) {
        throw AttachmentImageCompressionError::unreadable;
    }
    return image;
}

// Premultiplied channels plus (255 - alpha) are the pixel drawn over white. An opaque image is
// only converted.
QImage overWhite(const QImage& image) {
    if (!image.hasAlphaChannel()) {
        QImage opaque = image.convertToFormat(QImage::Format_RGB32);
        if (opaque.isNull()) {
            throw AttachmentImageCompressionError::encodingFailed;
        }
        return opaque;
    }
    const QImage premultiplied = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    QImage flattened(premultiplied.size(), QImage::Format_RGB32);
    // Both are checked before any scan line is touched, since a null image has no pixels to point
    // to.
    if (premultiplied.isNull() || flattened.isNull()) {
        throw AttachmentImageCompressionError::encodingFailed;
    }
    for (int row = 0; row < premultiplied.height(); ++row) {
        const auto* in = reinterpret_cast<const QRgb*>(premultiplied.constScanLine(row));
        auto* out = reinterpret_cast<QRgb*>(flattened.scanLine(row));
        for (int column = 0; column < premultiplied.width(); ++column) {
            const QRgb pixel = in[column];
            // A premultiplied channel is at most its alpha, so the sum never exceeds 255. Black at
            // alpha 128 becomes 0 + 127 = 127, a mid grey; a fully transparent pixel becomes 255,
            // white.
            const int white = 255 - qAlpha(pixel);
            out[column] = qRgb(qRed(pixel) + white, qGreen(pixel) + white, qBlue(pixel) + white);
        }
    }
    return flattened;
}

}  // namespace

AttachmentImportedFile prepare(AttachmentImportedFile file, bool enabled) {
    if (!enabled) {
        return validatedMimeType(std::move(file));
    }
    const auto source = AttachmentImageSource::open(file.bytes);
    // The type found in the bytes outranks the declared one, which serves only when nothing was
    // detected.
    const std::string detected =
        source && !source->mimeType().empty() ? source->mimeType() : file.mimeType;
    const int frames = source ? source->imageCount() : 0;
    // Only a declared image fails here; a file of another type without frames goes on to the MIME
    // check.
    if (frames == 0 && file.mimeType.starts_with("image/")) {
        throw AttachmentImageCompressionError::unreadable;
    }
    // A PDF can have frames too, yet must not be turned into a picture of one page.
    const bool isImage = frames >= 1 && detected != kPDF;
    const bool isAnimated = source && isAnimatedGIF(*source);
    // The encoding below dereferences `source`, so it relies on the decision being `original`
    // whenever `isImage` is false.
    if (Compression::decision(true, detected, isImage, isAnimated) ==
        app_logic::AttachmentImageCompressionDecision::original) {
        return validatedMimeType(std::move(file));
    }
    auto jpeg = encodeJPEG(primaryImage(*source, std::nullopt));
    // Read before the move: the initializers below run in order, and `jpeg` has already been moved
    // from when byteSize is set.
    const auto byteSize = static_cast<std::int64_t>(jpeg.size());
    return {.bytes = std::move(jpeg),
            .byteSize = byteSize,
            .fileName = Compression::jpegFileName(file.fileName),
            .mimeType = std::string(domain::toRawValue(AttachmentMimeType::jpeg))};
}

std::string backgroundJPEG(std::string_view image, std::int64_t maximumPixelSize) {
    if (maximumPixelSize < 1) {
        throw AttachmentImageCompressionError::unreadable;
    }
    const auto source = AttachmentImageSource::open(image);
    if (!source) {
        throw AttachmentImageCompressionError::unreadable;
    }
    const auto size = source->pixelSize(source->primaryIndex());
    if (!size) {
        throw AttachmentImageCompressionError::unreadable;
    }
    // With a limit of 4000 a 1920 x 1080 image keeps 1920 as its target; with 1000 it gets 1000.
    const auto target = std::min(std::max(size->width, size->height), maximumPixelSize);
    return encodeJPEG(primaryImage(*source, target));
}

std::string encodeJPEG(const QImage& image) {
    if (image.isNull()) {
        throw AttachmentImageCompressionError::encodingFailed;
    }
    QImage source = image;
    // An image without a valid colour space is left alone, its values being taken as sRGB.
    if (source.colorSpace().isValid() && source.colorSpace() != QColorSpace::SRgb) {
        // Deep images stay at 16 bits per channel so that the colour conversion does not work on
        // values already rounded to 8. Both formats keep alpha, which overWhite still needs.
        source = source.convertToFormat(source.depth() > 32 ? QImage::Format_RGBA64
                                                            : QImage::Format_ARGB32);
        source.convertToColorSpace(QColorSpace::SRgb);
    }
    const QImage flattened = overWhite(source);
    QByteArray jpeg;
    QBuffer buffer(&jpeg);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "jpeg");
    // Rounded because a product just below a whole number would lose a full step in the plain
    // cast.
    writer.setQuality(static_cast<int>(std::lround(Compression::jpegQuality * 100)));
    if (!writer.write(flattened)) {
        throw AttachmentImageCompressionError::encodingFailed;
    }
    return jpeg.toStdString();
}

}  // namespace quorla::files::AttachmentImageCompressor
