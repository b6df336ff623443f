/*
 * Copies what is needed out of a QMimeData in the constructor and answers the loads from those
 * copies. types_ is what it advertises, formats_ holds raw bytes by format name, and the image,
 * URLs and text are kept decoded for loadItem.
 */
#include "Files/MimeDataShareItemProvider.h"

#include <QBuffer>
#include <QImageWriter>

#include "Files/ShareTypes.h"
#include "Runtime/Offload.h"

namespace quorla::files {

namespace {

QByteArray mimeDataSharePNG(const QImage& image) {
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "png");
    // A failed write gives empty bytes, so a half-written PNG is not passed on.
    return writer.write(image) ? png : QByteArray();
}

}  // namespace

MimeDataShareItemProvider::MimeDataShareItemProvider(const QMimeData& drop)
    : urls_(drop.urls()),
      image_(drop.hasImage() ? qvariant_cast<QImage>(drop.imageData()) : QImage()) {
    // PNG goes in before the loop, so the contains check below skips the drop's own "image/png"
    // bytes. With an image, loadData for that type therefore encodes image_ instead.
    if (!image_.isNull()) {
        types_.append(QString::fromLatin1(kSharePNGType));
    }
    for (const auto& format : drop.formats()) {
        if (!shareTypeNamed(format) || types_.contains(format)) {
            continue;
        }
        types_.append(format);
        formats_.emplace_back(format, drop.data(format));
    }
    if (drop.hasText()) {
        text_ = drop.text();
    }
}

QStringList MimeDataShareItemProvider::registeredTypes() const {
    return types_;
}

bool MimeDataShareItemProvider::conforms(const QString& type) const {
    return shareTypesConform(types_, type);
}

QCoro::Task<std::optional<QUrl>> MimeDataShareItemProvider::loadURL() {
    if (urls_.isEmpty()) {
        co_return std::nullopt;
    }
    co_return urls_.front();
}

QCoro::Task<ShareItem> MimeDataShareItemProvider::loadItem(QString type) {
    if ((shareTypeIs(type, kShareFileURLType) || shareTypeIs(type, kShareURLType)) &&
        !urls_.isEmpty()) {
        co_return urls_.front();
    }
    if (shareTypeConforms(type, QString::fromLatin1(kShareImageType)) && !image_.isNull()) {
        co_return image_;
    }
    if (shareTypeConforms(type, QString::fromLatin1(kSharePlainTextType)) && text_) {
        co_return *text_;
    }
    co_return std::monostate();
}

QCoro::Task<std::optional<QByteArray>> MimeDataShareItemProvider::loadData(QString type) {
    // Raw formats match by exact name, so callers should pass a name taken from registeredTypes.
    for (const auto& [format, bytes] : formats_) {
        if (format == type) {
            co_return bytes;
        }
    }
    if (shareTypeIs(type, kSharePNGType) && !image_.isNull()) {
        // The encoding reads image_ through this; the provider must live until it ends.
        auto encoding = [this] { return mimeDataSharePNG(image_); };
        co_return co_await runtime::offload(std::move(encoding));
    }
    co_return std::nullopt;
}

}  // namespace quorla::files
