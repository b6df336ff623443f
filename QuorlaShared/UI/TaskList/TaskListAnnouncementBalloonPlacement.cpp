/*
 * Works out the balloon's offsets from two anchors, or gives none when the balloon would have
 * nothing visible to point at. Visibility is judged in scene coordinates, where clips of different
 * items can be intersected, and the offsets are then measured in the container's own coordinates.
 */
#include "UI/TaskList/TaskListAnnouncementBalloonPlacement.h"

#include <algorithm>

#include <QQuickItem>
#include <QQuickWindow>
#include <QRectF>

#include "UI/Components/UIPresentationAnchor.h"

namespace quorla::ui {
namespace {

// What of `rect` (in `item`'s coordinates) is left in the scene once every clipping item around
// it and its window have cut it.
QRectF visibleSceneRect(const QQuickItem& item, const QRectF& rect) {
    QRectF visible = item.mapRectToScene(rect);
    // Starts at the parent, so the item's own clip is not applied. Once a cut leaves nothing,
    // further cuts keep it empty.
    for (const QQuickItem* around = item.parentItem(); around != nullptr;
         around = around->parentItem()) {
        if (around->clip()) {
            visible &= around->mapRectToScene(QRectF(0, 0, around->width(), around->height()));
        }
    }
    if (const QQuickWindow* window = item.window()) {
        visible &= QRectF(0, 0, window->width(), window->height());
    }
    return visible;
}

}  // namespace

std::optional<TaskListAnnouncementBalloonPlacement> resolveBalloonPlacement(
    const UIPresentationAnchor& anchor, const UIPresentationAnchor& container, bool rightToLeft) {
    const std::optional<UIPresentationAnchor::Source> containerSource = container.source();
    if (!containerSource || containerSource->rect.isEmpty()) {
        return std::nullopt;
    }
    const std::optional<UIPresentationAnchor::Source> anchorSource = anchor.source();
    if (!anchorSource) {
        return std::nullopt;
    }
    const QQuickItem& anchorItem = *anchorSource->item;
    const QQuickItem& containerItem = *containerSource->item;
    // Scene coordinates are shared only within one window, so rectangles from two windows cannot
    // be compared. Two items without a window pass.
    if (anchorItem.window() != containerItem.window()) {
        return std::nullopt;
    }
    if (anchorSource->rect.isEmpty() || !anchorItem.isVisible() ||
        visibleSceneRect(anchorItem, anchorSource->rect).isEmpty()) {
        return std::nullopt;
    }
    // The unclipped rectangle is used, so a partly clipped anchor is still pointed at by its full
    // centre.
    const QRectF anchorRect = containerItem.mapRectFromItem(&anchorItem, anchorSource->rect);
    const QRectF& containerRect = containerSource->rect;
    // For a container spanning x 0 to 800 with its top at 50, an anchor centred at 760 with its
    // bottom at 80 gives trailing 40, or 760 right to left, and top 30. A bottom at 20 would give
    // -30, which is raised to 0.
    const double centre = anchorRect.center().x();
    if (centre < containerRect.left() || centre > containerRect.right()) {
        return std::nullopt;
    }
    // Qt Quick's y grows downwards.
    return TaskListAnnouncementBalloonPlacement{
        .trailing = rightToLeft ? centre - containerRect.left() : containerRect.right() - centre,
        .top = std::max(0.0, anchorRect.bottom() - containerRect.top()),
    };
}

}  // namespace quorla::ui
