// Whether a place of the view tree is on screen: in a window and visible through every parent.
#pragma once

#include <QtQml/qqmlregistration.h>
#include <QQuickItem>

namespace quorla::ui {

// Placed inside a view, it draws nothing and takes no input. `shown` is true while the item is in
// a window and visible (itself and every item above it); `shownChanged` fires only when that
// changes, also when the item is moved out of its window. Nothing fires while it is destroyed.
class ShownInWindow : public QQuickItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool shown READ shown NOTIFY shownChanged)

public:
    explicit ShownInWindow(QQuickItem* parent = nullptr);

    [[nodiscard]] bool shown() const { return shown_; }

Q_SIGNALS:
    void shownChanged();

protected:
    void itemChange(ItemChange change, const ItemChangeData& value) override;

private:
    void update(QQuickWindow* window);

    bool shown_ = false;
};

}  // namespace quorla::ui
