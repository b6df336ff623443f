/*
 * Remembers a page's focused control in dynamic properties on the page itself while another page
 * covers it, and puts the focus back when the page is on top again. The two calls pair up: cover
 * writes the item and its reason, uncover reads both and clears the item, so one note is used at
 * most once.
 */
#include "UI/Navigation/PageFocus.h"

#include <QPointer>
#include <QQuickItem>
#include <QQuickWindow>
#include <QVariant>

#include "UI/Components/FocusTargets.h"
#include "UI/Components/KeyboardUse.h"
#include "UI/Components/OverlayPopups.h"

namespace quorla::ui {
namespace {

constexpr char kCoveredFocus[] = "quorlaCoveredFocus";
constexpr char kCoveredFocusReason[] = "quorlaCoveredFocusReason";

}  // namespace

void PageFocus::cover(QQuickItem* page) {
    if (page == nullptr || page->window() == nullptr) {
        return;
    }
    QQuickItem* focused = page->window()->activeFocusItem();
    // Focus on the window's content item means that no control has it. The note is emptied here so
    // that an item from an earlier cover is not restored later.
    if (focused == nullptr || focused == page->window()->contentItem() ||
        popupItemOf(focused) != popupItemOf(page)) {
        page->setProperty(kCoveredFocus, QVariant());
        page->setProperty(kCoveredFocusReason, int(Qt::OtherFocusReason));
        return;
    }
    page->setProperty(kCoveredFocus, QVariant::fromValue(QPointer<QQuickItem>(focused)));
    // The reason is read before the focus is taken away below, as that call passes a reason of its
    // own.
    page->setProperty(kCoveredFocusReason, int(focusReasonOf(focused)));
    // Qt Quick leaves the focus on an item that hides: the covered control would take the keys
    // meant for the screen above it.
    focused->setFocus(false, Qt::OtherFocusReason);
}

void PageFocus::uncover(QQuickItem* page) {
    if (page == nullptr || page->window() == nullptr) {
        return;
    }
    QQuickWindow* window = page->window();
    if (QQuickItem* focused = window->activeFocusItem();
        focused != nullptr && popupItemOf(focused) != nullptr &&
        popupItemOf(focused) != popupItemOf(page)) {
        return;
    }
    // On a page that was not covered the property is missing and converts to a null pointer, as
    // does a noted item destroyed meanwhile.
    const QPointer<QQuickItem> noted = page->property(kCoveredFocus).value<QPointer<QQuickItem>>();
    const auto reason = static_cast<Qt::FocusReason>(page->property(kCoveredFocusReason).toInt());
    page->setProperty(kCoveredFocus, QVariant());
    if (canTakeFocus(noted, window)) {
        noted->forceActiveFocus(reason);
        return;
    }
    // A pointer user who went back is left where the click left them.
    if (!KeyboardUse::lastPressWasKey(window)) {
        return;
    }
    if (QQuickItem* first = firstTabStopIn(page)) {
        first->forceActiveFocus(Qt::TabFocusReason);
    }
}

}  // namespace quorla::ui
