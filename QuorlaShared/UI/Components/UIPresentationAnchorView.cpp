/*
 * Keeps an invisible item the size of its parent and registers it as the anchor's view. Parent
 * changes move the size connections to the new parent, while a new anchor or the end of QML
 * construction triggers registration.
 */
#include "UI/Components/UIPresentationAnchorView.h"

namespace quorla::ui {

UIPresentationAnchorView::UIPresentationAnchorView(QQuickItem* parent) : QQuickItem(parent) {
    setAcceptedMouseButtons(Qt::NoButton);
    setAcceptHoverEvents(false);
    setFlag(ItemHasContents, false);
    // Behind the view it decorates.
    setZ(-1);
    // A parent given here reaches no itemChange of this class.
    followParent(parent);
}

void UIPresentationAnchorView::setAnchor(UIPresentationAnchor* anchor) {
    if (anchor_ == anchor) {
        return;
    }
    anchor_ = anchor;
    Q_EMIT anchorChanged();
    registerInAnchor();
}

void UIPresentationAnchorView::componentComplete() {
    QQuickItem::componentComplete();
    // Repeats the registration done by `setAnchor`; the anchor ignores a view it already has.
    registerInAnchor();
}

void UIPresentationAnchorView::itemChange(ItemChange change, const ItemChangeData& value) {
    QQuickItem::itemChange(change, value);
    if (change == ItemParentHasChanged) {
        followParent(value.item);
    }
}

void UIPresentationAnchorView::followParent(QQuickItem* parent) {
    // Dropping the old connections first leaves only the current parent driving the size; on the
    // first call they are empty and disconnecting does nothing.
    disconnect(parentWidth_);
    disconnect(parentHeight_);
    if (parent != nullptr) {
        parentWidth_ =
            connect(parent, &QQuickItem::widthChanged, this, &UIPresentationAnchorView::fillParent);
        parentHeight_ = connect(parent, &QQuickItem::heightChanged, this,
                                &UIPresentationAnchorView::fillParent);
    }
    fillParent();
}

void UIPresentationAnchorView::fillParent() {
    // Without a parent the last position and size stay.
    if (const QQuickItem* parent = parentItem()) {
        setPosition({0, 0});
        setSize(parent->size());
    }
}

void UIPresentationAnchorView::registerInAnchor() {
    if (anchor_) {
        anchor_->setView(this);
    }
}

}  // namespace quorla::ui
