#include "UIKitText/PropagatingAttached.h"

#include <QQuickItem>

namespace quorla::uikit_text {
namespace {

// A popup's item lies in the window's overlay; it inherits from where the popup was declared
// (the popup object, whose parent is the declaring item), not from the overlay.
QObject* parentOf(QObject* object) {
    if (auto* item = qobject_cast<QQuickItem*>(object)) {
        if (qstrcmp(item->metaObject()->className(), "QQuickPopupItem") == 0 &&
            item->parent() != nullptr) {
            return item->parent();
        }
        return item->parentItem();
    }
    return object->parent();
}

// An item's child items and the popups declared in it.
QList<QObject*> childrenOf(QObject* object) {
    QList<QObject*> children;
    if (auto* item = qobject_cast<QQuickItem*>(object)) {
        for (QQuickItem* child : item->childItems()) {
            children.append(child);
        }
        for (QObject* child : item->children()) {
            if (child->inherits("QQuickPopup")) {
                children.append(child);
            }
        }
    }
    return children;
}

}  // namespace

PropagatingAttached::PropagatingAttached(QObject* attachee) : QObject(attachee) {
    if (auto* item = qobject_cast<QQuickItem*>(attachee)) {
        connect(item, &QQuickItem::parentChanged, this,
                [this] { setAttachedParent(findAttachedParent()); });
    }
}

PropagatingAttached::~PropagatingAttached() {
    if (parent_) {
        parent_->children_.removeAll(this);
    }
    for (const QPointer<PropagatingAttached>& child : children_) {
        if (child) {
            child->setAttachedParent(parent_);
        }
    }
}

void PropagatingAttached::attach() {
    setAttachedParent(findAttachedParent());
    for (QObject* child : childrenOf(parent())) {
        adoptBelow(child);
    }
}

QList<PropagatingAttached*> PropagatingAttached::attachedChildren() const {
    QList<PropagatingAttached*> children;
    for (const QPointer<PropagatingAttached>& child : children_) {
        if (child) {
            children.append(child);
        }
    }
    return children;
}

// Objects attached by the same type are direct children of their attachee.
PropagatingAttached* PropagatingAttached::attachedOf(QObject* object) const {
    for (QObject* child : object->children()) {
        if (child != this && child->metaObject() == metaObject()) {
            return static_cast<PropagatingAttached*>(child);
        }
    }
    return nullptr;
}

PropagatingAttached* PropagatingAttached::findAttachedParent() const {
    for (QObject* object = parentOf(parent()); object != nullptr; object = parentOf(object)) {
        if (PropagatingAttached* found = attachedOf(object)) {
            return found;
        }
    }
    return nullptr;
}

// The nearest object attached below in each branch belongs here, whatever it was linked to when
// it was attached first (this one did not exist, or its item had not been placed yet).
void PropagatingAttached::adoptBelow(QObject* object) {
    if (PropagatingAttached* found = attachedOf(object)) {
        if (found->parent_ != this) {
            found->setAttachedParent(this);
        }
        return;
    }
    for (QObject* child : childrenOf(object)) {
        adoptBelow(child);
    }
}

void PropagatingAttached::setAttachedParent(PropagatingAttached* parent) {
    if (parent_ != parent) {
        if (parent_) {
            parent_->children_.removeAll(this);
        }
        parent_ = parent;
        if (parent_) {
            parent_->children_.append(this);
        }
    }
    attachedParentChanged();
}

}  // namespace quorla::uikit_text
