/*
 * Paints a picture, scaled and centred, inside a rounded rectangle. A file path and a shared image
 * both feed `drawn_` through `setDrawn`, and `paint` works from that, the radius and the fill
 * mode, so a change to one of these asks for a repaint.
 */
#include "UI/Components/RoundedImageItem.h"

#include <algorithm>
#include <utility>

#include <QPainter>
#include <QPainterPath>

namespace quorla::ui {

RoundedImageItem::RoundedImageItem(QQuickItem* parent) : QQuickPaintedItem(parent) {
    setAntialiasing(true);
}

void RoundedImageItem::setSource(const QString& source) {
    source_ = source;
    // The file is read and decoded here, on the calling thread; one that cannot be decoded gives a
    // null image. Setting the same path again reads it again.
    setDrawn(source.isEmpty() ? QImage() : QImage(source));
    Q_EMIT sourceChanged();
}

void RoundedImageItem::setImage(const SharedImage& image) {
    if (image == image_) {
        return;
    }
    image_ = image;
    setDrawn(image.isNull() ? QImage() : *image.image());
    Q_EMIT imageChanged();
}

void RoundedImageItem::setDrawn(QImage drawn) {
    // Taken before the picture is replaced, so that swapping one loaded picture for another does
    // not signal a change.
    const bool wasLoaded = loaded();
    drawn_ = std::move(drawn);
    if (loaded() != wasLoaded) {
        Q_EMIT loadedChanged();
    }
    update();
}

void RoundedImageItem::setRadius(qreal radius) {
    if (radius == radius_) {
        return;
    }
    radius_ = radius;
    Q_EMIT radiusChanged();
    update();
}

void RoundedImageItem::setFills(bool fills) {
    if (fills == fills_) {
        return;
    }
    fills_ = fills;
    Q_EMIT fillsChanged();
    update();
}

void RoundedImageItem::paint(QPainter* painter) {
    const QRectF box(0, 0, width(), height());
    // A null image has no width or height, and the scale below divides by both.
    if (drawn_.isNull() || box.isEmpty()) {
        return;
    }
    QPainterPath rounded;
    rounded.addRoundedRect(box, radius_, radius_);
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setRenderHint(QPainter::SmoothPixmapTransform);
    painter->setClipPath(rounded);
    const QSizeF imageSize = drawn_.size();
    // Filling takes the larger ratio and crops, fitting the smaller and leaves margins. For a 200
    // by 100 image in a 100 by 100 box, filling scales by 1 and starts at x -50; fitting scales by
    // 0.5 and starts at y 25.
    const qreal scale =
        fills_ ? std::max(box.width() / imageSize.width(), box.height() / imageSize.height())
               : std::min(box.width() / imageSize.width(), box.height() / imageSize.height());
    const QSizeF drawn = imageSize * scale;
    const QRectF target(box.center().x() - drawn.width() / 2, box.center().y() - drawn.height() / 2,
                        drawn.width(), drawn.height());
    painter->drawImage(target, drawn_);
}

}  // namespace quorla::ui
