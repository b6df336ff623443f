#include "Files/AttachmentShareFileName.h"

#include <QTextBoundaryFinder>

namespace quorla::files {
namespace {

// NAME_MAX of every Linux file system the runtime folder lives on.
constexpr qsizetype kMaximumNameBytes = 255;

qsizetype utf8Size(QStringView text) {
    return text.toUtf8().size();
}

// The longest start of `text` that ends at a grapheme boundary and fits `budget` UTF-8 bytes.
QString cutAtGrapheme(const QString& text, qsizetype budget) {
    QTextBoundaryFinder graphemes(QTextBoundaryFinder::Grapheme, text);
    qsizetype kept = 0;
    for (qsizetype end = graphemes.toNextBoundary(); end > 0; end = graphemes.toNextBoundary()) {
        if (utf8Size(QStringView(text).left(end)) > budget) {
            break;
        }
        kept = end;
    }
    return text.left(kept);
}

}  // namespace

QString attachmentShareFileName(const QString& displayName) {
    QString name = displayName;
    name.replace(QChar(u'/'), QChar(u'_')).replace(QChar(u'\0'), QChar(u'_'));
    if (utf8Size(name) > kMaximumNameBytes) {
        const qsizetype dot = name.lastIndexOf(u'.');
        QString extension = dot > 0 ? name.mid(dot) : QString();
        if (utf8Size(extension) >= kMaximumNameBytes) {
            extension.clear();
        }
        const QString stem = extension.isEmpty() ? name : name.left(dot);
        name = cutAtGrapheme(stem, kMaximumNameBytes - utf8Size(extension)) + extension;
    }
    if (name.isEmpty() || name == u"." || name == u"..") {
        return QStringLiteral("attachment");
    }
    return name;
}

}  // namespace quorla::files
