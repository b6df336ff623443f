/*
 * Offers one stored text under a single registered type, as a QString through loadItem or as UTF-8
 * bytes through loadData, and has no URL to give.
 */
#include "Files/TextShareItemProvider.h"

#include "Files/ShareTypes.h"

namespace quorla::files {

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
    // Any charset parameter is accepted here because no bytes are produced; loadData takes only
    // the UTF-8 name.
    if (shareTypeConforms(type, QString::fromLatin1(kSharePlainTextType))) {
        co_return text_;
    }
    co_return std::monostate();
}

QCoro::Task<std::optional<QByteArray>> TextShareItemProvider::loadData(QString type) {
    if (shareTypeIs(type, kShareUTF8TextType)) {
        co_return text_.toUtf8();
    }
    co_return std::nullopt;
}

}  // namespace quorla::files
