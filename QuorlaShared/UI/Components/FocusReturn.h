// The keyboard focus goes back to where it was when a popup (a sheet, a menu, a dialog) that held
// it closes: Qt Quick leaves it on nothing, and the next Tab starts at the top of the window.
#pragma once

#include <QObject>
#include <QPointer>

class QQuickItem;
class QQuickWindow;

namespace quorla::ui {

// Follows a window's focus. It remembers the last item focused outside the window's overlay (where
// popups are shown); when the focus leaves an item inside the overlay for nothing (the content
// item or none), as a closing popup leaves it, it gives that item the focus again while it is
// still shown and enabled, for the reason it had it (a control reached by Tab shows its ring
// again). A focus given elsewhere, or taken from an item outside the overlay (a field that ends
// editing), is left as it is. Main thread.
class FocusReturn final : public QObject {
    Q_OBJECT

public:
    // Follows `window` once, however often it is asked.
    static void install(QQuickWindow* window);

private:
    explicit FocusReturn(QQuickWindow* window);
    void focusChanged();

    QPointer<QQuickWindow> window_;
    QPointer<QQuickItem> outside_;
    Qt::FocusReason outsideReason_ = Qt::OtherFocusReason;
    bool wasInOverlay_ = false;
};

}  // namespace quorla::ui
