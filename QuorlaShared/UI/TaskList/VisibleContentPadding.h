// The advertisement slot's layout: its children with room above and below while they have a
// height, and no room at all while they have none (an empty or not yet loaded advertisement).
#pragma once

#include <QtQml/qqmlregistration.h>
#include <QQuickItem>

namespace quorla::ui {

// Every child is measured at this item's width: its implicit size. The item's implicit width is
// the widest child's; its implicit height `topPadding` + the tallest child's + `bottomPadding`,
// or 0 when the tallest is 0 high. Each child is placed at the leading edge, `topPadding` down
// (at the top while nothing has height), this item's width wide and its own implicit height
// high, so children overlap. Laid out again whenever a child, the width or the padding changes.
//
//     VisibleContentPadding { topPadding: 2; bottomPadding: 8; Loader { ... } }
class VisibleContentPadding : public QQuickItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(double topPadding READ topPadding WRITE setTopPadding NOTIFY paddingChanged)
    Q_PROPERTY(double bottomPadding READ bottomPadding WRITE setBottomPadding NOTIFY paddingChanged)

public:
    explicit VisibleContentPadding(QQuickItem* parent = nullptr);

    [[nodiscard]] double topPadding() const { return top_; }
    void setTopPadding(double top);
    [[nodiscard]] double bottomPadding() const { return bottom_; }
    void setBottomPadding(double bottom);

Q_SIGNALS:
    void paddingChanged();

protected:
    void itemChange(ItemChange change, const ItemChangeData& value) override;
    void geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry) override;
    void componentComplete() override;

private:
    void relayout();

    double top_ = 0;
    double bottom_ = 0;
    bool layingOut_ = false;
};

}  // namespace quorla::ui
