#include "UI/Components/MenuKeyboardOpening.h"

#include <QQuickItem>
#include <QQuickWindow>

#include "UI/Components/KeyboardUse.h"
#include "UI/Components/OverlayPopups.h"

namespace quorla::ui {
namespace {

// The menu whose popup item `item` lies in, or null. A menu opened again gives the focus straight
// to its list, which kept it from the last time, rather than to its popup item.
QObject* menuOf(const QQuickItem* item) {
    const QQuickItem* popup = popupItemOf(item);
    if (popup == nullptr || popup->parent() == nullptr) {
        return nullptr;
    }
    return popup->parent()->inherits("QQuickMenu") ? popup->parent() : nullptr;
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
