/*
 * Connects a store, with the look its notices should have, to the window this item sits in. A new
 * store, a changed look or a move to another scene requests a registration, which runs one loop
 * turn later through the shared registry and the window's presenter. Nothing is registered until
 * both a window and a store are present, so they may arrive in either order.
 */
#include "UI/Notices/NoticeWindowAttachment.h"

#include <utility>

#include <QQmlEngine>
#include <QQuickWindow>
#include <QTimer>

#include "UI/Notices/NoticeScenePresenter.h"
#include "UI/Notices/NoticeSceneRegistry.h"

namespace quorla::ui {
namespace {

// Sheets and dialogs shown as windows of their own register with the window that carries them.
QQuickWindow* topLevelWindowOf(QQuickWindow* window) {
    while (auto* parent = qobject_cast<QQuickWindow*>(window->transientParent())) {
        window = parent;
    }
    return window;
}

}  // namespace

NoticeWindowAttachment::NoticeWindowAttachment(QQuickItem* parent) : QQuickItem(parent) {}

void NoticeWindowAttachment::setStore(NoticeStore* store) {
    if (store_ == store) {
        return;
    }
    store_ = store;
    Q_EMIT storeChanged();
    attachIfPossible();
}

void NoticeWindowAttachment::setTheme(const ThemeValue& theme) {
    // The appearance setters change one field of a copy and leave the comparison to
    // `setEnvironment`, so setting an equal value neither notifies nor registers again.
    NoticeEnvironment environment = environment_;
    environment.theme = theme;
    setEnvironment(std::move(environment));
}

void NoticeWindowAttachment::setDynamicTypeSize(DynamicTypeSize size) {
    NoticeEnvironment environment = environment_;
    environment.dynamicTypeSize = size;
    setEnvironment(std::move(environment));
}

void NoticeWindowAttachment::setMirrored(bool mirrored) {
    NoticeEnvironment environment = environment_;
    environment.layoutDirection = mirrored ? Qt::RightToLeft : Qt::LeftToRight;
    setEnvironment(std::move(environment));
}

void NoticeWindowAttachment::setColorScheme(design_tokens::ThemeColorScheme scheme) {
    NoticeEnvironment environment = environment_;
    environment.colorScheme = scheme;
    setEnvironment(std::move(environment));
}

void NoticeWindowAttachment::itemChange(ItemChange change, const ItemChangeData& value) {
    QQuickItem::itemChange(change, value);
    if (change == ItemSceneChange) {
        // Leaving a scene also arrives here, with no window, and then registers nothing.
        attachIfPossible();
    }
}

void NoticeWindowAttachment::setEnvironment(NoticeEnvironment environment) {
    if (environment == environment_) {
        return;
    }
    environment_ = std::move(environment);
    Q_EMIT environmentChanged();
    attachIfPossible();
}

void NoticeWindowAttachment::attachIfPossible() {
    if (window() == nullptr || store_.isNull()) {
        return;
    }
    QPointer<QQuickWindow> topLevel = topLevelWindowOf(window());
    // The store and look are captured as they are now; several changes in one turn queue several
    // registrations, and the last carries the newest values. With `this` as context, a destroyed
    // item's pending call is dropped.
    QTimer::singleShot(0, this, [this, topLevel, store = store_, environment = environment_] {
        QQmlEngine* engine = qmlEngine(this);
        // Checked again because the window or store may have gone since the request; an item not
        // created by a QML engine has none.
        if (window() == nullptr || store.isNull() || topLevel.isNull() || engine == nullptr) {
            return;
        }
        NoticeSceneRegistry::shared()
            .presenter(*topLevel, *store, *engine)
            .registerStore(*store, environment);
    });
}

}  // namespace quorla::ui
