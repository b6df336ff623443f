#include "UI/Components/FocusReturn.h"

#include <QQuickItem>
#include <QQuickWindow>

#include "UI/Components/FocusTargets.h"
#include "UI/Components/KeyboardUse.h"
#include "UI/Components/OverlayPopups.h"

namespace quorla::ui {
namespace {

bool inOverlay(const QQuickItem* item) {
    return popupItemOf(item) != nullptr;
}

// A control, not a scope the focus fell back to as its control went (a loader, a page).
bool isControl(const QQuickItem* item) {
    return item->activeFocusOnTab() || item->property("focusPolicy").isValid();
}

bool isNothing(const QQuickWindow* window, const QQuickItem* focused) {
    return focused == nullptr || focused == window->contentItem();
}

// Whether the focus lies on a control or in a popup, rather than on nothing or a scope.
bool onControl(const QQuickWindow* window, const QQuickItem* focused) {
    return !isNothing(window, focused) && (inOverlay(focused) || isControl(focused));
}

}  // namespace

void FocusReturn::install(QQuickWindow* window) {
    if (window == nullptr ||
        window->findChild<FocusReturn*>(QString(), Qt::FindDirectChildrenOnly)) {
        return;
    }
    KeyboardUse::install(window);
    new FocusReturn(window);
}

FocusReturn::FocusReturn(QQuickWindow* window) : QObject(window), window_(window) {
    connect(window, &QQuickWindow::activeFocusItemChanged, this, &FocusReturn::focusChanged);
    // Once a popup that opens has taken the focus it asks for.
    followPopupChanges(window, this, [this] {
        QMetaObject::invokeMethod(
            this, [this] { (void)keepInModalPopup(); }, Qt::QueuedConnection);
    });
}

void FocusReturn::focusChanged() {
    if (keepInModalPopup()) {
        return;
    }
    QQuickItem* focused = window_->activeFocusItem();
    const bool controlLeft = wasOutsideControl_;
    wasOutsideControl_ = false;
    if (isNothing(window_, focused)) {
        const bool popupClosed = wasInOverlay_;
        wasInOverlay_ = false;
        if (popupClosed) {
            giveBack();
        } else if (controlLeft) {
            lookOnceControlWent();
        }
        return;
    }
    wasInOverlay_ = inOverlay(focused);
    if (wasInOverlay_) {
        inPopup_ = focused;
        overlayReason_ = focusReasonOf(focused);
    } else if (isControl(focused)) {
        outside_ = focused;
        outsideReason_ = focusReasonOf(focused);
        wasOutsideControl_ = true;
    } else if (controlLeft) {
        lookOnceControlWent();
    }
}

void FocusReturn::lookOnceControlWent() {
    // The control may be in the middle of its destruction: look once it is over.
    QMetaObject::invokeMethod(
        this, [this] { giveFirstIfControlWent(); }, Qt::QueuedConnection);
}

bool FocusReturn::keepInModalPopup() {
    QQuickItem* top = topModalPopupItem(window_);
    if (top == nullptr) {
        return false;
    }
    QQuickItem* focused = window_->activeFocusItem();
    if (focused != nullptr && !behindModalPopup(focused)) {
        return false;
    }
    const bool lastInTop = inPopup_ != nullptr &&
                           (inPopup_ == top || top->isAncestorOf(inPopup_)) &&
                           canTakeFocus(inPopup_, window_);
    if (lastInTop) {
        inPopup_->forceActiveFocus(overlayReason_);
    } else {
        top->forceActiveFocus(Qt::PopupFocusReason);
    }
    return true;
}

void FocusReturn::giveBack() {
    if (canTakeFocus(outside_, window_)) {
        outside_->forceActiveFocus(outsideReason_);
        return;
    }
    giveFirstToKeyboardUser();
}

void FocusReturn::giveFirstIfControlWent() {
    // A control that let its focus go and is still there (a field that ends editing) keeps it so.
    if (!onControl(window_, window_->activeFocusItem()) && !canTakeFocus(outside_, window_)) {
        giveFirstToKeyboardUser();
    }
}

void FocusReturn::giveFirstToKeyboardUser() {
    // A pointer user is left where the click left them.
    if (!KeyboardUse::lastPressWasKey(window_)) {
        return;
    }
    if (QQuickItem* first = firstTabStopIn(window_->contentItem())) {
        first->forceActiveFocus(Qt::TabFocusReason);
        return;
    }
    // A screen between two (the loading view after the onboarding) may have no control at all:
    // the first control of the screen that follows it takes the focus once it shows.
    if (!owedFirst_) {
        owedFirst_ =
            connect(window_, &QQuickWindow::afterAnimating, this, &FocusReturn::giveOwedFirst);
    }
}

void FocusReturn::giveOwedFirst() {
    if (onControl(window_, window_->activeFocusItem()) || !KeyboardUse::lastPressWasKey(window_)) {
        disconnect(owedFirst_);
        return;
    }
    if (QQuickItem* first = firstTabStopIn(window_->contentItem())) {
        disconnect(owedFirst_);
        first->forceActiveFocus(Qt::TabFocusReason);
    }
}

}  // namespace quorla::ui
