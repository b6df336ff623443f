// The keyboard focus around popups (sheets, menus, dialogs): a modal one takes it when it opens
// and keeps it while open, and a closing one gives it back to where it was. Qt Quick leaves a
// modal popup without the focus when it does not ask for it, lets code and assistive technology
// focus what lies behind it, and leaves the focus on nothing once the last popup closed.
#pragma once

#include <QObject>
#include <QPointer>

class QQuickItem;
class QQuickWindow;

namespace quorla::ui {

// Follows a window's focus and its overlay (where popups are shown). Main thread.
// - It remembers the last control focused outside the overlay; when the focus leaves an item inside
//   the overlay for nothing (the content item or none), as a closing popup leaves it, it gives
//   that item the focus again while it is still shown and enabled, for the reason it had it (a
//   control reached by Tab shows its ring again); where that item is gone (nothing was focused
//   before, or it went meanwhile), the window's first Tab stop outside the overlay, for Tab, while
//   the user is on the keyboard (KeyboardUse). So does a focused control outside the overlay that
//   goes with its screen (the onboarding's last page giving way to the task list); where the
//   window then has no Tab stop (a loading view in between), the first one that shows. A focus
//   given elsewhere, or let go by an item outside the overlay that stays (a field that ends
//   editing), is left as it is.
// - While a modal popup is open, the focus given to an item below it (by code, or by a screen
//   reader's SetFocus) goes back to the item focused in it last, else to the popup; a modal popup
//   that opens while the focus lies below it takes it. Neither counts as focus outside the overlay.
class FocusReturn final : public QObject {
    Q_OBJECT

public:
    // Follows `window` once, however often it is asked.
    static void install(QQuickWindow* window);

private:
    explicit FocusReturn(QQuickWindow* window);
    void focusChanged();
    // Gives the top modal popup the focus when it lies below it; true when it did.
    bool keepInModalPopup();
    void giveBack();
    // After a focused control outside the overlay left the focus for nothing (or for the scope
    // around it): the first Tab stop when that control went (its screen gave way to another) and
    // no control took the focus since.
    void lookOnceControlWent();
    void giveFirstIfControlWent();
    void giveFirstToKeyboardUser();
    // Before each frame while the first Tab stop is owed: gives it once there is one, unless a
    // control or a popup took the focus or the user went to the pointer meanwhile.
    void giveOwedFirst();

    QPointer<QQuickWindow> window_;
    QPointer<QQuickItem> outside_;
    Qt::FocusReason outsideReason_ = Qt::OtherFocusReason;
    bool wasInOverlay_ = false;
    // Whether the focus lay last on outside_.
    bool wasOutsideControl_ = false;
    // The reason of the last focus inside the overlay, that of inPopup_.
    Qt::FocusReason overlayReason_ = Qt::OtherFocusReason;
    // The item focused last inside a popup, where a modal popup's focus goes back to.
    QPointer<QQuickItem> inPopup_;
    // Connected while a keyboard user lost the focus on a screen with no Tab stop.
    QMetaObject::Connection owedFirst_;
};

}  // namespace quorla::ui
