/*
 * Holds the picture set through the property and paints it scaled to the item's bounding
 * rectangle, without keeping its aspect ratio. Setting an equal picture neither repaints nor
 * signals.
 */
#include "UI/ShareTaskScreen/ShareTaskThumbnailImage.h"

#include <QPainter>

namespace quorla::ui {

ShareTaskThumbnailImage::ShareTaskThumbnailImage(QQuickItem* parent) : QQuickPaintedItem(parent) {}

void ShareTaskThumbnailImage::setImage(const SharedImage& image) {
    if (image == image_) {
        return;
    }
    image_ = image;
    update();
    Q_EMIT imageChanged();
}

void ShareTaskThumbnailImage::paint(QPainter* painter) {
    if (image_.isNull()) {
        return;
    }
    painter->setRenderHint(QPainter::SmoothPixmapTransform);
    painter->drawImage(boundingRect(), *image_.image());
}

}  // namespace quorla::ui
