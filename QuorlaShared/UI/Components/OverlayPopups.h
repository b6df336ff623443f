// The popups a window's overlay shows (sheets, dialogs, menus). A modal one divides the window:
// what lies below the topmost modal popup is out of reach while it is open, for the keyboard and
// assistive technology as for the mouse.
#pragma once

#include <functional>
#include <vector>

class QObject;
class QQuickItem;
class QQuickWindow;

namespace quorla::ui {

// The item of the topmost modal popup open in `window` (fully opened, not opening or closing), or
// null. Popups stack by their z, then in the order they opened.
[[nodiscard]] QQuickItem* topModalPopupItem(const QQuickWindow* window);

// Whether `item` lies below the topmost modal popup of its window: in neither that popup nor one
// shown above it. False while no modal popup is open and for an item in no window.
[[nodiscard]] bool behindModalPopup(const QQuickItem* item);

// The popup item (a child of the window's overlay) `item` lies in, itself included; null for an
// item of the page.
[[nodiscard]] const QQuickItem* popupItemOf(const QQuickItem* item);

// The items of the popups in `window`'s overlay, bottom to top, the opening ones included (not
// yet shown); each has its popup as its QObject parent.
[[nodiscard]] std::vector<QQuickItem*> popupItems(const QQuickWindow* window);

// Runs `changed` each time a popup of `window` begins to open (its item enters the overlay, not
// yet shown) or has closed, and once at the start; never once `context` is gone. Makes the
// window's overlay if it has none yet.
void followPopupChanges(QQuickWindow* window, QObject* context, std::function<void()> changed);

}  // namespace quorla::ui
