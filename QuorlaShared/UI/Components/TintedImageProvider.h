// Template images in one colour: "image://tinted/<name>?color=RRGGBBAA" draws the shape (alpha)
// of our SVG asset <name> in that colour.
#pragma once

#include <QColor>
#include <QImage>
#include <QQuickImageProvider>
#include <QSize>
#include <QString>
#include <QUrl>

namespace quorla::ui {

class TintedImageProvider : public QQuickImageProvider {
public:
    static constexpr const char* kProviderName = "tinted";

    TintedImageProvider();

    QImage requestImage(const QString& id, QSize* size, const QSize& requestedSize) override;

    // The asset drawn to fit `requestedSize` with its aspect ratio kept (its own size when
    // `requestedSize` is empty) and tinted; a null image for a name that is no asset.
    [[nodiscard]] static QImage render(const QString& name, const QColor& color,
                                       const QSize& requestedSize);

    // "image://tinted/<name>?color=RRGGBBAA".
    [[nodiscard]] static QUrl source(const QString& name, const QColor& color);
    // The colour of "RRGGBBAA"; invalid for any other text.
    [[nodiscard]] static QColor parseColor(const QString& text);
    // "RRGGBBAA", upper case.
    [[nodiscard]] static QString colorText(const QColor& color);
};

}  // namespace quorla::ui
