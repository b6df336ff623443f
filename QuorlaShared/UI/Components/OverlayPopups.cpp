#include "UI/Components/OverlayPopups.h"

#include <algorithm>
#include <iterator>
#include <vector>

#include <QList>
#include <QQuickItem>
#include <QQuickWindow>

#include "UI/QtQuickAttached.h"

namespace quorla::ui {
namespace {

QQuickItem* overlayIn(const QQuickItem* content) {
    const QList<QQuickItem*> children = content->childItems();
    const auto found = std::ranges::find_if(
        children, [](const QQuickItem* child) { return child->inherits("QQuickOverlay"); });
    return found != children.end() ? *found : nullptr;
}

bool openedModal(const QQuickItem* popupItem) {
    const QObject* popup = popupItem->parent();
    return popupItem->isVisible() && popup->property("modal").toBool() &&
           popup->property("opened").toBool();
}

// The popups that show, bottom to top.
std::vector<QQuickItem*> shownPopupItems(const QQuickWindow* window) {
    std::vector<QQuickItem*> popups = popupItems(window);
    std::erase_if(popups, [](const QQuickItem* popup) { return !popup->isVisible(); });
    return popups;
}

}  // namespace

std::vector<QQuickItem*> popupItems(const QQuickWindow* window) {
    // A window being destroyed has let its content go.
    if (window == nullptr || window->contentItem() == nullptr) {
        return {};
    }
    QQuickItem* overlay = overlayIn(window->contentItem());
    if (overlay == nullptr) {
        return {};
    }
    // The overlay's other children, the dimmers of modal popups, have no popup as their parent.
    std::vector<QQuickItem*> popups;
    for (QQuickItem* child : overlay->childItems()) {
        if (child->parent() != nullptr && child->parent()->inherits("QQuickPopup")) {
            popups.push_back(child);
        }
    }
    std::ranges::stable_sort(popups, {}, &QQuickItem::z);
    return popups;
}

QQuickItem* topModalPopupItem(const QQuickWindow* window) {
    const std::vector<QQuickItem*> popups = shownPopupItems(window);
    const auto top = std::find_if(popups.rbegin(), popups.rend(), openedModal);
    return top != popups.rend() ? *top : nullptr;
}

bool behindModalPopup(const QQuickItem* item) {
    if (item == nullptr || item->window() == nullptr) {
        return false;
    }
    const std::vector<QQuickItem*> popups = shownPopupItems(item->window());
    const auto top = std::find_if(popups.rbegin(), popups.rend(), openedModal);
    if (top == popups.rend()) {
        return false;
    }
    // The top modal popup and those above it.
    return std::none_of(popups.rbegin(), std::next(top), [item](const QQuickItem* popup) {
        return popup == item || popup->isAncestorOf(item);
    });
}

const QQuickItem* popupItemOf(const QQuickItem* item) {
    for (const QQuickItem* above = item; above != nullptr; above = above->parentItem()) {
        if (above->parentItem() != nullptr && above->parentItem()->inherits("QQuickOverlay")) {
            return above;
        }
    }
    return nullptr;
}

void followPopupChanges(QQuickWindow* window, QObject* context, std::function<void()> changed) {
    // Made now if the window has none yet, as Qt makes it for the first popup: one made while this
    // watched the content would not yet be an overlay when the content says it came.
    QObject* attached = qtQuickAttachedObject(window->contentItem(), "QQuickOverlay*");
    auto* overlay =
        attached != nullptr ? attached->property("overlay").value<QQuickItem*>() : nullptr;
    if (overlay != nullptr) {
        // A popup puts its item in the overlay as it opens and takes it out once closed.
        QObject::connect(overlay, &QQuickItem::childrenChanged, context, changed);
    }
    changed();
}

}  // namespace quorla::ui
