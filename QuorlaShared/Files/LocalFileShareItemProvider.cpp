/*
 * Offers one file URL under two types fixed at construction, the file URL type first and the MIME
 * type last. The URL loads answer at once from the stored URL, while loadData hands the reading of
 * the bytes to runtime::offload.
 */
#include "Files/LocalFileShareItemProvider.h"

#include <QMimeDatabase>

#include "Files/AttachmentFileImporter.h"
#include "Files/ShareTypes.h"
#include "Runtime/Offload.h"

namespace quorla::files {

// QMimeDatabase may open the file to look at its content, so this constructor can block; the other
// one does not touch the file.
LocalFileShareItemProvider::LocalFileShareItemProvider(QUrl file)
    : file_(std::move(file)),
      types_{QString::fromLatin1(kShareFileURLType),
             QMimeDatabase().mimeTypeForFile(file_.toLocalFile()).name()} {}

LocalFileShareItemProvider::LocalFileShareItemProvider(QUrl file, const QString& mimeType)
    : file_(std::move(file)), types_{QString::fromLatin1(kShareFileURLType), mimeType} {}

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
    if (shareTypeIs(type, kShareFileURLType)) {
        co_return file_;
    }
    co_return std::monostate();
}

QCoro::Task<std::optional<QByteArray>> LocalFileShareItemProvider::loadData(QString type) {
    // Both constructors put the MIME type last, and that is the type the bytes belong to.
    if (!shareTypeConforms(types_.back(), type)) {
        co_return std::nullopt;
    }
    // The lambda reaches file_ through this, so the provider must outlive the awaited task.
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

}  // namespace quorla::files
