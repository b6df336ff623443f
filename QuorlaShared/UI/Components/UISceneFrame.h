// The frame of a view in its window, kept current as the view or anything around it moves.
#pragma once

#include <QtQml/qqmlregistration.h>
#include <QList>
#include <QMetaObject>
#include <QQuickItem>
#include <QRectF>

class QQuickWindow;

namespace quorla::ui {

// Placed inside the view it measures: `frame` is its parent's bounds in the window's scene (an
// empty rectangle outside a window), measured when the parent's geometry changes and as the
// window prepares each frame (so that a move of an item around it counts too). Draws nothing and
// takes no input.
class UISceneFrame : public QQuickItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QRectF frame READ frame NOTIFY frameChanged)

public:
    explicit UISceneFrame(QQuickItem* parent = nullptr);

    [[nodiscard]] QRectF frame() const { return frame_; }

Q_SIGNALS:
    void frameChanged();

protected:
    void componentComplete() override;
    void itemChange(ItemChange change, const ItemChangeData& value) override;

private:
    void followParent(QQuickItem* parent);
    void followWindow(QQuickWindow* window);
    void measure();

    QRectF frame_;
    QList<QMetaObject::Connection> parentConnections_;
    QMetaObject::Connection windowConnection_;
};

}  // namespace quorla::ui
