#include "UI/Components/WindowPresentationContext.h"

#include "UI/Environment/Env.h"

namespace quorla::ui {

WindowPresentationContext::WindowPresentationContext(QQuickItem* parent) : QQuickItem(parent) {}

void WindowPresentationContext::componentComplete() {
    QQuickItem::componentComplete();
    publish();
}

void WindowPresentationContext::geometryChange(const QRectF& newGeometry,
                                               const QRectF& oldGeometry) {
    QQuickItem::geometryChange(newGeometry, oldGeometry);
    if (isComponentComplete()) {
        publish();
    }
}

void WindowPresentationContext::publish() {
    Env::of(this)->setMacPresentationBounds(size());
}

}  // namespace quorla::ui
