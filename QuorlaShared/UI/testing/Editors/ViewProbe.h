// Pointer input on the items of a test window, and which identified items it shows.
#pragma once

#include <QAccessible>
#include <QAccessibleInterface>
#include <QPointF>
#include <QQuickItem>
#include <QQuickWindow>
#include <QString>
#include <QtTest/QTest>

#include <utility>
#include <vector>

#include "UI/QtQuickAttached.h"

#include <gtest/gtest.h>

#include "Runtime/testing/EventLoopDriving.h"
#include "UIKitText/testing/QmlTestWindow.h"

namespace quorla::ui::testing {

// A left click at the centre of `item`, through the window as a user's would arrive.
inline void clickItem(QQuickWindow& window, const QQuickItem& item) {
    const QPointF centre = item.mapToScene(QPointF(item.width() / 2, item.height() / 2));
    QTest::mouseClick(&window, Qt::LeftButton, {}, centre.toPoint());
}

// How many items below `item` that are shown (visible themselves and through every parent) have
// `identifier` as their objectName.
inline int shownCount(const QQuickItem& item, const QString& identifier) {
    int count = item.isVisible() && item.objectName() == identifier ? 1 : 0;
    for (const QQuickItem* child : item.childItems()) {
        count += shownCount(*child, identifier);
    }
    return count;
}

inline int shownCount(QQuickWindow& window, const QString& identifier) {
    return shownCount(*window.contentItem(), identifier);
}

inline int shownCount(const uikit_text::testing::QmlTestWindow& window, const QString& identifier) {
    return shownCount(window.window(), identifier);
}

// A click on the one item identified as `identifier`; the test fails when there is none.
inline void clickIdentified(const uikit_text::testing::QmlTestWindow& window,
                            const QString& identifier) {
    QQuickItem* item = window.findByIdentifier(identifier);
    ASSERT_NE(item, nullptr) << identifier.toStdString();
    clickItem(window.window(), *item);
}

// Every shown control of the window that screen readers meet (not ignored), with the name they
// read, in tree order: the list a test holds to "every control has a name of its own".
inline void collectAccessibleControls(QQuickItem* item,
                                      std::vector<std::pair<QQuickItem*, QString>>& found) {
    if (!item->isVisible() || item->opacity() == 0) {
        return;
    }
    QObject* accessible = qtQuickAttachedObject(item, "QQuickAccessibleAttached*");
    if (accessible != nullptr && accessible->property("ignored").toBool()) {
        return;
    }
    if (item->inherits("QQuickControl")) {
        QAccessibleInterface* interface = QAccessible::queryAccessibleInterface(item);
        found.emplace_back(item,
                           interface != nullptr ? interface->text(QAccessible::Name) : QString());
    }
    for (QQuickItem* child : item->childItems()) {
        collectAccessibleControls(child, found);
    }
}

inline std::vector<std::pair<QQuickItem*, QString>> accessibleControls(QQuickWindow& window) {
    std::vector<std::pair<QQuickItem*, QString>> found;
    collectAccessibleControls(window.contentItem(), found);
    return found;
}

// Clicks entry `index` of `menu` (a Menu object) once it is open, then waits until its closing
// transition ended, so that nothing else is looked at meanwhile.
inline void clickOpenMenuEntry(uikit_text::testing::QmlTestWindow& window, QObject* menu,
                               int index) {
    ASSERT_NE(menu, nullptr);
    ASSERT_TRUE(runtime::runUntil([&] {
        window.renderFrame();
        return menu->property("opened").toBool();
    }));
    QQuickItem* entry = nullptr;
    QMetaObject::invokeMethod(menu, "itemAt", Q_RETURN_ARG(QQuickItem*, entry), Q_ARG(int, index));
    ASSERT_NE(entry, nullptr);
    clickItem(window.window(), *entry);
    runtime::runUntilIdle();
    ASSERT_TRUE(runtime::runUntil([&] {
        window.renderFrame();
        return !menu->property("visible").toBool();
    }));
}

}  // namespace quorla::ui::testing
