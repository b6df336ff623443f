#include "UI/Components/AfterFrameRelease.h"

#include <QQuickItem>
#include <QQuickWindow>

namespace quorla::ui {

void AfterFrameRelease::release(QQuickItem* item, QQuickItem* holder) {
    if (item == nullptr) {
        return;
    }
    // The holder's: a view may have taken the item's ancestor out of the window already.
    QQuickWindow* window = holder != nullptr ? holder->window() : nullptr;
    item->setVisible(false);
    if (window == nullptr) {
        item->setParentItem(nullptr);
        item->deleteLater();
        return;
    }
    // Both parents: the item's owner is about to delete its children.
    item->setParent(holder);
    item->setParentItem(holder);
    // Queued: the frame's signal comes from the render thread, or, in the basic loop, amid the
    // frame itself.
    QObject::connect(
        window, &QQuickWindow::frameSwapped, item, &QObject::deleteLater,
        static_cast<Qt::ConnectionType>(Qt::QueuedConnection | Qt::SingleShotConnection));
    window->update();
}

}  // namespace quorla::ui
