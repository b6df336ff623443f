// A symbol with an unread dot, for places that take only an image:
// "image://unreaddot/<symbol>?color=RRGGBBAA&scale=<pixels per point>" paints the tinted symbol at
// the large symbol size with a dot of the same colour at its top-trailing corner.
#pragma once

#include <QColor>
#include <QImage>
#include <QQuickImageProvider>
#include <QSize>
#include <QString>
#include <QUrl>

namespace quorla::ui {

class UnreadDotImageProvider : public QQuickImageProvider {
public:
    static constexpr const char* kProviderName = "unreaddot";
    // Points: the symbol at the large image scale, and the dot (spacing.small square).
    static constexpr double kSymbolPointSize = 22;
    static constexpr double kDotPointSize = 8;

    UnreadDotImageProvider();

    QImage requestImage(const QString& id, QSize* size, const QSize& requestedSize) override;

    // At `scale` pixels per point; a null image when the symbol cannot be drawn or the scale is
    // not above 0.
    [[nodiscard]] static QImage render(const QString& symbol, const QColor& color, double scale);

    [[nodiscard]] static QUrl source(const QString& symbol, const QColor& color, double scale);
};

}  // namespace quorla::ui
