/*
 * Makes Return and Enter act as Space on a focused button or closed combo box by filtering the
 * window's key events before its items receive them. A press is sent on as a Space press and its
 * item kept in pressed_; the release then goes to that same item, even if the focus has moved
 * meanwhile. The window owns the filter, and install adds no second one.
 */
#include "UI/Components/EnterKeyActivation.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QQuickItem>
#include <QQuickWindow>

namespace quorla::ui {
namespace {

bool isActivationKey(const QKeyEvent& event) {
    // The keypad's Enter carries KeypadModifier, so that bit is masked out, while Return with
    // Shift or Ctrl is left alone. Repeats from a held key are not turned into Space either.
    return (event.key() == Qt::Key_Return || event.key() == Qt::Key_Enter) &&
           (event.modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier && !event.isAutoRepeat();
}

bool takesSpace(const QQuickItem* item) {
    if (item == nullptr || !item->isEnabled()) {
        return false;
    }
    if (item->inherits("QQuickComboBox")) {
        // An open one takes Return itself, for its highlighted option.
        const auto* popup = item->property("popup").value<QObject*>();
        return popup == nullptr || !popup->property("visible").toBool();
    }
    return item->inherits("QQuickAbstractButton");
}

// sendEvent delivers before it returns, so the event can live on the stack. It goes straight to
// the item and does not pass the window's filter again.
void sendSpace(QQuickItem* item, QEvent::Type type) {
    QKeyEvent space(type, Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "));
    QCoreApplication::sendEvent(item, &space);
}

}  // namespace

void EnterKeyActivation::install(QQuickWindow* window) {
    if (window == nullptr ||
        window->findChild<EnterKeyActivation*>(QString(), Qt::FindDirectChildrenOnly)) {
        return;
    }
    auto* activation = new EnterKeyActivation(window);
    window->installEventFilter(activation);
}

EnterKeyActivation::EnterKeyActivation(QQuickWindow* window) : QObject(window), window_(window) {}

bool EnterKeyActivation::eventFilter(QObject* watched, QEvent* event) {
    // The event's type first: a window being destroyed still sends events (its hiding), and
    // reading window_ then casts an object that is no QQuickWindow any more.
    if ((event->type() != QEvent::KeyPress && event->type() != QEvent::KeyRelease) ||
        window_ == nullptr || watched != window_) {
        return false;
    }
    const auto& key = static_cast<const QKeyEvent&>(*event);
    if (!isActivationKey(key)) {
        return false;
    }
    if (event->type() == QEvent::KeyPress) {
        QQuickItem* focused = window_->activeFocusItem();
        if (!takesSpace(focused)) {
            return false;
        }
        pressed_ = focused;
        sendSpace(focused, QEvent::KeyPress);
        return true;
    }
    // No converted press came before, for example because the key went down in another window, so
    // the release passes on untouched.
    if (pressed_ == nullptr) {
        return false;
    }
    QQuickItem* released = pressed_;
    // Cleared before the Space is sent, because a button's click handler runs inside that call and
    // may cause further key events.
    pressed_ = nullptr;
    sendSpace(released, QEvent::KeyRelease);
    return true;
}

}  // namespace quorla::ui
