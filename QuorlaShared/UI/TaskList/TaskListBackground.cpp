#include "UI/TaskList/TaskListBackground.h"

#include <algorithm>

#include <QPainter>

namespace quorla::ui {

TaskListBackground::TaskListBackground(QQuickItem* parent) : QQuickPaintedItem(parent) {
    fitTextureToImage();
}

void TaskListBackground::setImage(const QImage& image) {
    if (image.cacheKey() == image_.cacheKey()) {
        return;
    }
    image_ = image;
    fitTextureToImage();
    Q_EMIT imageChanged();
    update();
}

void TaskListBackground::fitTextureToImage() {
    // Without an image the item is one colour, which one texel stretched over it shows as well
    // as a texture of the whole screen: that one is held twice (the painted image and its
    // texture), megabytes each. An empty size is the item's own.
    setTextureSize(image_.isNull() ? QSize(1, 1) : QSize());
}

void TaskListBackground::setCanvas(const QColor& canvas) {
    if (canvas == canvas_) {
        return;
    }
    canvas_ = canvas;
    Q_EMIT canvasChanged();
    update();
}

void TaskListBackground::paint(QPainter* painter) {
    const QRectF box(0, 0, width(), height());
    painter->fillRect(box, canvas_);
    if (image_.isNull() || box.isEmpty()) {
        return;
    }
    const QSizeF size = image_.size();
    const double scale = std::max(box.width() / size.width(), box.height() / size.height());
    const QSizeF drawn = size * scale;
    const QRectF target(box.center().x() - drawn.width() / 2, box.center().y() - drawn.height() / 2,
                        drawn.width(), drawn.height());
    painter->save();
    painter->setClipRect(box);
    painter->setRenderHint(QPainter::SmoothPixmapTransform);
    painter->drawImage(target, image_);
    painter->restore();
    QColor wash = canvas_;
    wash.setAlphaF(static_cast<float>(kWashOpacity * canvas_.alphaF()));
    painter->fillRect(box, wash);
}

}  // namespace quorla::ui
