// Letting go of a large part of a view after the frame that shows the view without it: destroying
// a long list's rows takes longer than a frame, and the step that let go of them should not wait.
#pragma once

#include <QtQml/qqmlregistration.h>
#include <QObject>

class QQuickItem;

namespace quorla::ui {

// For QML as the singleton `AfterFrameRelease`.
class AfterFrameRelease : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    using QObject::QObject;

    // Hides `item` (neither Tab nor a screen reader reaches it then), moves it into `holder` and
    // destroys it on the loop turn after the holder's window draws its next frame; without a
    // holder in a window it is destroyed on the next turn. The holder owns it meanwhile, so it
    // goes with the holder at the latest. A null item does nothing.
    Q_INVOKABLE static void release(QQuickItem* item, QQuickItem* holder);
};

}  // namespace quorla::ui
