// A notice card's gesture state for QML, moved only by the gesture rules.
#pragma once

#include <QtQml/qqmlregistration.h>
#include <QObject>

#include "UI/Notices/NoticeGesture.h"

namespace quorla::ui {

// The card's view calls `change` on every move of its drag, `end` when it is released (true:
// dismiss now) and `cancel` when the gesture stops without an end.
class NoticeGestureModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(double threshold READ threshold WRITE setThreshold NOTIFY thresholdChanged)
    Q_PROPERTY(double dragOffset READ dragOffset NOTIFY stateChanged)
    Q_PROPERTY(bool hasDragged READ hasDragged NOTIFY stateChanged)
    Q_PROPERTY(bool isDismissing READ isDismissing NOTIFY stateChanged)

public:
    using QObject::QObject;

    [[nodiscard]] double threshold() const { return threshold_; }
    void setThreshold(double threshold);
    [[nodiscard]] double dragOffset() const { return state_.dragOffset; }
    [[nodiscard]] bool hasDragged() const { return state_.hasDragged; }
    [[nodiscard]] bool isDismissing() const { return state_.isDismissing; }

    Q_INVOKABLE void change(double w, double h);
    // Dismisses at most once.
    Q_INVOKABLE bool end(double w, double h);
    // A press that went away without an end: back to rest unless dismissing.
    Q_INVOKABLE void cancel();

Q_SIGNALS:
    void thresholdChanged();
    void stateChanged();

private:
    void setState(const NoticeGestureState& state);

    double threshold_ = 8;
    NoticeGestureState state_;
};

}  // namespace quorla::ui
