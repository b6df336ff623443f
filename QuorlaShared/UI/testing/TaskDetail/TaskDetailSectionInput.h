// The mouse over a task detail section in a test window, each input followed by the loop's and
// the window's settling, so what it started has been drawn when the test looks.
#pragma once

#include <QPoint>
#include <QPointF>
#include <QQuickItem>
#include <QString>
#include <QtTest/QTest>

#include "Runtime/testing/EventLoopDriving.h"
#include "UI/testing/Editors/ViewProbe.h"
#include "UIKitText/testing/QmlTestWindow.h"

namespace quorla::ui::testing {

inline void settleSection(uikit_text::testing::QmlTestWindow& window) {
    runtime::runUntilIdle();
    window.renderFrame();
    runtime::runUntilIdle();
}

inline void clickInSection(uikit_text::testing::QmlTestWindow& window, const QString& identifier) {
    clickIdentified(window, identifier);
    settleSection(window);
}

inline void rightClickInSection(uikit_text::testing::QmlTestWindow& window,
                                const QString& identifier) {
    QQuickItem* target = window.findByIdentifier(identifier);
    QTest::mouseClick(&window.window(), Qt::RightButton, {},
                      target->mapToScene({target->width() / 2, target->height() / 2}).toPoint());
    settleSection(window);
}

// Drags from the centre of the identified item by `dx` with the left button, in ten steps.
inline void swipeInSection(uikit_text::testing::QmlTestWindow& window, const QString& identifier,
                           double dx) {
    QQuickItem* from = window.findByIdentifier(identifier);
    const QPoint start = from->mapToScene(QPointF(from->width() / 2, from->height() / 2)).toPoint();
    const QPoint end = start + QPoint(static_cast<int>(dx), 0);
    QTest::mousePress(&window.window(), Qt::LeftButton, {}, start);
    for (int step = 1; step <= 10; ++step) {
        QTest::mouseMove(&window.window(), start + (end - start) * step / 10);
    }
    QTest::mouseRelease(&window.window(), Qt::LeftButton, {}, end);
    settleSection(window);
}

}  // namespace quorla::ui::testing
