/*
 * Puts a container's children into the order of their y, either at once or through one queued call
 * whose pending state is kept as a dynamic property on the container itself.
 */
#include "UI/Components/FocusOrder.h"

#include <algorithm>

#include <QQuickItem>

namespace quorla::ui {

void FocusOrder::stackTopToBottom(QQuickItem* container) {
    if (container == nullptr) {
        return;
    }
    QList<QQuickItem*> children = container->childItems();
    std::ranges::stable_sort(children, {}, &QQuickItem::y);
    // Starts at 1, so a container with no child or one is left alone.
    for (qsizetype at = 1; at < children.size(); ++at) {
        children[at]->stackAfter(children[at - 1]);
    }
}

void FocusOrder::stackTopToBottomSoon(QQuickItem* container) {
    static constexpr char kQueued[] = "quorlaRestackQueued";
    if (container == nullptr || container->property(kQueued).toBool()) {
        return;
    }
    container->setProperty(kQueued, true);
    // Posted to the container: the call goes with it if it is deleted first.
    QMetaObject::invokeMethod(
        container,
        [container] {
            // Cleared before the restack, so a request made during it queues another pass.
            container->setProperty(kQueued, false);
            stackTopToBottom(container);
        },
        Qt::QueuedConnection);
}

}  // namespace quorla::ui
