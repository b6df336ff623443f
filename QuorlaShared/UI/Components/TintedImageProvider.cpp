/*
 * Answers image requests by drawing an SVG asset and replacing its colours with a single tint.
 * source() writes the address that requestImage() takes apart again, so colorText() and
 * parseColor() must stay each other's inverse. A missing or malformed colour, or an unknown name,
 * ends in a null image.
 */
#include "UI/Components/TintedImageProvider.h"

#include <QPainter>
#include <QRegularExpression>
#include <QSvgRenderer>
#include <QUrlQuery>

#include "UI/Components/UIAssets.h"

namespace quorla::ui {

TintedImageProvider::TintedImageProvider() : QQuickImageProvider(QQuickImageProvider::Image) {}

QImage TintedImageProvider::requestImage(const QString& id, QSize* size,
                                         const QSize& requestedSize) {
    // Without a query the index is -1, and left(-1) returns the whole id as the name.
    const qsizetype query = id.indexOf(u'?');
    const QString name = id.left(query);
    const QColor color =
        query < 0
            ? QColor()
            : parseColor(QUrlQuery(id.mid(query + 1)).queryItemValue(QStringLiteral("color")));
    QImage image = color.isValid() ? render(name, color, requestedSize) : QImage();
    if (size != nullptr) {
        *size = image.size();
    }
    return image;
}

QImage TintedImageProvider::render(const QString& name, const QColor& color,
                                   const QSize& requestedSize) {
    const std::optional<QString> path = uiAssetPath(name);
    if (!path) {
        return {};
    }
    QSvgRenderer renderer(*path);
    if (!renderer.isValid()) {
        return {};
    }
    const QSize natural = renderer.defaultSize();
    // A 24x24 asset requested at 100x50 is drawn at 50x50. A request with only one side set counts
    // as empty and gets the natural size.
    const QSize target =
        requestedSize.isEmpty() ? natural : natural.scaled(requestedSize, Qt::KeepAspectRatio);
    if (target.isEmpty()) {
        return {};
    }
    QImage image(target, QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds uninitialised pixels, and the tint below would take their alpha for part
    // of the drawing.
    image.fill(Qt::transparent);
    QPainter painter(&image);
    renderer.render(&painter, QRectF(QPointF(0, 0), target));
    // Keeps the drawn alpha, in one colour.
    painter.setCompositionMode(QPainter::CompositionMode_SourceIn);
    painter.fillRect(image.rect(), color);
    painter.end();
    return image;
}

QUrl TintedImageProvider::source(const QString& name, const QColor& color) {
    return QUrl(QStringLiteral("image://%1/%2?color=%3")
                    .arg(QLatin1String(kProviderName), name, colorText(color)));
}

QColor TintedImageProvider::parseColor(const QString& text) {
    static const QRegularExpression eightHexDigits(QStringLiteral("^[0-9A-Fa-f]{8}$"));
    if (!eightHexDigits.match(text).hasMatch()) {
        return {};
    }
    // Alpha is the last byte: "FF800040" gives red 255, green 128, blue 0 and alpha 64.
    const uint value = text.toUInt(nullptr, 16);
    return QColor::fromRgb((value >> 24U) & 0xFFU, (value >> 16U) & 0xFFU, (value >> 8U) & 0xFFU,
                           value & 0xFFU);
}

QString TintedImageProvider::colorText(const QColor& color) {
    const QRgb rgba = color.rgba();
    // Each channel is padded to two digits, 5 becoming "05"; a shorter text would be refused by
    // parseColor().
    return QStringLiteral("%1%2%3%4")
        .arg(qRed(rgba), 2, 16, QLatin1Char('0'))
        .arg(qGreen(rgba), 2, 16, QLatin1Char('0'))
        .arg(qBlue(rgba), 2, 16, QLatin1Char('0'))
        .arg(qAlpha(rgba), 2, 16, QLatin1Char('0'))
        .toUpper();
}

}  // namespace quorla::ui
