// Pointer input on the items of a test window, found by their identifiers.
#pragma once

#include <QPointF>
#include <QQuickItem>
#include <QQuickWindow>
#include <QtTest/QTest>

namespace quorla::ui::testing {

// A left click at the centre of `item`, through the window as a user's would arrive.
inline void clickItem(QQuickWindow& window, const QQuickItem& item) {
    const QPointF centre = item.mapToScene(QPointF(item.width() / 2, item.height() / 2));
    QTest::mouseClick(&window, Qt::LeftButton, {}, centre.toPoint());
}

}  // namespace quorla::ui::testing
