/*
 * Lays its children over one another at its own width and derives its implicit size from theirs,
 * adding the padding only when a child has height. Changes of children, their implicit sizes, the
 * width or the padding all end in relayout(), which recomputes everything. As relayout() itself
 * resizes the children it listens to, layingOut_ drops the nested calls.
 */
#include "UI/TaskList/VisibleContentPadding.h"

#include <algorithm>

namespace quorla::ui {

VisibleContentPadding::VisibleContentPadding(QQuickItem* parent) : QQuickItem(parent) {}

void VisibleContentPadding::setTopPadding(double top) {
    if (top == top_) {
        return;
    }
    top_ = top;
    Q_EMIT paddingChanged();
    relayout();
}

void VisibleContentPadding::setBottomPadding(double bottom) {
    if (bottom == bottom_) {
        return;
    }
    bottom_ = bottom;
    Q_EMIT paddingChanged();
    relayout();
}

void VisibleContentPadding::itemChange(ItemChange change, const ItemChangeData& value) {
    if (change == ItemChildAddedChange) {
        QQuickItem* child = value.item;
        connect(child, &QQuickItem::implicitWidthChanged, this, &VisibleContentPadding::relayout);
        connect(child, &QQuickItem::implicitHeightChanged, this, &VisibleContentPadding::relayout);
        relayout();
    } else if (change == ItemChildRemovedChange) {
        // A removed child may live on under another parent, and its size must no longer lay this
        // item out.
        disconnect(value.item, nullptr, this, nullptr);
        relayout();
    }
    QQuickItem::itemChange(change, value);
}

void VisibleContentPadding::geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry) {
    QQuickItem::geometryChange(newGeometry, oldGeometry);
    // relayout() reads the width but never the height. Its own result can change the height
    // through the implicit height, so reacting to that would only repeat the work.
    if (newGeometry.width() != oldGeometry.width()) {
        relayout();
    }
}

void VisibleContentPadding::componentComplete() {
    QQuickItem::componentComplete();
    relayout();
}

void VisibleContentPadding::relayout() {
    // Giving a child the width may change its implicit height; that is read below.
    if (layingOut_) {
        return;
    }
    layingOut_ = true;
    const QList<QQuickItem*> children = childItems();
    // All widths are set before anything is measured, since wrapped text, for one, has its
    // implicit height only at its final width.
    for (QQuickItem* child : children) {
        child->setWidth(width());
    }
    double measuredWidth = 0;
    double measuredHeight = 0;
    for (const QQuickItem* child : children) {
        measuredWidth = std::max(measuredWidth, child->implicitWidth());
        measuredHeight = std::max(measuredHeight, child->implicitHeight());
    }
    // With padding 2 and 8 and children 30 and 50 high, both sit at 2 and the implicit height is 2
    // + 50 + 8 = 60. When all are 0 high, the offset and the implicit height are 0.
    const double offset = measuredHeight > 0 ? top_ : 0;
    for (QQuickItem* child : children) {
        child->setPosition({0, offset});
        child->setHeight(child->implicitHeight());
    }
    setImplicitSize(measuredWidth, measuredHeight > 0 ? top_ + measuredHeight + bottom_ : 0);
    layingOut_ = false;
}

}  // namespace quorla::ui
