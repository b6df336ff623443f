#include "UI/Components/FocusReturn.h"

#include <QQuickItem>
#include <QQuickWindow>
#include <QVariant>

namespace quorla::ui {
namespace {

bool inOverlay(const QQuickItem* item) {
    for (const QQuickItem* ancestor = item; ancestor != nullptr;
         ancestor = ancestor->parentItem()) {
        if (ancestor->inherits("QQuickOverlay")) {
            return true;
        }
    }
    return false;
}

bool canTakeFocus(const QQuickItem* item, const QQuickWindow& window) {
    return item != nullptr && item->window() == &window && item->isVisible() && item->isEnabled();
}

}  // namespace

void FocusReturn::install(QQuickWindow* window) {
    if (window == nullptr ||
        window->findChild<FocusReturn*>(QString(), Qt::FindDirectChildrenOnly)) {
        return;
    }
    new FocusReturn(window);
}

FocusReturn::FocusReturn(QQuickWindow* window) : QObject(window), window_(window) {
    connect(window, &QQuickWindow::activeFocusItemChanged, this, &FocusReturn::focusChanged);
}

void FocusReturn::focusChanged() {
    QQuickItem* focused = window_->activeFocusItem();
    const bool nothing = focused == nullptr || focused == window_->contentItem();
    if (nothing) {
        const bool popupClosed = wasInOverlay_;
        wasInOverlay_ = false;
        if (popupClosed && canTakeFocus(outside_, *window_)) {
            outside_->forceActiveFocus(outsideReason_);
        }
        return;
    }
    wasInOverlay_ = inOverlay(focused);
    if (!wasInOverlay_) {
        outside_ = focused;
        // Controls keep the reason of their focus; other items have none.
        const QVariant reason = focused->property("focusReason");
        outsideReason_ =
            reason.isValid() ? static_cast<Qt::FocusReason>(reason.toInt()) : Qt::OtherFocusReason;
    }
}

}  // namespace quorla::ui
