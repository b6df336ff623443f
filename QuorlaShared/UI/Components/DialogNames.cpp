/*
 * Copies popup titles into the accessible names of the popups' items, with one follower per window
 * that install recognises as the window's direct child. Popup changes and each title's own notify
 * signal lead to the same slot, which walks the whole set of popups again.
 */
#include "UI/Components/DialogNames.h"

#include <QMetaMethod>
#include <QMetaProperty>
#include <QQuickItem>
#include <QQuickWindow>

#include "UI/Components/OverlayPopups.h"
#include "UI/QtQuickAttached.h"

namespace quorla::ui {

void DialogNames::install(QQuickWindow* window) {
    if (window == nullptr ||
        window->findChild<DialogNames*>(QString(), Qt::FindDirectChildrenOnly)) {
        return;
    }
    new DialogNames(window);
}

DialogNames::DialogNames(QQuickWindow* window) : QObject(window), window_(window) {
    followPopupChanges(window, this, [this] { nameShownPopups(); });
}

void DialogNames::nameShownPopups() {
    // Looked up by its signature as text, so renaming the slot breaks this without a compile
    // error. Qt::UniqueConnection below needs a real slot and does not work with a lambda; it
    // keeps repeated passes from stacking connections.
    const QMetaMethod again = metaObject()->method(metaObject()->indexOfSlot("nameShownPopups()"));
    for (QQuickItem* item : popupItems(window_)) {
        QObject* popup = item->parent();
        const QMetaObject* type = popup->metaObject();
        const int titleIndex = type->indexOfProperty("title");
        if (titleIndex < 0) {
            continue;
        }
        const QMetaProperty title = type->property(titleIndex);
        if (title.hasNotifySignal()) {
            connect(popup, title.notifySignal(), this, again, Qt::UniqueConnection);
        }
        const QString name = title.read(popup).toString();
        QObject* accessible = qtQuickAttachedObject(item, "QQuickAccessibleAttached*");
        // Written only when it differs; a title that becomes empty leaves the earlier name in
        // place.
        if (!name.isEmpty() && accessible != nullptr &&
            accessible->property("name").toString() != name) {
            accessible->setProperty("name", name);
        }
    }
}

}  // namespace quorla::ui
