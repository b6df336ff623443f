/*
 * Holds the tests for where focus may go: the Tab stop search walks Qt's focus chain and accepts
 * an item by its popup and by canTakeFocus.
 */
#include "UI/Components/FocusTargets.h"

#include <unordered_set>

#include <QQuickItem>
#include <QQuickWindow>
#include <QVariant>

#include "UI/Components/OverlayPopups.h"

namespace quorla::ui {

bool canTakeFocus(const QQuickItem* item, const QQuickWindow* window) {
    return item != nullptr && window != nullptr && item->window() == window && item->isVisible() &&
           item->isEnabled();
}

Qt::FocusReason focusReasonOf(const QQuickItem* item) {
    const QVariant reason = item->property("focusReason");
    // An invalid QVariant means the item has no such property; testing the number instead would
    // confuse that with Qt::MouseFocusReason, which is 0.
    return reason.isValid() ? static_cast<Qt::FocusReason>(reason.toInt()) : Qt::OtherFocusReason;
}

QQuickItem* firstTabStopIn(QQuickItem* scope) {
    if (scope == nullptr || scope->window() == nullptr) {
        return nullptr;
    }
    // A popup's page keeps to its popup; the window's content to what lies outside every popup.
    const QQuickItem* layer = popupItemOf(scope);
    // Ends the walk if the chain circles without coming back to scope.
    std::unordered_set<const QQuickItem*> seen;
    for (QQuickItem* item = scope->nextItemInFocusChain(true);
         item != nullptr && item != scope && seen.insert(item).second;
         item = item->nextItemInFocusChain(true)) {
        if (scope->isAncestorOf(item) && popupItemOf(item) == layer &&
            canTakeFocus(item, scope->window())) {
            return item;
        }
    }
    return nullptr;
}

}  // namespace quorla::ui
