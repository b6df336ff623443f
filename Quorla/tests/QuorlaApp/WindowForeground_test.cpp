#include "Quorla/QuorlaApp/WindowForeground.h"

#include <gtest/gtest.h>

#include <vector>

#include <QGuiApplication>
#include <QWindow>
#include <QtTest/QTest>

#include "Runtime/testing/EventLoopDriving.h"

namespace quorla::app {
namespace {

TEST(WindowForegroundTest, TheWindowShownIsTheForegroundWhicheverWindowHasTheFocus) {
    QWindow window;
    WindowForeground foreground(&window);
    std::vector<Qt::ApplicationState> changes;
    QObject::connect(&foreground, &WindowForeground::phaseChanged,
                     [&changes](Qt::ApplicationState phase) { changes.push_back(phase); });
    EXPECT_EQ(foreground.phase(), Qt::ApplicationInactive) << "not shown yet";

    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    EXPECT_TRUE(foreground.isActive());

    // Another window takes the keyboard: the shown window stays in the foreground.
    QWindow other;
    other.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&other));
    other.requestActivate();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
    ASSERT_NE(QGuiApplication::focusWindow(), &window);
    runtime::runUntilIdle();
    EXPECT_TRUE(foreground.isActive());

    window.hide();
    ASSERT_TRUE(runtime::runUntil([&] { return !foreground.isActive(); }));
    window.show();
    ASSERT_TRUE(runtime::runUntil([&] { return foreground.isActive(); }));

    EXPECT_EQ(changes,
              (std::vector{Qt::ApplicationActive, Qt::ApplicationInactive, Qt::ApplicationActive}));
}

}  // namespace
}  // namespace quorla::app
