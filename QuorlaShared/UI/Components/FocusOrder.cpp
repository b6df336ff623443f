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
    for (qsizetype at = 1; at < children.size(); ++at) {
        children[at]->stackAfter(children[at - 1]);
    }
}

}  // namespace quorla::ui
