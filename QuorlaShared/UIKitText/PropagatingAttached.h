// An attached object whose value a scope sets and every item below it inherits.
#pragma once

#include <QList>
#include <QMetaObject>
#include <QObject>
#include <QPointer>

namespace quorla::uikit_text {

// Each attached object links to the nearest object of the same type attached to an item above its
// own (through the items' parents; a popup's content through the popup to where it was declared)
// and to those below it. It follows its item's place in the tree: whenever its item or any item
// on the way up to that nearest object is re-parented (content a Loader, a Repeater, a StackView
// or `createObject` makes is placed only after it is built, a popup moves into the overlay), it
// links again. A type derives from it, calls `attach()` at the end of its constructor and
// inherits its value from `attachedParent()` in `attachedParentChanged`; it passes its own value
// on to `attachedChildren()`. Main thread only.
class PropagatingAttached : public QObject {
    Q_OBJECT

public:
    ~PropagatingAttached() override;

protected:
    explicit PropagatingAttached(QObject* attachee);

    void attach();
    [[nodiscard]] PropagatingAttached* attachedParent() const { return parent_; }
    [[nodiscard]] QList<PropagatingAttached*> attachedChildren() const;
    // The parent changed (or this was just attached): inherit again.
    virtual void attachedParentChanged() = 0;

private Q_SLOTS:
    // Finds the nearest attached object above again and follows every object on the way to it.
    void relink();

private:
    // Links to the nearest attached object above; `inherit` inherits again even when it is the
    // same one.
    void link(bool inherit);
    [[nodiscard]] PropagatingAttached* attachedOf(QObject* object) const;
    void follow(QObject* object);
    void adoptBelow(QObject* object);
    void setAttachedParent(PropagatingAttached* parent, bool inherit);

    QPointer<PropagatingAttached> parent_;
    QList<QPointer<PropagatingAttached>> children_;
    QList<QMetaObject::Connection> followed_;
};

}  // namespace quorla::uikit_text
