// The Tab order of items a view makes as it needs them: Qt Quick runs Tab through siblings in the
// order they were made or last reparented, which a list view's rows do not keep.
#pragma once

#include <QtQml/qqmlregistration.h>
#include <QObject>

class QQuickItem;

namespace quorla::ui {

// For QML as the singleton `FocusOrder`.
class FocusOrder : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    using QObject::QObject;

    // Restacks the children of `container` top to bottom by their y (equal ones keep their
    // order), so that Tab visits them as they are shown; a null container does nothing.
    Q_INVOKABLE static void stackTopToBottom(QQuickItem* container);
    // The same once the events queued before have run, once however often it is asked meanwhile,
    // and never once the container is gone. A view's own deferred script call (Qt.callLater) may
    // run after the view's context was torn down, where ahead-of-time compiled code crashes.
    Q_INVOKABLE static void stackTopToBottomSoon(QQuickItem* container);
};

}  // namespace quorla::ui
