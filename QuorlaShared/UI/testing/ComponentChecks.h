// Reading and driving the shared components in a test window.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <vector>

#include <QAccessible>
#include <QColor>
#include <QPointF>
#include <QQuickItem>
#include <QString>
#include <QtTest/QTest>

#include "UI/Environment/Env.h"
#include "UI/testing/Environment/DisplayScopeWindow.h"

namespace quorla::ui::testing {

// The theme colour of a "group.field" path as the item's environment has it.
inline QColor themeColor(QQuickItem* item, const char* path) {
    return Env::of(item)->theme().color(QString::fromLatin1(path));
}

// The item's accessible state as assistive technologies see it; a failure, and no state, when it
// has no accessible interface.
inline QAccessible::State accessibleState(QQuickItem* item) {
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(item);
    EXPECT_NE(accessible, nullptr);
    return accessible != nullptr ? accessible->state() : QAccessible::State();
}

// The accessible name of the dialog `item` lies in, as a screen reader announces it on entering;
// a failure, and none, when it lies in no dialog. Accessibility must be active.
inline QString enclosingDialogName(QQuickItem* item) {
    QAccessibleInterface* dialog = QAccessible::queryAccessibleInterface(item);
    while (dialog != nullptr && dialog->role() != QAccessible::Dialog) {
        dialog = dialog->parent();
    }
    EXPECT_NE(dialog, nullptr) << "no dialog holds the item";
    return dialog != nullptr ? dialog->text(QAccessible::Name) : QString();
}

// How many items at or below `item` carry `identifier`; unlike `findByIdentifier`, none is no
// failure.
inline int countIdentified(QQuickItem* item, const QString& identifier) {
    int found = item->objectName() == identifier ? 1 : 0;
    for (QQuickItem* child : item->childItems()) {
        found += countIdentified(child, identifier);
    }
    return found;
}

// The text items at or below `item` that are made and read exactly `text`, shown or not, in
// tree order.
inline std::vector<QQuickItem*> textItems(QQuickItem* item, const QString& text) {
    std::vector<QQuickItem*> found;
    if (item->inherits("QQuickText") && item->property("text").toString() == text) {
        found.push_back(item);
    }
    for (QQuickItem* child : item->childItems()) {
        std::ranges::move(textItems(child, text), std::back_inserter(found));
    }
    return found;
}

// The first item at or below `item` that is shown and carries `identifier` (below a hidden item
// nothing counts); none when there is none.
inline QQuickItem* shownIdentified(QQuickItem* item, const QString& identifier) {
    if (!item->isVisible()) {
        return nullptr;
    }
    if (item->objectName() == identifier) {
        return item;
    }
    for (QQuickItem* child : item->childItems()) {
        if (QQuickItem* found = shownIdentified(child, identifier)) {
            return found;
        }
    }
    return nullptr;
}

// How many shown items at or below `item` carry `identifier`.
inline int countShownIdentified(QQuickItem* item, const QString& identifier) {
    if (!item->isVisible()) {
        return 0;
    }
    int found = item->objectName() == identifier ? 1 : 0;
    for (QQuickItem* child : item->childItems()) {
        found += countShownIdentified(child, identifier);
    }
    return found;
}

// Scrolls every flickable above `item` that a user can scroll so that the item's top shows, as a
// user scrolls to it; one that follows another's scrolling is left to it.
inline void revealInFlickables(QQuickItem* item) {
    for (QQuickItem* above = item->parentItem(); above != nullptr; above = above->parentItem()) {
        if (!above->inherits("QQuickFlickable") || !above->property("interactive").toBool()) {
            continue;
        }
        QQuickItem* content = above->property("contentItem").value<QQuickItem*>();
        const double top = item->mapToItem(content, QPointF(0, 0)).y();
        const double room = above->height() - item->height();
        if (top - above->property("contentY").toDouble() > room) {
            above->setProperty("contentY", std::max(0.0, top - std::max(0.0, room)));
        }
    }
}

inline void clickAt(DisplayScopeWindow& scope, QPointF scenePoint) {
    QTest::mouseClick(&scope.window().window(), Qt::LeftButton, {}, scenePoint.toPoint());
}

inline void clickCentre(DisplayScopeWindow& scope, QQuickItem* item) {
    clickAt(scope, item->mapToScene(QPointF(item->width() / 2, item->height() / 2)));
}

}  // namespace quorla::ui::testing
