/*
 * Builds a view from a delegate and moves it between a sheet header host and a toolbar. A setter
 * that changes a value reruns `place`, or `remakeView` for a new delegate, and neither shows
 * anything until the component is complete. `place` starts by withdrawing the view, so it is in at
 * most one location and can be rerun after a change of declaration, environment or window.
 */
#include "UI/Navigation/ChromeItem.h"

#include <QQmlContext>

#include "UI/Environment/Env.h"
#include "UI/Navigation/SheetHeaderHost.h"

namespace quorla::ui {

ChromeItem::ChromeItem(Kind kind, QQuickItem* parent) : QQuickItem(parent), kind_(kind) {}

ChromeItem::~ChromeItem() {
    Env::disconnectFromOwn(this);
    withdraw();
    delete view_;
}

void ChromeItem::setItemId(const QString& id) {
    if (id != itemId_) {
        itemId_ = id;
        Q_EMIT declarationChanged();
        place();
    }
}

void ChromeItem::setOrder(int order) {
    if (order != order_) {
        order_ = order;
        Q_EMIT declarationChanged();
        place();
    }
}

void ChromeItem::setPlacement(WindowToolbar::Placement placement) {
    if (placement != placement_) {
        placement_ = placement;
        Q_EMIT declarationChanged();
        place();
    }
}

void ChromeItem::setDelegate(QQmlComponent* delegate) {
    if (delegate != delegate_) {
        delegate_ = delegate;
        Q_EMIT declarationChanged();
        remakeView();
    }
}

void ChromeItem::componentComplete() {
    QQuickItem::componentComplete();
    Env* env = Env::of(this);
    for (const auto signal : {&Env::sheetHeaderHostedChanged, &Env::sheetHeaderHostChanged,
                              &Env::sheetHeaderDepthChanged, &Env::windowToolbarChanged}) {
        connect(env, signal, this, &ChromeItem::place);
    }
    remakeView();
}

void ChromeItem::itemChange(ItemChange change, const ItemChangeData& value) {
    QQuickItem::itemChange(change, value);
    // A new window can mean another nearest toolbar, so the view has to be handed over again.
    if (change == ItemSceneChange && isComponentComplete()) {
        place();
    }
}

void ChromeItem::remakeView() {
    if (!isComponentComplete()) {
        return;
    }
    // Must come before the delete: `withdraw` tells the toolbar to drop the view only while
    // `view_` still points to it.
    withdraw();
    delete view_;
    view_ = nullptr;
    if (delegate_) {
        QObject* made = delegate_->create(qmlContext(this));
        view_ = qobject_cast<QQuickItem*>(made);
        if (view_ == nullptr) {
            // The delegate made something other than an item, or nothing (deleting null is
            // harmless); `view_` stays null and `place` shows nothing.
            delete made;
        } else {
            view_->setParent(this);
            view_->setVisible(false);
        }
    }
    Q_EMIT viewChanged();
    place();
}

void ChromeItem::place() {
    withdraw();
    if (!isComponentComplete() || !view_) {
        return;
    }
    const Env* env = Env::of(this);
    // A `headerOrToolbar` item with `sheetHeaderHosted` true counts as a header item, so without a
    // usable host it shows nothing rather than falling back to the toolbar.
    const bool inHeader =
        kind_ == Kind::header || (kind_ == Kind::headerOrToolbar && env->sheetHeaderHosted());
    if (inHeader) {
        auto* host = qobject_cast<SheetHeaderHost*>(env->sheetHeaderHost());
        if (host != nullptr && host->presence() != nullptr) {
            host_ = host;
            hostPresence_ = host->presence();
            host_->setLayer(this, env->sheetHeaderDepth(), {{itemId_, order_, view_}});
        }
        return;
    }
    if (WindowToolbar* toolbar = WindowToolbar::nearest(this)) {
        toolbar_ = toolbar;
        toolbarPresence_ = toolbar->presence();
        toolbar_->addItem(view_, placement_);
    }
}

void ChromeItem::withdraw() {
    // The raw `host_` is used only while its presence object lives; after that the pointer is just
    // cleared. The toolbar below follows the same rule.
    if (hostPresence_) {
        host_->removeLayer(this);
    }
    host_ = nullptr;
    hostPresence_ = nullptr;
    if (toolbarPresence_ && view_) {
        toolbar_->removeItem(view_);
    }
    toolbar_ = nullptr;
    toolbarPresence_ = nullptr;
    if (view_) {
        view_->setParentItem(nullptr);
        view_->setVisible(false);
    }
}

}  // namespace quorla::ui
