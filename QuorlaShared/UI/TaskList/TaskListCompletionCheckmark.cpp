/*
 * Draws a checkmark whose stroke can stop part of the way along. The setters store a value, emit
 * its signal and ask for a repaint, and do nothing when the value is the same; paint then builds
 * the path anew from the item's current size and cuts it at the trim.
 */
#include "UI/TaskList/TaskListCompletionCheckmark.h"

#include <algorithm>

#include <QPainter>
#include <QPainterPath>
#include <QPen>

namespace quorla::ui {

TaskListCompletionCheckmark::TaskListCompletionCheckmark(QQuickItem* parent)
    : QQuickPaintedItem(parent) {
    setAntialiasing(true);
}

// Fractions of the rectangle plus its origin: a 100 by 100 square at 0,0 gives (15, 50), (40, 75)
// and (85, 20).
std::array<QPointF, 3> TaskListCompletionCheckmark::points(const QRectF& bounds) {
    const auto at = [&bounds](double x, double y) {
        return QPointF(bounds.x() + x * bounds.width(), bounds.y() + y * bounds.height());
    };
    return {at(0.15, 0.5), at(0.4, 0.75), at(0.85, 0.2)};
}

void TaskListCompletionCheckmark::setTrimEnd(double trimEnd) {
    if (trimEnd == trimEnd_) {
        return;
    }
    trimEnd_ = trimEnd;
    Q_EMIT trimEndChanged();
    update();
}

void TaskListCompletionCheckmark::setColor(const QColor& color) {
    if (color == color_) {
        return;
    }
    color_ = color;
    Q_EMIT colorChanged();
    update();
}

void TaskListCompletionCheckmark::setLineWidth(double lineWidth) {
    if (lineWidth == lineWidth_) {
        return;
    }
    lineWidth_ = lineWidth;
    Q_EMIT lineWidthChanged();
    update();
}

void TaskListCompletionCheckmark::paint(QPainter* painter) {
    // Only the drawing is clamped, the property keeps what was set: 1.2 draws the whole mark, -0.1
    // nothing.
    const double trim = std::clamp(trimEnd_, 0.0, 1.0);
    if (trim <= 0) {
        return;
    }
    const std::array<QPointF, 3> marks = points(QRectF(0, 0, width(), height()));
    QPainterPath whole(marks[0]);
    whole.lineTo(marks[1]);
    whole.lineTo(marks[2]);
    // The stroke up to `trim` of the whole length, cut inside the segment where it ends.
    const double end = trim * whole.length();
    QPainterPath trimmed(marks[0]);
    double walked = 0;
    for (std::size_t index = 1; index < marks.size(); ++index) {
        const QLineF segment(marks[index - 1], marks[index]);
        // In a 100 by 100 item the segments are about 35.4 and 71.1 long. A trim of 0.5 ends at
        // 53.2: the first segment is walked whole, and the second is cut at (53.2 - 35.4) / 71.1,
        // a quarter of its way.
        if (walked + segment.length() >= end) {
            trimmed.lineTo(segment.pointAt((end - walked) / segment.length()));
            break;
        }
        trimmed.lineTo(marks[index]);
        walked += segment.length();
    }
    QPen pen(color_, lineWidth_, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    pen.setMiterLimit(10);
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setPen(pen);
    painter->drawPath(trimmed);
}

}  // namespace quorla::ui
