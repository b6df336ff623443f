/*
 * Tracks the parent's rectangle in scene coordinates. Parent and window changes renew the
 * connections, and all of them end in `measure`, which signals only a real difference.
 */
#include "UI/Components/UISceneFrame.h"

#include <QQuickWindow>

namespace quorla::ui {

UISceneFrame::UISceneFrame(QQuickItem* parent) : QQuickItem(parent) {
    setAcceptedMouseButtons(Qt::NoButton);
    setFlag(ItemHasContents, false);
    // A parent given here reaches no itemChange of this class.
    followParent(parent);
}

void UISceneFrame::componentComplete() {
    QQuickItem::componentComplete();
    followParent(parentItem());
    // A window that came with the constructor's parent reached no `itemChange` here either, so its
    // connection is made now.
    followWindow(window());
}

void UISceneFrame::itemChange(ItemChange change, const ItemChangeData& value) {
    QQuickItem::itemChange(change, value);
    if (change == ItemParentHasChanged) {
        followParent(value.item);
    } else if (change == ItemSceneChange) {
        followWindow(value.window);
    }
}

// Disconnecting first keeps repeated calls for the same parent from measuring twice per change.
void UISceneFrame::followParent(QQuickItem* parent) {
    for (const QMetaObject::Connection& connection : parentConnections_) {
        disconnect(connection);
    }
    parentConnections_.clear();
    if (parent != nullptr) {
        for (const auto signal : {&QQuickItem::xChanged, &QQuickItem::yChanged,
                                  &QQuickItem::widthChanged, &QQuickItem::heightChanged}) {
            parentConnections_.append(connect(parent, signal, this, &UISceneFrame::measure));
        }
    }
    measure();
}

void UISceneFrame::followWindow(QQuickWindow* window) {
    disconnect(windowConnection_);
    if (window != nullptr) {
        // Emitted on the thread of the items before each frame is synchronised.
        windowConnection_ = connect(window, &QQuickWindow::afterAnimating, this,
                                    &UISceneFrame::measure, Qt::DirectConnection);
    }
    measure();
}

// A 100 by 50 parent at 20, 30 inside an item at 5, 5 gives 25, 35, 100, 50. If the outer item
// moves to x 10, the parent emits nothing, and the next window frame finds 30.
void UISceneFrame::measure() {
    const QQuickItem* parent = parentItem();
    const QRectF frame =
        parent != nullptr && window() != nullptr
            ? parent->mapRectToScene(QRectF(0, 0, parent->width(), parent->height()))
            : QRectF();
    // This runs for every window frame, so without the comparison bindings on `frame` would be
    // re-evaluated each time.
    if (frame != frame_) {
        frame_ = frame;
        Q_EMIT frameChanged();
    }
}

}  // namespace quorla::ui
