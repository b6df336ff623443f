// What assistive technology may do to a control: its actions (a screen reader's Press, Toggle) go
// past the pointer, so the controls that hand them on ask here first.
#pragma once

#include <QtQml/qqmlregistration.h>
#include <QObject>

class QQuickItem;

namespace quorla::ui {

// For QML as the singleton `AssistiveActions`.
class AssistiveActions : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    using QObject::QObject;

    // Whether an action on `control` may run as a click would: it is enabled and no modal popup
    // it is not in is open in its window (a click on it would be held off). False for null.
    Q_INVOKABLE static bool allowed(QQuickItem* control);
};

}  // namespace quorla::ui
