/*
 * Turns each spring's response and damping into a duration and an easing curve for QML. Both come
 * from durationOf, so an animation has to pair a curve with the duration of the same spring; with
 * another duration the motion runs faster or slower than the spring. The remaining curves are
 * plain Béziers or linear and carry no duration.
 */
#include "UI/TaskList/TaskListMotionCurves.h"

#include <cmath>

#include <QPointF>

#include "UI/Theme/SpringCurve.h"

namespace quorla::ui {

namespace {

struct Spring {
    double response;
    double damping;
};

constexpr Spring kRow{0.3, 1.0};
constexpr Spring kCompleting{0.25, 0.75};
constexpr Spring kReopening{0.15, 1.0};
constexpr Spring kComposer{0.34, 0.88};

// Rounds up so that the animation is never shorter than the settle time: 0.4321 s becomes 433 ms.
int durationOf(const Spring& spring) {
    return static_cast<int>(std::ceil(springSettleTime(spring.response, spring.damping) * 1000));
}

// QEasingCurve takes a plain function of progress: one per spring.
template <const Spring& spring>
qreal springEasing(qreal progress) {
    // Lands exactly on the target, since the spring itself is still a trace away from it at its
    // settle time.
    if (progress >= 1) {
        return 1;
    }
    // Turns progress back into seconds of spring time: at progress 0.5 of a 400 ms spring, the
    // spring is read at 0.2 s.
    return springProgress(spring.response, spring.damping, progress * durationOf(spring) / 1000.0);
}

template <const Spring& spring>
QEasingCurve springCurve() {
    // Asking for the Custom type by name is refused; a custom function makes it one.
    QEasingCurve curve;
    // The function pointer carries no context, which is why the spring is a template argument and
    // not a captured value.
    curve.setCustomType(&springEasing<spring>);
    return curve;
}

// Takes the two control points; the curve starts at (0, 0) by itself, and the end point must be
// (1, 1) for a complete easing curve.
QEasingCurve bezier(QPointF first, QPointF second) {
    QEasingCurve curve(QEasingCurve::BezierSpline);
    curve.addCubicBezierSegment(first, second, QPointF(1, 1));
    return curve;
}

}  // namespace

TaskListMotionCurves::TaskListMotionCurves(QObject* parent) : QObject(parent) {}

QEasingCurve TaskListMotionCurves::rowSpring() {
    return springCurve<kRow>();
}
int TaskListMotionCurves::rowSpringDuration() {
    return durationOf(kRow);
}
QEasingCurve TaskListMotionCurves::completingSpring() {
    return springCurve<kCompleting>();
}
int TaskListMotionCurves::completingSpringDuration() {
    return durationOf(kCompleting);
}
QEasingCurve TaskListMotionCurves::reopeningSpring() {
    return springCurve<kReopening>();
}
int TaskListMotionCurves::reopeningSpringDuration() {
    return durationOf(kReopening);
}
QEasingCurve TaskListMotionCurves::composerSpring() {
    return springCurve<kComposer>();
}
int TaskListMotionCurves::composerSpringDuration() {
    return durationOf(kComposer);
}
QEasingCurve TaskListMotionCurves::easeOut() {
    return bezier({0, 0}, {0.58, 1});
}
QEasingCurve TaskListMotionCurves::easeInOut() {
    return bezier({0.42, 0}, {0.58, 1});
}
QEasingCurve TaskListMotionCurves::linear() {
    return QEasingCurve(QEasingCurve::Linear);
}

}  // namespace quorla::ui
