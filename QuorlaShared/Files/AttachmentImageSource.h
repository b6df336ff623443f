// One encoded image file as the image work sees it, over two decoders: libheif for files with HEIF
// brands, Qt's image readers (with the image format plugins: WebP, TIFF) for everything else.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include <QImage>
#include <QString>
#include <QStringList>

#include "Files/AttachmentGIFFrames.h"
#include "Files/AttachmentImageSizing.h"

namespace quorla::files {

namespace detail {
class AttachmentImageDecoder;
}

// Decodes nothing until asked; each decode stands alone, so nothing decoded is kept. Blocking and
// CPU-heavy: callers run it off the main thread. One source is used by one thread at a time.
class AttachmentImageSource {
public:
    // None when no decoder takes the bytes. The bytes are not copied: they must outlive the source.
    [[nodiscard]] static std::optional<AttachmentImageSource> open(std::string_view bytes);
    // None when the file cannot be read or no decoder takes it.
    [[nodiscard]] static std::optional<AttachmentImageSource> openFile(const QString& path);

    // The MIME types a source opens: Qt's readers', and HEIC, HEIF and (with an AV1 decoder) AVIF
    // through libheif.
    [[nodiscard]] static QStringList readableMimeTypes();

    ~AttachmentImageSource();
    AttachmentImageSource(AttachmentImageSource&&) noexcept;
    AttachmentImageSource& operator=(AttachmentImageSource&&) noexcept;

    // The content's MIME type, as its decoder reads it ("image/gif", "image/heic",
    // "application/pdf", ...); empty when the content names none.
    [[nodiscard]] const std::string& mimeType() const;
    // At least 1: a HEIF's top-level images, a GIF's image descriptors, else what Qt counts.
    [[nodiscard]] int imageCount() const;
    // The HEIF's primary image among its top-level ones; 0 for every other source.
    [[nodiscard]] int primaryIndex() const;
    // What the walk of a GIF's blocks found; none for anything else, and for GIF files.
    [[nodiscard]] const std::optional<AttachmentGIFFrames>& gifFrames() const;
    // The pixel size of an image before its orientation is applied; none for an index out of range
    // or a size the decoder cannot tell.
    [[nodiscard]] std::optional<AttachmentPixelSize> pixelSize(int index) const;
    // The image at `index`, upright (Qt applies the EXIF orientation; libheif its rotation and
    // mirror boxes). Qt decodes at `storedSize` (before orientation) when given, a JPEG by DCT
    // scaling; libheif always decodes the whole image. Null when nothing decodes.
    [[nodiscard]] QImage decode(int index, std::optional<AttachmentPixelSize> storedSize) const;
    // The image at `index`, upright, whose longer side is `maximumPixelSize` or its own when that
    // is smaller: decoded at that size where the decoder can, and smooth-scaled the rest of the
    // way.
    [[nodiscard]] QImage thumbnail(int index, std::int64_t maximumPixelSize) const;

private:
    explicit AttachmentImageSource(std::unique_ptr<detail::AttachmentImageDecoder> decoder);

    std::unique_ptr<detail::AttachmentImageDecoder> decoder_;
};

}  // namespace quorla::files
