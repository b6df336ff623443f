/*
 * Turns a text id into an image of a tinted symbol with a dot. source() writes symbol, colour and
 * scale into a URL; Qt Quick passes the part after the provider name to requestImage(), which
 * reads them back and calls render(). TintedImageProvider handles the colour text in both
 * directions, so the two ends must keep the same query names.
 */
#include "UI/Components/UnreadDotImageProvider.h"

#include <QPainter>
#include <QUrlQuery>

#include <cmath>

#include "UI/Components/TintedImageProvider.h"

namespace quorla::ui {

UnreadDotImageProvider::UnreadDotImageProvider()
    : QQuickImageProvider(QQuickImageProvider::Image) {}

QImage UnreadDotImageProvider::requestImage(const QString& id, QSize* size,
                                            const QSize& /*requestedSize*/) {
    // Without a "?" the query is empty, the scale does not read and the result is a null image.
    const qsizetype queryStart = id.indexOf(u'?');
    const QUrlQuery query(queryStart < 0 ? QString() : id.mid(queryStart + 1));
    const QColor color =
        TintedImageProvider::parseColor(query.queryItemValue(QStringLiteral("color")));
    bool scaleRead = false;
    const double scale = query.queryItemValue(QStringLiteral("scale")).toDouble(&scaleRead);
    QImage image =
        color.isValid() && scaleRead ? render(id.left(queryStart), color, scale) : QImage();
    if (size != nullptr) {
        *size = image.size();
    }
    return image;
}

QImage UnreadDotImageProvider::render(const QString& symbol, const QColor& color, double scale) {
    // Written as a negation so that NaN, which fails every comparison, is refused too.
    if (!(scale > 0) || !std::isfinite(scale)) {
        return {};
    }
    const int pixels = static_cast<int>(std::lround(kSymbolPointSize * scale));
    QImage image = TintedImageProvider::render(symbol, color, QSize(pixels, pixels));
    if (image.isNull()) {
        return {};
    }
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(color);
    // At scale 2 the symbol is 44 pixels square and the dot 16, drawn from x = 28 to the right
    // edge.
    const double dot = kDotPointSize * scale;
    painter.drawEllipse(QRectF(image.width() - dot, 0, dot, dot));
    painter.end();
    // Set after painting: a painter on an image with a ratio would take the pixel coordinates
    // above as points.
    image.setDevicePixelRatio(scale);
    return image;
}

QUrl UnreadDotImageProvider::source(const QString& symbol, const QColor& color, double scale) {
    return QUrl(QStringLiteral("image://%1/%2?color=%3&scale=%4")
                    .arg(QLatin1String(kProviderName), symbol,
                         TintedImageProvider::colorText(color), QString::number(scale)));
}

}  // namespace quorla::ui
