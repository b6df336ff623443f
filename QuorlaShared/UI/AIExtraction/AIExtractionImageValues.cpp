/*
 * Converts stored JPEG strings into variant lists for QML, keeping their order; an empty input
 * gives an empty list.
 */
#include "UI/AIExtraction/AIExtractionImageValues.h"

#include <QByteArray>
#include <QString>
#include <QVariantMap>

namespace quorla::ui {

namespace {

// Copies the bytes with their explicit length, since JPEG data contains zero bytes. The result
// stays valid after the source string changes or goes away.
QByteArray bytesOf(const std::string& jpeg) {
    return QByteArray(jpeg.data(), static_cast<qsizetype>(jpeg.size()));
}

}  // namespace

QVariantList aiExtractionGridImages(const std::vector<app_logic::AIExtractionImage>& images) {
    QVariantList values;
    values.reserve(static_cast<qsizetype>(images.size()));
    for (const app_logic::AIExtractionImage& image : images) {
        // The id goes along so that QML can name the image to remove, whatever its position in the
        // list.
        values.append(QVariantMap{{QStringLiteral("id"), QVariant::fromValue<qint64>(image.id)},
                                  {QStringLiteral("jpeg"), bytesOf(image.jpeg)}});
    }
    return values;
}

QVariantList aiExtractionJpegs(const std::vector<std::string>& jpegs) {
    QVariantList values;
    values.reserve(static_cast<qsizetype>(jpegs.size()));
    for (const std::string& jpeg : jpegs) {
        values.append(bytesOf(jpeg));
    }
    return values;
}

}  // namespace quorla::ui
