// An attached object whose value a scope sets and every item below it inherits.
#pragma once

#include <QList>
#include <QObject>
#include <QPointer>

namespace quorla::uikit_text {

// Each attached object links to the nearest object of the same type attached to an item above its
// own (through the items' parents, followed when an item moves; a popup's content through the
// popup to where it was declared) and to those below it. A type
// derives from it, calls `attach()` at the end of its constructor and inherits its value from
// `attachedParent()` in `attachedParentChanged`; it passes its own value on to
// `attachedChildren()`. Main thread only.
class PropagatingAttached : public QObject {
    Q_OBJECT

public:
    ~PropagatingAttached() override;

protected:
    explicit PropagatingAttached(QObject* attachee);

    void attach();
    [[nodiscard]] PropagatingAttached* attachedParent() const { return parent_; }
    [[nodiscard]] QList<PropagatingAttached*> attachedChildren() const;
    // The parent changed, or may have: inherit again.
    virtual void attachedParentChanged() = 0;

private:
    [[nodiscard]] PropagatingAttached* attachedOf(QObject* object) const;
    [[nodiscard]] PropagatingAttached* findAttachedParent() const;
    void adoptBelow(QObject* object);
    void setAttachedParent(PropagatingAttached* parent);

    QPointer<PropagatingAttached> parent_;
    QList<QPointer<PropagatingAttached>> children_;
};

}  // namespace quorla::uikit_text
