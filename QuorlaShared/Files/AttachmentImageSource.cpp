/*
 * Opens encoded image bytes or an image file through one of two decoders and answers its type,
 * image count, sizes and pixels. Both ways in test the first 12 bytes for HEIF brands and try
 * libheif when they may be there; when libheif cannot open the content, Qt's reader gets its turn,
 * and no source results if that fails too. The chosen decoder sits behind a common base whose
 * fields are filled while opening and only read afterwards, and the public methods forward to it.
 * A thumbnail combines them: stored size, decode at the target size, then a scale if needed.
 */
#include "Files/AttachmentImageSource.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <utility>
#include <vector>

#include <libheif/heif.h>
#include <QBuffer>
#include <QByteArray>
#include <QColorSpace>
#include <QFile>
#include <QImageReader>
#include <QMimeDatabase>

namespace quorla::files {

namespace detail {

// What one decoder knows of its file once opened.
class AttachmentImageDecoder {
public:
    // The source owns its decoder through a pointer to this base, so the destructor must be
    // virtual.
    virtual ~AttachmentImageDecoder() = default;

    [[nodiscard]] virtual std::optional<AttachmentPixelSize> pixelSize(int index) const = 0;
    // `storedSize` is a wish a decoder may ignore, so a caller that needs an exact size must check
    // the image it gets back.
    [[nodiscard]] virtual QImage decode(int index,
                                        std::optional<AttachmentPixelSize> storedSize) const = 0;

    // These fields are set by the derived class while it opens; the defaults stand for a single
    // image of unnamed type.
    std::string mimeType;
    int count = 1;
    int primary = 0;
    std::optional<AttachmentGIFFrames> gif;
};

}  // namespace detail

namespace {

// Qt refuses to allocate more than 128 MiB for one image by default, less than a 48-megapixel
// photo needs; this still keeps a tiny file that claims a vast size from taking the memory.
constexpr int kAllocationLimitMiB = 512;
// A HEIF's brands are in its first box; libheif needs 12 bytes to tell.
constexpr qint64 kHeifCheckBytes = 12;

// One pass of Qt's reader over the bytes or the file; the reader does not own its device.
struct QtReading {
    // An empty path selects the bytes, so the two sources are told apart by `path` alone.
    QtReading(const QByteArray& bytes, const QString& path) {
        if (path.isEmpty()) {
            buffer.setData(bytes);
            buffer.open(QIODevice::ReadOnly);
            reader.setDevice(&buffer);
        } else {
            reader.setFileName(path);
        }
        // The format is taken from the content, so a PNG named photo.jpg still opens.
        reader.setDecideFormatFromContent(true);
        // This turns the result of read() by the EXIF orientation but leaves size() as stored,
        // which is why a decoded image can have its sides swapped against pixelSize().
        reader.setAutoTransform(true);
        reader.setAllocationLimit(kAllocationLimitMiB);
    }
    QtReading(const QtReading&) = delete;
    QtReading& operator=(const QtReading&) = delete;

    // False when the reader cannot move to image `index`.
    bool moveTo(int index) { return index == 0 || reader.jumpToImage(index); }

    // Declared before the reader so that it is destroyed after it: the reader holds a bare pointer
    // to this buffer.
    QBuffer buffer;
    QImageReader reader;
};

// Builds a fresh QtReading for every question, so the position or scaled size set by one call
// never reaches the next.
class QtImageDecoder final : public detail::AttachmentImageDecoder {
public:
    // `bytes` for a source over bytes (a view, never copied), else `path`.
    QtImageDecoder(QByteArray bytes, QString path)
        : bytes_(std::move(bytes)), path_(std::move(path)) {}

    // False when Qt has no reader for the content.
    bool open() {
        QtReading reading(bytes_, path_);
        if (!reading.reader.canRead()) {
            return false;
        }
        const QMimeDatabase mimes;
        const auto mime = path_.isEmpty()
                              ? mimes.mimeTypeForData(bytes_)
                              : mimes.mimeTypeForFile(path_, QMimeDatabase::MatchContent);
        // The database answers its default type when it recognises nothing; `mimeType` then stays
        // empty.
        if (!mime.isDefault()) {
            mimeType = mime.name().toStdString();
        }
        // The walk needs the whole file in memory, so a GIF opened by path is not walked and takes
        // its count from Qt.
        if (path_.isEmpty() && reading.reader.format() == "gif") {
            gif = walkGIFFrames(std::string_view(bytes_.constData(), bytes_.size()));
        }
        // Qt can answer 0 for a format that cannot count its images and -1 after an error; both
        // become 1.
        count = std::max(1, gif ? gif->count : reading.reader.imageCount());
        return true;
    }

