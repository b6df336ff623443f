// An image file drawn fitted or filled inside a rounded rectangle: Qt Quick 6.4 without its
// effects cannot round-clip an Image.
#pragma once

#include <QtQmlIntegration/qqmlintegration.h>
#include <QImage>
#include <QQuickPaintedItem>
#include <QString>

#include "UI/Components/SharedImage.h"

namespace quorla::ui {

// The file is read each time `source` is set; one that does not read draws nothing. An `image`
// set instead (a picture already decoded) is drawn as it is; the one set last counts.
class RoundedImageItem : public QQuickPaintedItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString source READ source WRITE setSource NOTIFY sourceChanged)
    Q_PROPERTY(quorla::ui::SharedImage image READ image WRITE setImage NOTIFY imageChanged)
    Q_PROPERTY(qreal radius READ radius WRITE setRadius NOTIFY radiusChanged)
    // Fill: the box covered, the image's overflow cut; fit: the whole image, centred.
    Q_PROPERTY(bool fills READ fills WRITE setFills NOTIFY fillsChanged)
    // Whether the source read as an image, or the image set holds one.
    Q_PROPERTY(bool loaded READ loaded NOTIFY loadedChanged)

public:
    explicit RoundedImageItem(QQuickItem* parent = nullptr);

    [[nodiscard]] const QString& source() const { return source_; }
    void setSource(const QString& source);
    [[nodiscard]] const SharedImage& image() const { return image_; }
    void setImage(const SharedImage& image);
    [[nodiscard]] qreal radius() const { return radius_; }
    void setRadius(qreal radius);
    [[nodiscard]] bool fills() const { return fills_; }
    void setFills(bool fills);
    [[nodiscard]] bool loaded() const { return !drawn_.isNull(); }

    void paint(QPainter* painter) override;

Q_SIGNALS:
    void sourceChanged();
    void imageChanged();
    void loadedChanged();
    void radiusChanged();
    void fillsChanged();

private:
    void setDrawn(QImage drawn);

    QString source_;
    SharedImage image_;
    QImage drawn_;
    qreal radius_ = 0;
    bool fills_ = true;
};

}  // namespace quorla::ui
