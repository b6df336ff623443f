/*
 * Remembers for each watched window whether its latest press came from the keyboard or from a
 * pointer. The filter object is a direct child of the window, which owns it, and the static lookup
 * finds it there again, so no separate registry is kept.
 */
#include "UI/Components/KeyboardUse.h"

#include <QEvent>
#include <QQuickWindow>

namespace quorla::ui {

void KeyboardUse::install(QQuickWindow* window) {
    if (window == nullptr ||
        window->findChild<KeyboardUse*>(QString(), Qt::FindDirectChildrenOnly)) {
        return;
    }
    window->installEventFilter(new KeyboardUse(window));
}

bool KeyboardUse::lastPressWasKey(const QQuickWindow* window) {
    const auto* use = window != nullptr
                          ? window->findChild<KeyboardUse*>(QString(), Qt::FindDirectChildrenOnly)
                          : nullptr;
    return use == nullptr || use->lastPressWasKey_;
}

bool KeyboardUse::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
        case QEvent::KeyPress:
            lastPressWasKey_ = true;
            break;
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
        case QEvent::TouchBegin:
        case QEvent::TabletPress:
            lastPressWasKey_ = false;
            break;
        default:
            break;
    }
    // The base filter answers false, so watching never keeps an event from the window.
    return QObject::eventFilter(watched, event);
}

}  // namespace quorla::ui