    [[nodiscard]] std::optional<AttachmentPixelSize> pixelSize(int index) const override {
        QtReading reading(bytes_, path_);
        // Index 0 needs no jump, so formats without random access still work for it; a refused
        // jump ends as "no size".
        if (!reading.moveTo(index)) {
            return std::nullopt;
        }
        // Read without decoding the pixels; the size is invalid when the format's handler cannot
        // tell it.
        const QSize size = reading.reader.size();
        if (!size.isValid() || size.isEmpty()) {
            return std::nullopt;
        }
        return AttachmentPixelSize{size.width(), size.height()};
    }

    [[nodiscard]] QImage decode(int index,
                                std::optional<AttachmentPixelSize> storedSize) const override {
        QtReading reading(bytes_, path_);
        if (!reading.moveTo(index)) {
            return {};
        }
        // Must be set after the jump and before read(). The size is in stored orientation: 400x300
        // asked of a photo that EXIF turns by 90 degrees comes back as 300x400.
        if (storedSize) {
            reading.reader.setScaledSize(
                QSize(static_cast<int>(storedSize->width), static_cast<int>(storedSize->height)));
        }
        // A failed read, including one over the allocation limit, gives a null image.
        return reading.reader.read();
    }

private:
    QByteArray bytes_;
    QString path_;
};

using HeifContext = std::unique_ptr<heif_context, decltype(&heif_context_free)>;
using HeifHandle = std::unique_ptr<heif_image_handle, decltype(&heif_image_handle_release)>;
using HeifImage = std::unique_ptr<heif_image, decltype(&heif_image_release)>;

// The colour space of an embedded ICC profile; an invalid one (sRGB assumed) without.
QColorSpace heifColourSpace(const heif_image_handle* handle) {
    // Only these two kinds carry ICC data; a profile given as nclx numbers counts as none here.
    const auto type = heif_image_handle_get_color_profile_type(handle);
    if (type != heif_color_profile_type_prof && type != heif_color_profile_type_rICC) {
        return {};
    }
    // The bytes can start uninitialised because libheif fills the whole array, and on an error it
    // is thrown away unread.
    QByteArray profile(static_cast<qsizetype>(heif_image_handle_get_raw_color_profile_size(handle)),
                       Qt::Uninitialized);
    if (heif_image_handle_get_raw_color_profile(handle, profile.data()).code != heif_error_Ok) {
        return {};
    }
    return QColorSpace::fromIccProfile(profile);
}

// Keeps the parsed context for its whole life and takes a new image handle from it for each call.
class HeifImageDecoder final : public detail::AttachmentImageDecoder {
public:
    HeifImageDecoder() : context_(heif_context_alloc(), &heif_context_free) {}

    // False when libheif cannot read the file's structure or it holds no image.
    bool open(std::string_view bytes, const QString& path) {
        // Without a copy, libheif goes on reading from the caller's memory in later decodes. With
        // a path, `bytes` is only the file's head and is not used here.
        const auto read = path.isEmpty()
                              ? heif_context_read_from_memory_without_copy(
                                    context_.get(), bytes.data(), bytes.size(), nullptr)
                              : heif_context_read_from_file(
                                    context_.get(), QFile::encodeName(path).constData(), nullptr);
        if (read.code != heif_error_Ok) {
            return false;
        }
        ids_.resize(static_cast<std::size_t>(
            std::max(0, heif_context_get_number_of_top_level_images(context_.get()))));
        // The list is sized by the announced count first, then cut to the number of IDs really
        // written.
        ids_.resize(static_cast<std::size_t>(heif_context_get_list_of_top_level_image_IDs(
            context_.get(), ids_.data(), static_cast<int>(ids_.size()))));
        heif_item_id primaryID = 0;
        if (ids_.empty() ||
            heif_context_get_primary_image_ID(context_.get(), &primaryID).code != heif_error_Ok) {
            return false;
        }
        const auto found = std::ranges::find(ids_, primaryID);
        // With IDs 20, 30, 40 and primary 30 this gives 1; a primary that is not in the list falls
        // back to the first image.
        primary = found == ids_.end() ? 0 : static_cast<int>(found - ids_.begin());
        count = static_cast<int>(ids_.size());
        return true;
    }

    [[nodiscard]] std::optional<AttachmentPixelSize> pixelSize(int index) const override {
        const auto handle = handleAt(index);
        if (!handle) {
            return std::nullopt;
        }
        // libheif answers the size with its rotation applied: the image's orientation is upright.
        const int width = heif_image_handle_get_width(handle.get());
        const int height = heif_image_handle_get_height(handle.get());
        if (width <= 0 || height <= 0) {
            return std::nullopt;
        }
        return AttachmentPixelSize{width, height};
    }

