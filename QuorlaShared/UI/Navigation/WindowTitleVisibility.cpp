#include "UI/Navigation/WindowTitleVisibility.h"

#include <QWindow>

namespace quorla::ui {

WindowTitleVisibility::WindowTitleVisibility(QWindow& window) : QObject(&window) {}

WindowTitleVisibility& WindowTitleVisibility::of(QWindow& window) {
    if (auto* found =
            window.findChild<WindowTitleVisibility*>(QString(), Qt::FindDirectChildrenOnly)) {
        return *found;
    }
    return *new WindowTitleVisibility(window);
}

void WindowTitleVisibility::setVisible(bool visible) {
    if (visible != visible_) {
        visible_ = visible;
        Q_EMIT visibleChanged();
    }
}

}  // namespace quorla::ui
