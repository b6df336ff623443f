// The keyboard focus as a stack's pages are pushed and popped: Qt Quick drops it with the page it
// was on, so that back on a page nothing is focused and the next Tab starts at the window's top.
#pragma once

#include <QtQml/qqmlregistration.h>
#include <QObject>

class QQuickItem;

namespace quorla::ui {

// For QML as the singleton `PageFocus`: a stack calls `cover` on its top page before it pushes
// another over it, and `uncover` on the page a pop leaves on top.
class PageFocus : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    using QObject::QObject;

    // Notes on `page` the item that has the focus in its window and the reason it had it (the
    // control that opens the next page), and takes the focus from it, so that no hidden control
    // takes keys; nothing while the focus is on nothing or in a popup other than the page's own
    // (a sheet's pages lie in the sheet).
    Q_INVOKABLE static void cover(QQuickItem* page);
    // Gives the focus back to the item noted on `page` while it is still shown and enabled, for
    // the reason it had it, else to the page's first Tab stop (for Tab) while the user is on the
    // keyboard (KeyboardUse); nothing while a popup other than the page's own holds the focus. A
    // null page does nothing.
    Q_INVOKABLE static void uncover(QQuickItem* page);
};

}  // namespace quorla::ui
