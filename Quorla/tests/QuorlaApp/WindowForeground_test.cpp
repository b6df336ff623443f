/*
 * Checks that WindowForeground turns the visibility of one window into an application phase:
 * active while it is shown, inactive while it is hidden, whatever has the keyboard focus. Two
 * tests hand the window to the constructor and record phaseChanged; the third attaches it later
 * through follow and reads the phases as an asynchronous stream. Window events arrive through the
 * event loop, so the tests drive the loop before they check a change.
 */
#include "Quorla/QuorlaApp/WindowForeground.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include <QEvent>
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
    // Secures the premise: unless the focus has really left the window, the check after the idle
    // run would prove nothing.
    ASSERT_NE(QGuiApplication::focusWindow(), &window);
    runtime::runUntilIdle();
    EXPECT_TRUE(foreground.isActive());

    window.hide();
    ASSERT_TRUE(runtime::runUntil([&] { return !foreground.isActive(); }));
    window.show();
    ASSERT_TRUE(runtime::runUntil([&] { return foreground.isActive(); }));

    // Show, hide and show give exactly three entries, so the other window's activation added none.
    EXPECT_EQ(changes,
              (std::vector{Qt::ApplicationActive, Qt::ApplicationInactive, Qt::ApplicationActive}));
}

// Counts the expose events that find the window exposed, from its making on.
class ExposeWatch : public QObject {
public:
    explicit ExposeWatch(QWindow* window) : window_(window) { window_->installEventFilter(this); }

    int exposed = 0;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == window_ && event->type() == QEvent::Expose && window_->isExposed()) {
            ++exposed;
        }
        // False passes the event on, so the window still handles what is counted here.
        return false;
    }

private:
    QWindow* window_;
};

TEST(WindowForegroundTest, AWindowHiddenAndShownAgainAtOnceLeavesTheForegroundOnce) {
    QWindow window;
    WindowForeground foreground(&window);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    ASSERT_TRUE(foreground.isActive());
    // Recording starts once the window is active, so the first show is not in the list.
    std::vector<Qt::ApplicationState> changes;
    QObject::connect(&foreground, &WindowForeground::phaseChanged,
                     [&changes](Qt::ApplicationState phase) { changes.push_back(phase); });

    ExposeWatch exposures(&window);

    // Within one turn of the loop, as a window is hidden and shown while the launch runs: the
    // window system tells of the hiding only after the window is shown again.
    window.hide();
    window.show();
    ASSERT_TRUE(runtime::runUntil([&] { return exposures.exposed > 0; }));

    EXPECT_EQ(changes, (std::vector{Qt::ApplicationInactive, Qt::ApplicationActive}));
    EXPECT_TRUE(foreground.isActive());
}

TEST(WindowForegroundTest, AsALifecycleItPassesOnThePhaseOfTheWindowItFollowsLater) {
    WindowForeground foreground;
    // The stream is taken before any window is followed, so that it sees the change to active that
    // follow brings.
    auto phases = foreground.phases();
    EXPECT_EQ(foreground.currentPhase(), app_logic::AppLifecyclePhase::inactive);
    QWindow window;
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    EXPECT_FALSE(foreground.isActive()) << "a window it does not follow yet";

    // The window is already exposed, so following it is itself the change to active; hiding it
    // then gives the inactive.
    foreground.follow(&window);
    window.hide();
    ASSERT_TRUE(runtime::runUntil([&] { return !foreground.isActive(); }));

    // The coroutine reaches phases through the lambda's capture, so the named lambda has to
    // outlive each task it makes.
    const auto next = [&phases]() -> QCoro::Task<std::optional<app_logic::AppLifecyclePhase>> {
        co_return co_await phases.next();
    };
    // Both changes happened before this first read: the stream has to keep them in order, not just
    // the latest.
    EXPECT_EQ(runtime::runToCompletion(next()), app_logic::AppLifecyclePhase::active);
    EXPECT_EQ(runtime::runToCompletion(next()), app_logic::AppLifecyclePhase::inactive);
}

}  // namespace
}  // namespace quorla::app
