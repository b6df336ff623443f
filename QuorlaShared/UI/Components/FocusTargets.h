// What the focus may be given to when what had it went: the rules the window's and the pages'
// focus keepers share.
#pragma once

#include <Qt>

class QQuickItem;
class QQuickWindow;

namespace quorla::ui {

// Whether `item` can take the focus in `window`: it is there, shown and enabled. False for null.
[[nodiscard]] bool canTakeFocus(const QQuickItem* item, const QQuickWindow* window);

// The reason `item` last took the focus for: a control keeps it, any other item has none (other).
[[nodiscard]] Qt::FocusReason focusReasonOf(const QQuickItem* item);

// The first Tab stop after `scope` in its window's chain that lies in `scope`, in the same popup
// (or, for the page, outside every popup), and can take the focus; null when none does.
[[nodiscard]] QQuickItem* firstTabStopIn(QQuickItem* scope);

}  // namespace quorla::ui
