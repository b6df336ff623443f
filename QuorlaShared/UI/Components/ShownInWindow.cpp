#include "UI/Components/ShownInWindow.h"

namespace quorla::ui {

ShownInWindow::ShownInWindow(QQuickItem* parent) : QQuickItem(parent) {
    setFlag(ItemHasContents, false);
    setAcceptedMouseButtons(Qt::NoButton);
}

void ShownInWindow::itemChange(ItemChange change, const ItemChangeData& value) {
    QQuickItem::itemChange(change, value);
    if (change == ItemSceneChange) {
        // The change's window, not window(): on the way out the item may still name the old one.
        update(value.window);
    } else if (change == ItemVisibleHasChanged) {
        update(window());
    }
}

void ShownInWindow::update(QQuickWindow* window) {
    const bool shown = window != nullptr && isVisible();
    if (shown == shown_) {
        return;
    }
    shown_ = shown;
    Q_EMIT shownChanged();
}

}  // namespace quorla::ui
