/*
 * Reduces type names to one canonical spelling and answers every comparison on that spelling.
 * shareTypeNamed is the base: the other functions pass names through it, so a name it does not
 * know matches nothing. Conformance is one-way, from a specific type to a broader role.
 */
#include "Files/ShareTypes.h"

#include <QImageReader>
#include <QMimeDatabase>

#include "Files/AttachmentImageSource.h"

namespace quorla::files {
namespace {

// "Text/Plain; charset=UTF-8" becomes "text/plain;charset=utf-8".
QString shareTypeParametersFolded(const QString& name) {
    QString folded = name.toLower();
    folded.remove(u' ');
    return folded;
}

}  // namespace

std::optional<QString> shareTypeNamed(const QString& name) {
    if (name == QLatin1String(kShareFileURLType)) {
        return name;
    }
    const QString folded = shareTypeParametersFolded(name);
    const qsizetype semicolon = folded.indexOf(u';');
    const QString essence = semicolon < 0 ? folded : folded.left(semicolon);
    // Ours, or (the URI list) reserved by the drag-and-drop protocol and so not in the database.
    if (essence == QLatin1String(kShareImageType) || essence == QLatin1String(kShareURLType)) {
        return folded;
    }
    // The database is asked without parameters, which are put back afterwards:
    // "application/x-pdf;a=b" becomes "application/pdf;a=b".
    const QMimeType type = QMimeDatabase().mimeTypeForName(essence);
    if (!type.isValid()) {
        return std::nullopt;
    }
    return semicolon < 0 ? type.name() : type.name() + folded.mid(semicolon);
}

bool shareTypeIs(const QString& type, const char* name) {
    const auto named = shareTypeNamed(type);
    // Without the check on `named`, two unknown names would compare equal as empty optionals.
    return named && named == shareTypeNamed(QString::fromLatin1(name));
}

bool shareTypeConforms(const QString& type, const QString& role) {
    const auto named = shareTypeNamed(type);
    const auto wanted = shareTypeNamed(role);
    if (!named || !wanted) {
        return false;
    }
    if (*named == *wanted) {
        return true;
    }
    if (*wanted == QLatin1String(kShareImageType)) {
        return named->startsWith(u"image/");
    }
    // The semicolon keeps out longer names that merely begin with "text/plain". The reverse fails:
    // "text/plain" does not conform to "text/plain;charset=utf-8".
    if (*wanted == QLatin1String(kSharePlainTextType)) {
        return named->startsWith(u"text/plain;");
    }
    return false;
}

bool shareTypesConform(const QStringList& types, const QString& role) {
    for (const auto& type : types) {
        if (shareTypeConforms(type, role)) {
            return true;
        }
    }
    return false;
}

const QStringList& shareDecoderTypes() {
    // Built on the first call and kept for the life of the process.
    static const QStringList types = [] {
        QStringList names;
        for (const auto& type : QImageReader::supportedMimeTypes()) {
            if (const auto named = shareTypeNamed(QString::fromLatin1(type))) {
                names.append(*named);
            }
        }
        for (const char* heif : {"image/heic", "image/heif"}) {
            if (const auto named = shareTypeNamed(QString::fromLatin1(heif))) {
                names.append(*named);
            }
        }
        // Aliases resolve to the same name, and QImageReader may already list the HEIF types.
        names.removeDuplicates();
        return names;
    }();
    return types;
}

// Judges by the content alone, not by any declared type.
std::optional<QString> shareImageFormatType(std::string_view bytes) {
    const auto source = AttachmentImageSource::open(bytes);
    if (!source || source->mimeType().empty()) {
        return std::nullopt;
    }
    return shareTypeNamed(QString::fromStdString(source->mimeType()));
}

QString sharePreferredExtension(const QString& type) {
    const auto named = shareTypeNamed(type);
    if (!named) {
        return {};
    }
    // Parameters would defeat the lookup; "text/plain;charset=utf-8" is looked up as "text/plain"
    // and gives "txt".
    const qsizetype semicolon = named->indexOf(u';');
    return QMimeDatabase()
        .mimeTypeForName(semicolon < 0 ? *named : named->left(semicolon))
        .preferredSuffix();
}

}  // namespace quorla::files
