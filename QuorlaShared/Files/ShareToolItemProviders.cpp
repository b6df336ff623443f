/*
 * Gives a local file, a link, a text and a drop one common set of answers: which types they have,
 * and which URL, item or bytes they yield for a requested type. Requested names mostly go through
 * shareTypeNamed first, so case, spaces and MIME aliases make no difference. An item that cannot
 * be given is std::monostate, and bytes that cannot be given are std::nullopt. Reading a file and
 * encoding a PNG go through runtime::offload; the other answers come straight from constants and
 * members filled at construction.
 */
#include "Files/ShareToolItemProviders.h"

#include <QBuffer>
#include <QImageWriter>
#include <QMimeDatabase>

#include "Files/AttachmentFileImporter.h"
#include "Files/ShareTypes.h"
#include "Runtime/Offload.h"

namespace quorla::files {
namespace {

bool isShareType(const QString& type, const char* wanted) {
    return shareTypeNamed(type) == shareTypeNamed(QString::fromLatin1(wanted));
}

// When the writer fails, as it does for a null image, the result is an empty array, so partly
// written bytes are not returned.
QByteArray shareToolPNG(const QImage& image) {
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "png");
    return writer.write(image) ? png : QByteArray();
}

}  // namespace

// `types_` is computed from `file_`, so `file_` has to stay declared before it. The MIME type goes
// last because loadData finds it with `types_.back()`.
LocalFileShareItemProvider::LocalFileShareItemProvider(QUrl file)
    : file_(std::move(file)),
      types_{QString::fromLatin1(kShareFileURLType),
             QMimeDatabase().mimeTypeForFile(file_.toLocalFile()).name()} {}

QStringList LocalFileShareItemProvider::registeredTypes() const {
    return types_;
}

std::optional<QString> LocalFileShareItemProvider::suggestedName() const {
    return file_.fileName();
}

bool LocalFileShareItemProvider::conforms(const QString& type) const {
    return shareTypesConform(types_, type);
}

QCoro::Task<std::optional<QUrl>> LocalFileShareItemProvider::loadURL() {
    co_return file_;
}

QCoro::Task<ShareItem> LocalFileShareItemProvider::loadItem(QString type) {
    if (isShareType(type, kShareFileURLType)) {
        co_return file_;
    }
    co_return std::monostate();
}

QCoro::Task<std::optional<QByteArray>> LocalFileShareItemProvider::loadData(QString type) {
    if (!shareTypeConforms(types_.back(), type)) {
        co_return std::nullopt;
    }
    // The lambda holds a bare `this`, so the provider must live until the read has finished.
    // Whatever readFile throws ends here as std::nullopt.
    auto reading = [this]() -> std::optional<QByteArray> {
        try {
            return QByteArray::fromStdString(
                AttachmentFileImporter::readFile(file_, std::nullopt, std::nullopt).bytes);
        } catch (...) {
            return std::nullopt;
        }
    };
    co_return co_await runtime::offload(std::move(reading));
}

QStringList LinkShareItemProvider::registeredTypes() const {
    return {QString::fromLatin1(kShareURLType)};
}

bool LinkShareItemProvider::conforms(const QString& type) const {
    return shareTypeConforms(QString::fromLatin1(kShareURLType), type);
}

QCoro::Task<std::optional<QUrl>> LinkShareItemProvider::loadURL() {
    co_return link_;
}

QCoro::Task<ShareItem> LinkShareItemProvider::loadItem(QString type) {
    if (isShareType(type, kShareURLType)) {
        co_return link_;
    }
    co_return std::monostate();
}

QCoro::Task<std::optional<QByteArray>> LinkShareItemProvider::loadData(QString type) {
    if (isShareType(type, kShareURLType)) {
        // Lines of a URI list end in CR LF, so a single link needs the ending too.
        co_return link_.toEncoded() + "\r\n";
    }
    co_return std::nullopt;
}

QStringList TextShareItemProvider::registeredTypes() const {
    return {QString::fromLatin1(kShareUTF8TextType)};
}

bool TextShareItemProvider::conforms(const QString& type) const {
    return shareTypeConforms(QString::fromLatin1(kShareUTF8TextType), type);
}

QCoro::Task<std::optional<QUrl>> TextShareItemProvider::loadURL() {
    co_return std::nullopt;
}

QCoro::Task<ShareItem> TextShareItemProvider::loadItem(QString type) {
    // The text leaves as a QString, so the requested charset is irrelevant:
    // "text/plain;charset=utf-16" gets it as well.
    if (shareTypeConforms(type, QString::fromLatin1(kSharePlainTextType))) {
        co_return text_;
    }
    co_return std::monostate();
}

QCoro::Task<std::optional<QByteArray>> TextShareItemProvider::loadData(QString type) {
    // Bytes do depend on the charset: "text/plain; charset=UTF-8" folds to a match, bare
    // "text/plain" does not.
    if (isShareType(type, kShareUTF8TextType)) {
        co_return text_.toUtf8();
    }
    co_return std::nullopt;
}

MimeDataShareItemProvider::MimeDataShareItemProvider(const QMimeData& drop)
    : urls_(drop.urls()),
      image_(drop.hasImage() ? qvariant_cast<QImage>(drop.imageData()) : QImage()) {
    // Comes before the drop's own formats so that PNG is the first type. A raw "image/png" in the
    // drop is then skipped below as already listed, and its bytes come from encoding `image_`.
    if (!image_.isNull()) {
        types_.append(QString::fromLatin1(kSharePNGType));
    }
    for (const auto& format : drop.formats()) {
        if (!shareTypeNamed(format) || types_.contains(format)) {
            continue;
        }
        // The drop's own spelling is kept, not the canonical name, in both lists.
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
    if ((isShareType(type, kShareFileURLType) || isShareType(type, kShareURLType)) &&
        !urls_.isEmpty()) {
        co_return urls_.front();
    }
    // The decoded image answers any image type, so a request for "image/jpeg" gets it too.
    if (shareTypeConforms(type, QString::fromLatin1(kShareImageType)) && !image_.isNull()) {
        co_return image_;
    }
    if (shareTypeConforms(type, QString::fromLatin1(kSharePlainTextType)) && text_) {
        co_return *text_;
    }
    co_return std::monostate();
}

QCoro::Task<std::optional<QByteArray>> MimeDataShareItemProvider::loadData(QString type) {
    for (const auto& [format, bytes] : formats_) {
        // This comparison is exact, so a caller has to ask with the spelling registeredTypes gave.
        if (format == type) {
            co_return bytes;
        }
    }
    if (isShareType(type, kSharePNGType) && !image_.isNull()) {
        auto encoding = [this] { return shareToolPNG(image_); };
        co_return co_await runtime::offload(std::move(encoding));
    }
    co_return std::nullopt;
}

}  // namespace quorla::files
