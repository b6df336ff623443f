/*
 * Turns plain Left and Right presses into calls of a function set from QML. Scene changes arrive
 * in itemChange, which passes the new window to watch, and that puts the application filter on or
 * takes it off. Each filtered press is then tested from the cheapest condition to the focus lookup
 * before the function is called.
 */
#include "UI/TaskList/MacTaskListKeyboardNavigation.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QKeyEvent>

namespace quorla::ui {

namespace {

constexpr Qt::KeyboardModifiers kHeldModifiers =
    Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier;

// Popup content has the window's overlay among its visual parents, so climbing from the focused
// item finds it at any depth.
bool inOverlay(const QQuickItem* item) {
    for (; item != nullptr; item = item->parentItem()) {
        if (item->inherits("QQuickOverlay")) {
            return true;
        }
    }
    return false;
}

}  // namespace

MacTaskListKeyboardNavigation::MacTaskListKeyboardNavigation(QQuickItem* parent)
    : QQuickItem(parent) {
    setAcceptedMouseButtons(Qt::NoButton);
}

MacTaskListKeyboardNavigation::~MacTaskListKeyboardNavigation() {
    watch(nullptr);
}

void MacTaskListKeyboardNavigation::setMove(const QJSValue& move) {
    if (move.strictlyEquals(move_)) {
        return;
    }
    move_ = move;
    Q_EMIT moveChanged();
}

void MacTaskListKeyboardNavigation::itemChange(ItemChange change, const ItemChangeData& value) {
    if (change == ItemSceneChange) {
        watch(value.window);
    }
    QQuickItem::itemChange(change, value);
}

void MacTaskListKeyboardNavigation::watch(QQuickWindow* window) {
    if (window == watched_) {
        return;
    }
    // One filter on the application, only while in a window.
    if (watched_ == nullptr) {
        // Moving straight from one window to another needs neither branch: the filter is already
        // on, and only `watched_` changes.
        QCoreApplication::instance()->installEventFilter(this);
    } else if (window == nullptr) {
        QCoreApplication::instance()->removeEventFilter(this);
    }
    watched_ = window;
}

bool MacTaskListKeyboardNavigation::keyboardIsFree() const {
    if (!isVisible() || QGuiApplication::modalWindow() != nullptr) {
        return false;
    }
    const QQuickItem* focused = watched_->activeFocusItem();
    // QObject::inherits goes by class name along the base classes, so controls derived from these
    // two, such as TextField and TextArea, count as text too.
    return focused == nullptr || (!inOverlay(focused) && !focused->inherits("QQuickTextInput") &&
                                  !focused->inherits("QQuickTextEdit"));
}

bool MacTaskListKeyboardNavigation::eventFilter(QObject* watched, QEvent* event) {
    // A press reaches the window first and then its items: only the window's turn counts.
    if (event->type() != QEvent::KeyPress || watched_ == nullptr || watched != watched_) {
        return false;
    }
    const auto* key = static_cast<QKeyEvent*>(event);
    // Masked rather than compared whole, because on macOS arrow keys carry KeypadModifier and
    // would otherwise never pass.
    if ((key->modifiers() & kHeldModifiers) != Qt::NoModifier) {
        return false;
    }
    const int direction = key->key() == Qt::Key_Left ? -1 : key->key() == Qt::Key_Right ? 1 : 0;
    // keyboardIsFree dereferences `watched_`, which the first check of this method has shown to be
    // set.
    if (direction == 0 || !move_.isCallable() || !keyboardIsFree()) {
        return false;
    }
    // A function that returns nothing yields undefined, which converts to false, so the press goes
    // on to the focused item.
    return move_.call({QJSValue(direction)}).toBool();
}

}  // namespace quorla::ui
