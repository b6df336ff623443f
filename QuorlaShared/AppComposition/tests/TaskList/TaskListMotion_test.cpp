/*
 * Checks the timings and the reduced-motion rule of the task list's animations, and the source
 * that reads that preference from the desktop over D-Bus. The first tests drive TaskListMotion
 * directly: they advance a fake clock and flip a fake source between calls. The last two run
 * PortalReduceMotionSource on a private session bus, with or without a fake settings portal, and
 * drive the event loop so that its answers can arrive.
 */
#include "AppComposition/TaskList/TaskListMotion.h"

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <QDBusConnection>
#include <QSignalSpy>

#include "AppComposition/TaskList/PortalReduceMotionSource.h"
#include "AppComposition/TaskList/Store/TaskListStore.h"
#include "AppComposition/testing/FakeReduceMotionSource.h"
#include "AppComposition/testing/TaskListStoreHarness.h"
#include "AppLogic/testing/AccountData/AccountDataFixtures.h"
#include "DesktopPortal/testing/FakeSettingsPortal.h"
#include "Runtime/Cancellation.h"
#include "Runtime/testing/EventLoopDriving.h"
#include "Runtime/testing/FakeClock.h"
#include "Secrets/testing/PrivateSessionBus.h"

namespace quorla::app_composition {
namespace {

using namespace std::chrono_literals;

class TaskListMotionTest : public ::testing::Test {
protected:
    // A pause that is still asleep on clock_ has to end before the members it uses are destroyed.
    void TearDown() override { clock_.cancelSleepers(); }

