/*
 * Offers one stored link for sharing under a single type, either as a URL value or as encoded
 * bytes.
 */
#include "Files/LinkShareItemProvider.h"

#include "Files/ShareTypes.h"

namespace quorla::files {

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
    if (shareTypeIs(type, kShareURLType)) {
        co_return link_;
    }
    // A type other than the link's gives an empty item, not an error; loadData likewise gives
    // none.
    co_return std::monostate();
}

QCoro::Task<std::optional<QByteArray>> LinkShareItemProvider::loadData(QString type) {
    if (shareTypeIs(type, kShareURLType)) {
        // The percent-encoded form is plain ASCII, ended as a complete line.
        co_return link_.toEncoded() + "\r\n";
    }
    co_return std::nullopt;
}

}  // namespace quorla::files
