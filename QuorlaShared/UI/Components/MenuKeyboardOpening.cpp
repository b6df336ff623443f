#include "UI/Components/MenuKeyboardOpening.h"

#include <QQuickItem>
#include <QQuickWindow>

#include "UI/Components/KeyboardUse.h"

namespace quorla::ui {
namespace {

// The menu whose own item (a child of the window's overlay) `item` is, or null.
QObject* menuOf(const QQuickItem* item) {
    if (item == nullptr || item->parentItem() == nullptr ||
        !item->parentItem()->inherits("QQuickOverlay") || item->parent() == nullptr) {
        return nullptr;
    }
    return item->parent()->inherits("QQuickMenu") ? item->parent() : nullptr;
}

int firstChoosableIndex(QObject* menu) {
    const int count = menu->property("count").toInt();
    for (int index = 0; index < count; ++index) {
        QQuickItem* item = nullptr;
        QMetaObject::invokeMethod(menu, "itemAt", Q_RETURN_ARG(QQuickItem*, item),
                                  Q_ARG(int, index));
        if (item != nullptr && item->inherits("QQuickMenuItem") && item->isVisible() &&
            item->isEnabled()) {
            return index;
        }
    }
    return -1;
}

}  // namespace

void MenuKeyboardOpening::install(QQuickWindow* window) {
    if (window == nullptr ||
        window->findChild<MenuKeyboardOpening*>(QString(), Qt::FindDirectChildrenOnly)) {
        return;
    }
    KeyboardUse::install(window);
    new MenuKeyboardOpening(window);
}

MenuKeyboardOpening::MenuKeyboardOpening(QQuickWindow* window) : QObject(window), window_(window) {
    connect(window, &QQuickWindow::activeFocusItemChanged, this,
            &MenuKeyboardOpening::focusChanged);
}

void MenuKeyboardOpening::focusChanged() {
    QObject* menu = menuOf(window_->activeFocusItem());
    if (menu == nullptr || !KeyboardUse::lastPressWasKey(window_) ||
        menu->property("currentIndex").toInt() >= 0) {
        return;
    }
    const int first = firstChoosableIndex(menu);
    if (first >= 0) {
        menu->setProperty("currentIndex", first);
    }
}

}  // namespace quorla::ui
