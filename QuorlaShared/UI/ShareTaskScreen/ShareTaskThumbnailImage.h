// A made thumbnail drawn stretched over its whole item, as the attachment rows show it.
#pragma once

#include <QtQml/qqmlregistration.h>
#include <QQuickPaintedItem>

#include "UI/Components/SharedImage.h"

namespace quorla::ui {

// Paints nothing without a picture.
class ShareTaskThumbnailImage : public QQuickPaintedItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(quorla::ui::SharedImage image READ image WRITE setImage NOTIFY imageChanged)

public:
    explicit ShareTaskThumbnailImage(QQuickItem* parent = nullptr);

    [[nodiscard]] const SharedImage& image() const { return image_; }
    void setImage(const SharedImage& image);

    void paint(QPainter* painter) override;

Q_SIGNALS:
    void imageChanged();

private:
    SharedImage image_;
};

}  // namespace quorla::ui
