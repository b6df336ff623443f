// The root of a window's content: publishes to everything inside it, sheets presented from there
// included, the regular size class and its own size as `Env.macPresentationBounds`.
#pragma once

#include <QtQml/qqmlregistration.h>
#include <QQuickItem>

namespace quorla::ui {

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