    [[nodiscard]] QImage decode(int index, std::optional<AttachmentPixelSize>) const override {
        const auto handle = handleAt(index);
        if (!handle) {
            return {};
        }
        // Alpha decides both the libheif layout and the QImage format, and so 4 or 3 bytes per
        // pixel; the three choices must agree.
        const bool alpha = heif_image_handle_has_alpha_channel(handle.get()) != 0;
        heif_image* decoded = nullptr;
        // The interleaved layouts put 8-bit channels into one plane in the byte order of the
        // QImage formats below, so rows can be copied unchanged.
        if (heif_decode_image(handle.get(), &decoded, heif_colorspace_RGB,
                              alpha ? heif_chroma_interleaved_RGBA : heif_chroma_interleaved_RGB,
                              nullptr)
                .code != heif_error_Ok) {
            return {};
        }
        // Takes ownership at once, so every return below releases the decoded image.
        const HeifImage image(decoded, &heif_image_release);
        // The copy is bounded by the decoded image's own size, not by the one the handle
        // announces.
        const int width = heif_image_get_width(image.get(), heif_channel_interleaved);
        const int height = heif_image_get_height(image.get(), heif_channel_interleaved);
        int stride = 0;
        const std::uint8_t* plane =
            heif_image_get_plane_readonly(image.get(), heif_channel_interleaved, &stride);
        if (plane == nullptr || width <= 0 || height <= 0) {
            return {};
        }
        QImage pixels(width, height, alpha ? QImage::Format_RGBA8888 : QImage::Format_RGB888);
        // QImage is null when its memory cannot be allocated, and scanLine() must not be used
        // then.
        if (pixels.isNull()) {
            return {};
        }
        // Rows are copied one by one because each side pads them its own way: 101 RGB pixels are
        // 303 bytes, QImage keeps them in a 304-byte line, and libheif steps by `stride`.
        const auto rowBytes = static_cast<std::size_t>(width) * (alpha ? 4 : 3);
        for (int row = 0; row < height; ++row) {
            // The row is widened before multiplying, since the offset can pass the range of int:
            // row 20000 with a stride of 120000 starts at byte 2400000000.
            std::memcpy(pixels.scanLine(row), plane + static_cast<std::ptrdiff_t>(row) * stride,
                        rowBytes);
        }
        // Only tags the pixels with their colour space; no value is converted.
        pixels.setColorSpace(heifColourSpace(handle.get()));
        return pixels;
    }

private:
    [[nodiscard]] HeifHandle handleAt(int index) const {
        heif_image_handle* handle = nullptr;
        // The range check comes first, so a bad index never reaches `ids_`; both failures give an
        // empty handle, whose deleter is not run.
        if (index < 0 || static_cast<std::size_t>(index) >= ids_.size() ||
            heif_context_get_image_handle(context_.get(), ids_[static_cast<std::size_t>(index)],
                                          &handle)
                    .code != heif_error_Ok) {
            return {nullptr, &heif_image_handle_release};
        }
        return {handle, &heif_image_handle_release};
    }

