// The completion ring's checkmark: an open stroke through three points of its square, drawn from
// its start up to `trimEnd` of its length.
#pragma once

#include <QtQml/qqmlregistration.h>
#include <QColor>
#include <QPointF>
#include <QQuickPaintedItem>
#include <QRectF>

#include <array>

namespace quorla::ui {

// In a rectangle of width w and height h the points are (0.15 w, 0.5 h), (0.4 w, 0.75 h) and
// (0.85 w, 0.2 h), stroked `lineWidth` wide with round caps and joins; `trimEnd` 0 draws nothing,
// 1 the whole mark.
class TaskListCompletionCheckmark : public QQuickPaintedItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(double trimEnd READ trimEnd WRITE setTrimEnd NOTIFY trimEndChanged)
    Q_PROPERTY(QColor color READ color WRITE setColor NOTIFY colorChanged)
    Q_PROPERTY(double lineWidth READ lineWidth WRITE setLineWidth NOTIFY lineWidthChanged)

public:
    explicit TaskListCompletionCheckmark(QQuickItem* parent = nullptr);

    // The mark's points in `bounds`.
    [[nodiscard]] static std::array<QPointF, 3> points(const QRectF& bounds);

    [[nodiscard]] double trimEnd() const { return trimEnd_; }
    void setTrimEnd(double trimEnd);
    [[nodiscard]] const QColor& color() const { return color_; }
    void setColor(const QColor& color);
    [[nodiscard]] double lineWidth() const { return lineWidth_; }
    void setLineWidth(double lineWidth);

    void paint(QPainter* painter) override;

Q_SIGNALS:
    void trimEndChanged();
    void colorChanged();
    void lineWidthChanged();

private:
    double trimEnd_ = 1;
    QColor color_;
    double lineWidth_ = 1.5;
};

}  // namespace quorla::ui
