// The backdrop behind the whole task list screen: the canvas colour and, when the workspace has a
// background image, the image filling the item under a wash of the canvas colour at 0.8.
#pragma once

#include <QtQml/qqmlregistration.h>
#include <QColor>
#include <QImage>
#include <QQuickPaintedItem>

namespace quorla::ui {

// The image keeps its aspect ratio, covers the item, is centred and cut at its edges: it shows at
// a fifth of its strength, the same in light and dark. No image: exactly the canvas colour.
//
//     TaskListBackground { anchors.fill: parent; image: ...; canvas: Env.theme.surface.canvas }
class TaskListBackground : public QQuickPaintedItem {
    Q_OBJECT
    QML_ELEMENT
    // A null image is none.
    Q_PROPERTY(QImage image READ image WRITE setImage NOTIFY imageChanged)
    Q_PROPERTY(QColor canvas READ canvas WRITE setCanvas NOTIFY canvasChanged)

public:
    static constexpr double kWashOpacity = 0.8;

    explicit TaskListBackground(QQuickItem* parent = nullptr);

    [[nodiscard]] const QImage& image() const { return image_; }
    // The same picture again (by its cache key) changes nothing.
    void setImage(const QImage& image);
    [[nodiscard]] const QColor& canvas() const { return canvas_; }
    void setCanvas(const QColor& canvas);

    void paint(QPainter* painter) override;

Q_SIGNALS:
    void imageChanged();
    void canvasChanged();

private:
    void fitTextureToImage();

    QImage image_;
    QColor canvas_;
};

}  // namespace quorla::ui
