/*
 * Follows the title of the window the item is in and passes title and ownership on as deferred
 * property changes. `refresh` brings the registration and the signal connection in line with the
 * current window and the `observing` flag, and runs when either changes. `detach` undoes both for
 * the window being left.
 */
#include "UI/Navigation/NavigationTitleObserver.h"

#include <QQuickWindow>
#include <QTimer>

#include "UI/Navigation/NavigationTitleOwnership.h"

namespace quorla::ui {

NavigationTitleObserver::NavigationTitleObserver(QQuickItem* parent) : QQuickItem(parent) {
    setSize({0, 0});
    setVisible(false);
}

NavigationTitleObserver::~NavigationTitleObserver() {
    detach();
}

void NavigationTitleObserver::setObserving(bool observing) {
    if (observing != observing_) {
        observing_ = observing;
        Q_EMIT observingChanged();
        refresh();
    }
}

void NavigationTitleObserver::itemChange(ItemChange change, const ItemChangeData& value) {
    QQuickItem::itemChange(change, value);
    if (change == ItemSceneChange) {
        refresh();
    }
}

void NavigationTitleObserver::refresh() {
    if (trackedWindow_ != window()) {
        detach();
        trackedWindow_ = window();
    }
    if (!trackedWindow_) {
        return;
    }
    if (!observing_) {
        disconnect(titleConnection_);
        if (registered_) {
            registered_ = false;
            NavigationTitleOwnership::release(*trackedWindow_, *this);
        }
        return;
    }
    if (!registered_) {
        registered_ = true;
        NavigationTitleOwnership::acquire(*trackedWindow_, *this);
    }
    // The signal tells only of later changes, so the title already set is reported here.
    reportTitle(trackedWindow_->title());
    // The connection is false at first and after a disconnect; the check keeps a repeated refresh
    // from connecting twice.
    if (!titleConnection_) {
        const QPointer<QQuickWindow> observed = trackedWindow_;
        titleConnection_ = connect(trackedWindow_, &QWindow::windowTitleChanged, this,
                                   [this, observed](const QString& title) {
                                       if (observing_ && trackedWindow_ == observed) {
                                           reportTitle(title);
                                       }
                                   });
    }
}

void NavigationTitleObserver::detach() {
    disconnect(titleConnection_);
    // A destroyed window has cleared `trackedWindow_` and its ownership entry goes with it, so
    // nothing is left to release.
    if (registered_ && trackedWindow_) {
        NavigationTitleOwnership::release(*trackedWindow_, *this);
    }
    registered_ = false;
    trackedWindow_ = nullptr;
}

void NavigationTitleObserver::reportTitle(const QString& title) {
    // The comparison runs inside the deferred call, against the value held then. With this
    // observer as context, a call still waiting when it is destroyed is dropped.
    QTimer::singleShot(0, this, [this, title] {
        if (title != title_) {
            title_ = title;
            Q_EMIT titleChanged();
        }
    });
}

void NavigationTitleObserver::reportOwnership(bool owns) {
    QTimer::singleShot(0, this, [this, owns] {
        if (owns != ownsTitle_) {
            ownsTitle_ = owns;
            Q_EMIT ownsTitleChanged();
        }
    });
}

}  // namespace quorla::ui
