// Publishes the area a window's content fills, from which its sheets size themselves.
#pragma once

#include <QtQml/qqmlregistration.h>
#include <QQuickItem>

namespace quorla::ui {

// A container: sets `Env.macPresentationBounds` to its own size for its content.
class WindowPresentationContext : public QQuickItem {
    Q_OBJECT
    QML_ELEMENT

public:
    explicit WindowPresentationContext(QQuickItem* parent = nullptr);

protected:
    void componentComplete() override;
    void geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry) override;

private:
    void publish();
};

}  // namespace quorla::ui
