#include "UIKitText/PropagatingAttached.h"

#include <QQuickItem>

namespace quorla::uikit_text {
namespace {

bool isPopup(const QObject* object) {
    return object->inherits("QQuickPopup");
}

// A popup's item lies in the window's overlay; it inherits from where the popup was declared
// (the popup object, whose parent is the declaring item), not from the overlay. A popup made
// without an owner inherits from the item it is shown over.
QObject* parentOf(QObject* object) {
    if (auto* item = qobject_cast<QQuickItem*>(object)) {
        if (qstrcmp(item->metaObject()->className(), "QQuickPopupItem") == 0 &&
            item->parent() != nullptr) {
            return item->parent();
        }
        return item->parentItem();
    }
    if (isPopup(object) && object->parent() == nullptr) {
        return object->property("parent").value<QQuickItem*>();
    }
    return object->parent();
}

// An item's child items and the popups declared in it; a popup's own item.
QList<QObject*> childrenOf(QObject* object) {
    QList<QObject*> children;
    if (auto* item = qobject_cast<QQuickItem*>(object)) {
        for (QQuickItem* child : item->childItems()) {
            children.append(child);
        }
        for (QObject* child : item->children()) {
            if (isPopup(child)) {
                children.append(child);
            }
        }
    } else if (isPopup(object)) {
        for (QQuickItem* child :
             object->findChildren<QQuickItem*>(QString(), Qt::FindDirectChildrenOnly)) {
            children.append(child);
        }
    }
    return children;
}

}  // namespace

PropagatingAttached::PropagatingAttached(QObject* attachee) : QObject(attachee) {}

PropagatingAttached::~PropagatingAttached() {
    for (const QMetaObject::Connection& connection : followed_) {
        disconnect(connection);
    }
    if (parent_) {
        parent_->children_.removeAll(this);
    }
    // Only the end of this one's item ends it, and the objects above may be ending too: the
    // children are handed to this one's parent without walking the tree.
    const QList<QPointer<PropagatingAttached>> children = children_;
    for (const QPointer<PropagatingAttached>& child : children) {
        if (child) {
            child->setAttachedParent(parent_, false);
        }
    }
}

void PropagatingAttached::attach() {
    link(true);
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
    // A parent deleting its children holds null in their places.
    for (QObject* child : object->children()) {
        if (child != nullptr && child != this && child->metaObject() == metaObject()) {
            return static_cast<PropagatingAttached*>(child);
        }
    }
    return nullptr;
}

void PropagatingAttached::relink() {
    link(false);
}

void PropagatingAttached::link(bool inherit) {
    for (const QMetaObject::Connection& connection : followed_) {
        disconnect(connection);
    }
    followed_.clear();
    PropagatingAttached* found = nullptr;
    for (QObject* object = parent(); object != nullptr && found == nullptr;) {
        follow(object);
        object = parentOf(object);
        if (object != nullptr) {
            found = attachedOf(object);
        }
    }
    setAttachedParent(found, inherit);
}

// A move of `object` may put another attached object nearest.
void PropagatingAttached::follow(QObject* object) {
    if (auto* item = qobject_cast<QQuickItem*>(object)) {
        followed_.append(
            connect(item, &QQuickItem::parentChanged, this, &PropagatingAttached::relink));
    } else if (isPopup(object)) {
        followed_.append(connect(object, SIGNAL(parentChanged()), this, SLOT(relink())));
    }
}

// The nearest object attached below in each branch belongs here, whatever it was linked to when
// it was attached first (this one did not exist, or its item had not been placed yet).
void PropagatingAttached::adoptBelow(QObject* object) {
    if (PropagatingAttached* found = attachedOf(object)) {
        if (found->parent_ != this) {
            found->relink();
        }
        return;
    }
    for (QObject* child : childrenOf(object)) {
        adoptBelow(child);
    }
}

void PropagatingAttached::setAttachedParent(PropagatingAttached* parent, bool inherit) {
    if (parent_ != parent) {
        if (parent_) {
            parent_->children_.removeAll(this);
        }
        parent_ = parent;
        if (parent_) {
            parent_->children_.append(this);
        }
        inherit = true;
    }
    if (inherit) {
        attachedParentChanged();
    }
}

}  // namespace quorla::uikit_text
