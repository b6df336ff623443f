/*
 * Arranges child items in wrapping lines, with ChipFlow working out the positions. Changes to
 * children, width, spacing or mirroring only call polish, and Qt Quick later runs updatePolish, so
 * a burst of changes costs one pass. A pass measures the visible children, places them, and
 * reports the implicit size to the parent.
 */
#include "UI/Editors/TaskScheduleChipLayout.h"

#include <algorithm>
#include <optional>
#include <vector>

#include "UI/Editors/ChipFlow.h"
#include "UI/QtQuickAttached.h"

namespace quorla::ui {
namespace {

bool laidOut(const QQuickItem* child) {
    // An item 0 wide and 20 high still takes part; only one empty in both directions is left out.
    return child->isVisible() && (child->implicitWidth() > 0 || child->implicitHeight() > 0);
}

bool wraps(const QQuickItem* child) {
    // Read by name because a child can be any item; without the property the invalid QVariant
    // converts to false.
    return child->property("wrapsLabel").toBool();
}

// A wrapping child's height follows the width it is given, so it is measured by being given it.
ChipFlowSize measure(QQuickItem* child, std::optional<double> width) {
    if (wraps(child) && width) {
        // With 200 offered, a label 80 wide stays at 80 and one 300 wide is cut to 200 and wraps.
        child->setWidth(std::min(child->implicitWidth(), *width));
        return {child->width(), child->implicitHeight()};
    }
    return {child->implicitWidth(), child->implicitHeight()};
}

}  // namespace

TaskScheduleChipLayout::TaskScheduleChipLayout(QQuickItem* parent) : QQuickItem(parent) {}

void TaskScheduleChipLayout::componentComplete() {
    QQuickItem::componentComplete();
    if (QObject* mirroring = qtQuickAttachedObject(this, "QQuickLayoutMirroringAttached*")) {
        // The attached object is handled as a plain QObject, so the connection is made by name,
        // and relayoutLater is the slot it names.
        connect(mirroring, SIGNAL(enabledChanged()), this, SLOT(relayoutLater()));
    }
}

void TaskScheduleChipLayout::setSpacing(qreal spacing) {
    if (spacing == spacing_) {
        return;
    }
    spacing_ = spacing;
    Q_EMIT spacingChanged();
    polish();
}

void TaskScheduleChipLayout::layoutChildren() {
    std::vector<QQuickItem*> children;
    for (QQuickItem* child : childItems()) {
        if (laidOut(child)) {
            children.push_back(child);
        }
    }
    std::vector<ChipFlowSize> unbounded;
    for (QQuickItem* child : children) {
        unbounded.push_back({child->implicitWidth(), child->implicitHeight()});
    }
    // An item without a set width reports its implicit width, which this layout itself sets; using
    // that as a limit would feed the result back in.
    const std::optional<double> offered =
        widthValid() ? std::optional<double>(width()) : std::nullopt;
    std::vector<ChipFlowSize> sizes;
    for (QQuickItem* child : children) {
        sizes.push_back(measure(child, offered));
    }
    const ChipFlowPlacement placement = ChipFlow::layout(sizes, offered, spacing_);
    // Right to left, each line starts at the trailing edge: every x is measured from the right.
    const bool mirrored = isLayoutMirrored(this);
    const double lineWidth = offered.value_or(placement.size.width);
    for (std::size_t index = 0; index < children.size(); ++index) {
        const double x = placement.positions[index].x;
        children[index]->setPosition(
            {mirrored ? lineWidth - x - sizes[index].width : x, placement.positions[index].y});
        children[index]->setSize({sizes[index].width, sizes[index].height});
    }
    // The width asked for is that of one unbroken line; asking for the wrapped width could hold a
    // parent that follows it at the narrow size.
    setImplicitSize(ChipFlow::layout(unbounded, std::nullopt, spacing_).size.width,
                    placement.size.height);
}

void TaskScheduleChipLayout::relayoutLater() {
    polish();
}

void TaskScheduleChipLayout::updatePolish() {
    layoutChildren();
}

void TaskScheduleChipLayout::itemChange(ItemChange change, const ItemChangeData& data) {
    QQuickItem::itemChange(change, data);
    if (change == ItemChildAddedChange) {
        watch(data.item);
        polish();
    } else if (change == ItemChildRemovedChange) {
        // Drops the connections made in watch, so a child living on elsewhere no longer triggers
        // layouts here.
        data.item->disconnect(this);
        polish();
    }
}

void TaskScheduleChipLayout::geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry) {
    QQuickItem::geometryChange(newGeometry, oldGeometry);
    // Height is left out because it can follow from the pass itself through the implicit size.
    if (newGeometry.width() != oldGeometry.width()) {
        polish();
    }
}

void TaskScheduleChipLayout::watch(QQuickItem* child) {
    connect(child, &QQuickItem::implicitWidthChanged, this, &QQuickItem::polish);
    connect(child, &QQuickItem::implicitHeightChanged, this, &QQuickItem::polish);
    connect(child, &QQuickItem::visibleChanged, this, &QQuickItem::polish);
}

}  // namespace quorla::ui
