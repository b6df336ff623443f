/*
 * Derives fonts from a face and the dynamic type size, gives the body font to the parent item's
 * environment and draws the window title in a toolbar. `apply` handles changes of face, type size,
 * parent and window: it switches the title observer on or off and then calls `updatePrincipal`,
 * which the observer's signals also call. `updatePrincipal` creates, refreshes or deletes the
 * title item to match the current state.
 */
#include "UI/Navigation/NavigationFontFace.h"

#include <QQmlComponent>
#include <QQmlEngine>

#include "UI/Environment/Env.h"
#include "UI/Navigation/NavigationTitleObserver.h"
#include "UI/Navigation/WindowToolbar.h"
#include "UI/Theme/ThemeTypography.h"
#include "UIKitText/QtConversion.h"

namespace quorla::ui {

NavigationFontFace::NavigationFontFace(QQuickItem* parent) : QQuickItem(parent) {
    setSize({0, 0});
    observer_ = new NavigationTitleObserver(this);
    connect(observer_, &NavigationTitleObserver::titleChanged, this,
            &NavigationFontFace::updatePrincipal);
    connect(observer_, &NavigationTitleObserver::ownsTitleChanged, this,
            &NavigationFontFace::updatePrincipal);
}

NavigationFontFace::~NavigationFontFace() {
    Env::disconnectFromOwn(this);
    delete principal_;
}

void NavigationFontFace::setFace(const uikit_text::FontFaceValue& face) {
    if (face != face_) {
        face_ = face;
        Q_EMIT faceChanged();
    }
    apply();
}

QQuickItem* NavigationFontFace::principalItem() const {
    return principal_;
}

void NavigationFontFace::componentComplete() {
    QQuickItem::componentComplete();
    connect(Env::of(this), &Env::dynamicTypeSizeChanged, this, &NavigationFontFace::apply);
    apply();
}

void NavigationFontFace::itemChange(ItemChange change, const ItemChangeData& value) {
    QQuickItem::itemChange(change, value);
    // The parent decides whose environment gets the body font, and the window can decide which
    // toolbar is nearest, so both changes count.
    if (change == ItemParentHasChanged || change == ItemSceneChange) {
        apply();
    }
}

void NavigationFontFace::apply() {
    const ThemeTypography typography{Env::of(this)->dynamicTypeSize(), face_.face()};
    if (QQuickItem* content = parentItem()) {
        Env::of(content)->setDefaultFont(uikit_text::toQFont(typography.body()));
    }
    observer_->setObserving(!face_.isSystemFont());
    // Needed although the observer signals too: with title and ownership unchanged, a new face or
    // type size sends no signal, yet the shown title needs its new font.
    updatePrincipal();
}

void NavigationFontFace::updatePrincipal() {
    const bool wanted =
        !face_.isSystemFont() && observer_->ownsTitle() && !observer_->title().isEmpty();
    if (!wanted) {
        delete principal_;
        return;
    }
    if (!principal_) {
        // An item made from C++ may have no engine of its own, so the parent's is tried; with
        // neither, a later update tries again.
        QQmlEngine* engine = qmlEngine(this);
        if (engine == nullptr && parentItem() != nullptr) {
            engine = qmlEngine(parentItem());
        }
        if (engine == nullptr) {
            return;
        }
        QQmlComponent text(engine);
        text.setData("import QtQuick\nText { textFormat: Text.PlainText }\n", QUrl());
        principal_ = qobject_cast<QQuickItem*>(text.create());
        if (!principal_) {
            return;
        }
        principal_->setParent(this);
        principal_->setObjectName(QStringLiteral("navigation-title"));
    }
    const ThemeTypography typography{Env::of(this)->dynamicTypeSize(), face_.face()};
    principal_->setProperty("text", observer_->title());
    principal_->setProperty("font", uikit_text::toQFont(typography.title()));
    // Taken after text and font are set, since the implicit size depends on both.
    principal_->setSize({principal_->implicitWidth(), principal_->implicitHeight()});
    WindowToolbar* toolbar = WindowToolbar::nearest(this);
    // The previous toolbar has to drop the item before the new one gets it, but may be called only
    // while its presence object lives.
    if (toolbarPresence_ && toolbar != toolbar_) {
        toolbar_->removeItem(principal_);
    }
    toolbar_ = toolbar;
    toolbarPresence_ = toolbar != nullptr ? toolbar->presence() : nullptr;
    if (toolbar_ != nullptr) {
        toolbar_->addItem(principal_, WindowToolbar::Placement::Principal);
    }
}

}  // namespace quorla::ui
