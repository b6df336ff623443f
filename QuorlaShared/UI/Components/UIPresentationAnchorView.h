// The item placed inside a view to register it in an anchor: it stays behind the view's content
// with the view's frame (its parent's bounds), takes no input, has no accessible role and draws
// nothing.
#pragma once

#include <QtQml/qqmlregistration.h>
#include <QPointer>
#include <QQuickItem>

#include "UI/Components/UIPresentationAnchor.h"

namespace quorla::ui {

class UIPresentationAnchorView : public QQuickItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(
        quorla::ui::UIPresentationAnchor* anchor READ anchor WRITE setAnchor NOTIFY anchorChanged)

public:
    explicit UIPresentationAnchorView(QQuickItem* parent = nullptr);

    [[nodiscard]] UIPresentationAnchor* anchor() const { return anchor_; }
    void setAnchor(UIPresentationAnchor* anchor);

Q_SIGNALS:
    void anchorChanged();

protected:
    void componentComplete() override;
    void itemChange(ItemChange change, const ItemChangeData& value) override;

private:
    void registerInAnchor();
    void followParent(QQuickItem* parent);
    void fillParent();

    QPointer<UIPresentationAnchor> anchor_;
    QMetaObject::Connection parentWidth_;
    QMetaObject::Connection parentHeight_;
};

}  // namespace quorla::ui
