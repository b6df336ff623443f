#include "Quorla/Root/TaskDetail/RootTaskDetailEditing.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QInputMethod>
#include <QInputMethodEvent>
#include <QQuickItem>
#include <QQuickWindow>

namespace quorla::app {

void finishTextEditing() {
    QGuiApplication::inputMethod()->commit();
    if (QObject* focused = QGuiApplication::focusObject(); focused != nullptr) {
        const QString marked = focused->property("preeditText").toString();
        if (!marked.isEmpty()) {
            QInputMethodEvent commit;
            commit.setCommitString(marked);
            QCoreApplication::sendEvent(focused, &commit);
        }
    }
    // The focused item lets go: a scope taking the focus would hand it back to the same field.
    if (auto* window = qobject_cast<QQuickWindow*>(QGuiApplication::focusWindow())) {
        if (QQuickItem* focused = window->activeFocusItem();
            focused != nullptr && focused != window->contentItem()) {
            focused->setFocus(false, Qt::OtherFocusReason);
        }
    }
}

}  // namespace quorla::app
