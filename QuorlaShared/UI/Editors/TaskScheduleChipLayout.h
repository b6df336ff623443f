// The flow layout of the editors' chips as a Qt Quick item.
#pragma once

#include <QtQmlIntegration/qqmlintegration.h>
#include <QQuickItem>

namespace quorla::ui {

// Lays its children out with ChipFlow::layout in its width (implicit size: one unbounded line
// wide, as high as the lines in its width), top-leading (top-right when laid out right to left),
// again whenever a child, the width or the direction changes. A child is measured by its implicit
// size; one whose `wrapsLabel` is true gets at most the offered width and is as high as it then
// needs. Like Qt's positioners it skips hidden children and those with neither width nor height (a
// Repeater among them).
class TaskScheduleChipLayout : public QQuickItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(qreal spacing READ spacing WRITE setSpacing NOTIFY spacingChanged)

public:
    explicit TaskScheduleChipLayout(QQuickItem* parent = nullptr);

    [[nodiscard]] qreal spacing() const { return spacing_; }
    void setSpacing(qreal spacing);

    // What a polish does: measures and places the children now.
    void layoutChildren();

Q_SIGNALS:
    void spacingChanged();

protected:
    void componentComplete() override;
    void updatePolish() override;
    void itemChange(ItemChange change, const ItemChangeData& data) override;
    void geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry) override;

private Q_SLOTS:
    void relayoutLater();

private:
    void watch(QQuickItem* child);

    qreal spacing_ = 8;
};

}  // namespace quorla::ui
