#include "UI/Components/RoundedImageItem.h"

#include <algorithm>

#include <QPainter>
#include <QPainterPath>

namespace quorla::ui {

RoundedImageItem::RoundedImageItem(QQuickItem* parent) : QQuickPaintedItem(parent) {
    setAntialiasing(true);
}

void RoundedImageItem::setSource(const QString& source) {
    source_ = source;
    image_ = source.isEmpty() ? QImage() : QImage(source);
    Q_EMIT sourceChanged();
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
    if (image_.isNull() || box.isEmpty()) {
        return;
    }
    QPainterPath rounded;
    rounded.addRoundedRect(box, radius_, radius_);
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setRenderHint(QPainter::SmoothPixmapTransform);
    painter->setClipPath(rounded);
    const QSizeF imageSize = image_.size();
    const qreal scale =
        fills_ ? std::max(box.width() / imageSize.width(), box.height() / imageSize.height())
               : std::min(box.width() / imageSize.width(), box.height() / imageSize.height());
    const QSizeF drawn = imageSize * scale;
    const QRectF target(box.center().x() - drawn.width() / 2, box.center().y() - drawn.height() / 2,
                        drawn.width(), drawn.height());
    painter->drawImage(target, image_);
}

}  // namespace quorla::ui