    HeifContext context_;
    // In libheif's order; the public image index is a position in this list.
    std::vector<heif_item_id> ids_;
};

// libheif answers "maybe" for the general brand "mif1", which AVIF shares: reading tells.
bool mayHaveHeifBrands(std::string_view head) {
    // Everything but a plain no counts, since a wrong "maybe" costs only a failed read before Qt
    // is tried.
    return heif_check_filetype(reinterpret_cast<const std::uint8_t*>(head.data()),
                               static_cast<int>(head.size())) != heif_filetype_no;
}

std::unique_ptr<detail::AttachmentImageDecoder> heifDecoder(std::string_view bytes,
                                                            const QString& path) {
    auto decoder = std::make_unique<HeifImageDecoder>();
    if (!decoder->open(bytes, path)) {
        return nullptr;
    }
    // For a file, `bytes` is the head that openFile() read, which holds the brands that name the
    // type.
    const auto* data = reinterpret_cast<const std::uint8_t*>(bytes.data());
    if (const char* mime = heif_get_file_mime_type(data, static_cast<int>(bytes.size()))) {
        decoder->mimeType = mime;
    }
    return decoder;
}

}  // namespace

std::optional<AttachmentImageSource> AttachmentImageSource::open(std::string_view bytes) {
    // substr() clips to what is there, so input shorter than 12 bytes, even empty, is no error
    // here.
    if (mayHaveHeifBrands(bytes.substr(0, kHeifCheckBytes))) {
        // A failed read is not final: control falls through to Qt's readers.
        if (auto decoder = heifDecoder(bytes, {})) {
            return AttachmentImageSource(std::move(decoder));
        }
    }
    // fromRawData() only points at the caller's bytes, and copies of this QByteArray share that
    // pointer.
    auto decoder = std::make_unique<QtImageDecoder>(
        QByteArray::fromRawData(bytes.data(), static_cast<qsizetype>(bytes.size())), QString());
    if (!decoder->open()) {
        return std::nullopt;
    }
    return AttachmentImageSource(std::move(decoder));
}

std::optional<AttachmentImageSource> AttachmentImageSource::openFile(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        return std::nullopt;
    }
    const QByteArray head = file.read(kHeifCheckBytes);
    // Just the head was needed: each decoder opens the path itself, and the Qt one does so again
    // for every call, so the file must stay in place while the source is used.
    file.close();
    const std::string_view headBytes(head.constData(), static_cast<std::size_t>(head.size()));
    if (mayHaveHeifBrands(headBytes)) {
        if (auto decoder = heifDecoder(headBytes, path)) {
            return AttachmentImageSource(std::move(decoder));
        }
    }
    auto decoder = std::make_unique<QtImageDecoder>(QByteArray(), path);
    if (!decoder->open()) {
        return std::nullopt;
    }
    return AttachmentImageSource(std::move(decoder));
}

QStringList AttachmentImageSource::readableMimeTypes() {
    QStringList types;
    for (const auto& type : QImageReader::supportedMimeTypes()) {
        types << QString::fromLatin1(type);
    }
    // Which codecs libheif can decode depends on its build and plugins, so this is asked at run
    // time.
    if (heif_have_decoder_for_format(heif_compression_HEVC)) {
        types << QStringLiteral("image/heic") << QStringLiteral("image/heif");
    }
    if (heif_have_decoder_for_format(heif_compression_AV1)) {
        types << QStringLiteral("image/avif");
    }
    return types;
}

AttachmentImageSource::AttachmentImageSource(
    std::unique_ptr<detail::AttachmentImageDecoder> decoder)
    : decoder_(std::move(decoder)) {}

// The destructor and moves are defined here because the header only declares the decoder class,
// and unique_ptr needs the whole type to delete it.
AttachmentImageSource::~AttachmentImageSource() = default;
// A moved-from source has no decoder, and the accessors do not check for one: it may only be
// assigned to or destroyed.
AttachmentImageSource::AttachmentImageSource(AttachmentImageSource&&) noexcept = default;
AttachmentImageSource& AttachmentImageSource::operator=(AttachmentImageSource&&) noexcept = default;

const std::string& AttachmentImageSource::mimeType() const {
    return decoder_->mimeType;
}

int AttachmentImageSource::imageCount() const {
    return decoder_->count;
}

int AttachmentImageSource::primaryIndex() const {
    return decoder_->primary;
}

const std::optional<AttachmentGIFFrames>& AttachmentImageSource::gifFrames() const {
    return decoder_->gif;
}

std::optional<AttachmentPixelSize> AttachmentImageSource::pixelSize(int index) const {
    return decoder_->pixelSize(index);
}

QImage AttachmentImageSource::decode(int index,
                                     std::optional<AttachmentPixelSize> storedSize) const {
    return decoder_->decode(index, storedSize);
}

// For a 4000x3000 photo turned by EXIF and a maximum of 400, the target is 400x300, Qt answers
// 300x400 and nothing is left to scale. A HEIF of that size comes back whole at 4000x3000 and is
// scaled to 400x300 at the end.
QImage AttachmentImageSource::thumbnail(int index, std::int64_t maximumPixelSize) const {
    const auto stored = pixelSize(index);
    if (!stored) {
        return {};
    }
    const auto target = thumbnailSize(stored->width, stored->height, maximumPixelSize);
    QImage image = decode(index, target);
    if (image.isNull()) {
        return {};
    }
    // Upright, the sides may have swapped; a decoder that decoded larger is scaled down to size.
    const auto upright =
        thumbnailSize(image.width(), image.height(), std::max(target.width, target.height));
    // Skips a needless resample when the decoder already hit the size. The aspect ratio is ignored
    // because both sides are worked out above, and keeping it could miss the target by a rounded
    // pixel.
    if (image.width() != upright.width || image.height() != upright.height) {
        image = image.scaled(static_cast<int>(upright.width), static_cast<int>(upright.height),
                             Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    }
    return image;
}

}  // namespace quorla::files
