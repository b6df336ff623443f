// The task list's animation curves for QML: its four springs as durations and easing curves, and
// the ease-out and ease-in-out curves.
#pragma once

#include <QtQml/qqmlregistration.h>
#include <QEasingCurve>
#include <QObject>

namespace quorla::ui {

// A spring's curve runs over its settle time (springSettleTime, in whole milliseconds) and follows
// springProgress, overshoot included; its last step to 1 is below 0.001.
class TaskListMotionCurves : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    // Rows coming, going and moving: response 0.3 s, damping 1.0.
    Q_PROPERTY(QEasingCurve rowSpring READ rowSpring CONSTANT)
    Q_PROPERTY(int rowSpringDuration READ rowSpringDuration CONSTANT)
    // A ring's disc and checkmark growing as the task completes: 0.25 s, 0.75.
    Q_PROPERTY(QEasingCurve completingSpring READ completingSpring CONSTANT)
    Q_PROPERTY(int completingSpringDuration READ completingSpringDuration CONSTANT)
    // ... and shrinking as it reopens: 0.15 s, 1.0.
    Q_PROPERTY(QEasingCurve reopeningSpring READ reopeningSpring CONSTANT)
    Q_PROPERTY(int reopeningSpringDuration READ reopeningSpringDuration CONSTANT)
    // The composer's card: 0.34 s, 0.88.
    Q_PROPERTY(QEasingCurve composerSpring READ composerSpring CONSTANT)
    Q_PROPERTY(int composerSpringDuration READ composerSpringDuration CONSTANT)
    // Cubic Béziers (0.0, 0.0, 0.58, 1.0) and (0.42, 0.0, 0.58, 1.0).
    Q_PROPERTY(QEasingCurve easeOut READ easeOut CONSTANT)
    Q_PROPERTY(QEasingCurve easeInOut READ easeInOut CONSTANT)
    // For animations whose curve depends on a style.
    Q_PROPERTY(QEasingCurve linear READ linear CONSTANT)

public:
    explicit TaskListMotionCurves(QObject* parent = nullptr);

    [[nodiscard]] static QEasingCurve rowSpring();
    [[nodiscard]] static int rowSpringDuration();
    [[nodiscard]] static QEasingCurve completingSpring();
    [[nodiscard]] static int completingSpringDuration();
    [[nodiscard]] static QEasingCurve reopeningSpring();
    [[nodiscard]] static int reopeningSpringDuration();
    [[nodiscard]] static QEasingCurve composerSpring();
    [[nodiscard]] static int composerSpringDuration();
    [[nodiscard]] static QEasingCurve easeOut();
    [[nodiscard]] static QEasingCurve easeInOut();
    [[nodiscard]] static QEasingCurve linear();
};

}  // namespace quorla::ui