    runtime::FakeClock clock_{1000};
    // Shared with motion_, so setting `reduces` here changes what motion_ finds at its next call.
    std::shared_ptr<testing::FakeReduceMotionSource> source_ =
        std::make_shared<testing::FakeReduceMotionSource>();
    // Built from the two members above; members are initialised in declaration order, so it has to
    // stay below them.
    TaskListMotion motion_{source_, clock_};
};

TEST_F(TaskListMotionTest, ThePauseLasts350MillisecondsAndACancellationEndsItQuietly) {
    auto pausing = motion_.completionPause()({});
    // Lets the pause reach its sleep at time 1000. If the clock moved first, the 350 milliseconds
    // would count from a later start.
    runtime::runUntilIdle();
    clock_.advanceBy(349);
    runtime::runUntilIdle();
    EXPECT_FALSE(pausing.isReady());
    clock_.advanceBy(1);
    EXPECT_TRUE(runtime::runUntil([&] { return pausing.isReady(); }));

    // Reduced motion does not shorten it; a cancelled token ends it at once, without an error.
    source_->reduces = true;
    runtime::CancellationSource stop;
    auto cancelled = motion_.completionPause()(stop.token());
    runtime::runUntilIdle();
    // The pause must already be asleep here, or the cancel below would not show that a running
    // sleep is ended.
    ASSERT_EQ(clock_.sleeperCount(), 1U);
    stop.cancel();
    EXPECT_TRUE(runtime::runUntil([&] { return cancelled.isReady(); }));
    EXPECT_EQ(clock_.sleeperCount(), 0U);
}

TEST_F(TaskListMotionTest, RowsDepartIn300MillisecondsUnlessMotionIsReduced) {
    EXPECT_EQ(motion_.rowDepartureDuration()(), std::optional(300ms));
    source_->reduces = true;
    EXPECT_EQ(motion_.rowDepartureDuration()(), std::nullopt);
}

TEST_F(TaskListMotionTest, ChangesRunAtOnceBracketedByTheStoresSignalsUnlessMotionIsReduced) {
    testing::TaskListStoreHarness harness{app_logic::testing::readyState()};
    const auto store = harness.makeStore();
    std::vector<std::string> order;
    // Both signals and the change itself write into one list, so the test sees their order and not
    // just that each happened.
    QObject::connect(store.get(), &TaskListStore::rowChangesAnimating,
                     [&order](int milliseconds, QEasingCurve::Type easing) {
                         order.push_back("animating " + std::to_string(milliseconds) +
                                         (easing == QEasingCurve::InOutQuad ? " in-out" : ""));
                     });
    QObject::connect(store.get(), &TaskListStore::rowChangesAnimated,
                     [&order] { order.emplace_back("animated"); });
    // Taken once, before a store is bound, and used for all three calls below: the store and the
    // preference are looked up when a change runs, not when this function is made.
    const auto animate = motion_.animateRowChanges();

    animate([&order] { order.emplace_back("change"); });
    motion_.bind(store.get());
    animate([&order] { order.emplace_back("change"); });
    source_->reduces = true;
    animate([&order] { order.emplace_back("change"); });

    // The first change ran with no store bound, so no signals surround it. The second is
    // bracketed, and the third runs bare because motion is reduced by then.
    EXPECT_EQ(order, (std::vector<std::string>{"change", "animating 300 in-out", "change",
                                               "animated", "change"}));
    // The harness has a clock of its own, which TearDown does not reach.
    harness.clock.cancelSleepers();
}

TEST(PortalReduceMotionSourceTest, FollowsTheDesktopsAnimationSwitch) {
    const auto& bus = secrets::testing::PrivateSessionBus::bare();
    desktop_portal::testing::FakeSettingsPortal portal(bus.address());
    // Stored before the source exists, so its first read already finds the animations off.
    portal.set("org.gnome.desktop.interface", "enable-animations", false);
    auto connection = QDBusConnection::connectToBus(QString::fromStdString(bus.address()),
                                                    "reduce-motion-reader");
    {
        PortalReduceMotionSource source(connection);
        // Attached before the event loop runs again, so the signal from the first answer is
        // counted too.
        QSignalSpy changes(&source, &PortalReduceMotionSource::reducesMotionChanged);
        ASSERT_TRUE(runtime::runUntil([&] { return source.reducesMotion(); }));

        // An unrelated key of the same namespace. It is sent first, so it has been handled by the
        // time the switch below takes effect.
        portal.change("org.gnome.desktop.interface", "gtk-theme", QString("Dark"));
        portal.change("org.gnome.desktop.interface", "enable-animations", true);
        ASSERT_TRUE(runtime::runUntil([&] { return !source.reducesMotion(); }));
        // One signal for false to true after the first read and one for true to false after the
        // switch; the theme change adds none.
        EXPECT_EQ(changes.count(), 2);
    }
    QDBusConnection::disconnectFromBus("reduce-motion-reader");
}

TEST(PortalReduceMotionSourceTest, WithoutTheKeyThePortalOrABusMotionStaysOn) {
    const auto& bus = secrets::testing::PrivateSessionBus::bare();
    auto connection = QDBusConnection::connectToBus(QString::fromStdString(bus.address()),
                                                    "reduce-motion-without");
    {
        desktop_portal::testing::FakeSettingsPortal portal(bus.address());
        PortalReduceMotionSource source(connection);
        // The expected value is also the starting one, so the test first makes sure that the
        // portal was asked and then lets the answer arrive. Without that wait the check would pass
        // before anything was read.
        ASSERT_TRUE(runtime::runUntil([&] { return portal.reads() == 1; }));
        runtime::runUntilIdle();
        EXPECT_FALSE(source.reducesMotion());
    }
    {
        // Nobody owns the portal's name now.
        PortalReduceMotionSource source(connection);
        runtime::runUntilIdle();
        EXPECT_FALSE(source.reducesMotion());
    }
    QDBusConnection::disconnectFromBus("reduce-motion-without");

    // No bus listens at this path, so the source gets an unconnected connection and has to keep
    // its default without failing.
    const PortalReduceMotionSource unconnected(
        QDBusConnection::connectToBus(QString("unix:path=/nonexistent/bus"), "reduce-motion-none"));
    EXPECT_FALSE(unconnected.reducesMotion());
    QDBusConnection::disconnectFromBus("reduce-motion-none");
}

}  // namespace
}  // namespace quorla::app_composition
