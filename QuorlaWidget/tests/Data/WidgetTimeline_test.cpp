/*
 * Checks when the timeline reads the widget's tasks and which entry it then holds: on a reload, at
 * its renewal time, on a notice from another process, and when it is destroyed in the middle of a
 * read. Reads end asynchronously, so the tests drive the event loop and watch the process's
 * suspends counter and the gate's database use count to learn that one is over. Time moves only as
 * a test moves the account's clock.
 */
#include "QuorlaWidget/Data/WidgetTimeline.h"

#include <string>

#include <gtest/gtest.h>
#include <QSignalSpy>

#include "AppComposition/AccountExit/AccountExitNotifications.h"
#include "AppComposition/Widget/DBusWidgetTimelineCenter.h"
#include "AppComposition/testing/Widget/OtherProcessPost.h"
#include "Runtime/testing/EventLoopDriving.h"
#include "UI/TaskWidgetContentView/TaskWidgetMetaTypes.h"
#include "WidgetTestProcess.h"

namespace quorla::widget {
namespace {

using testing::WidgetTestProcess;

// 2025-03-07T23:59:00Z and the next midnight.
constexpr double kBeforeMidnight = 1'741'391'940'000;
constexpr double kMidnight = 1'741'392'000'000;

WidgetConfiguration listConfiguration(const std::string& listID) {
    return {.workspace = WidgetWorkspaceEntity{.id = "w1", .name = "Home"},
            .source = WidgetSourceEntity{.id = listID, .name = "Errands"},
            .assignedToMeOnly = false};
}

// The timeline is declared last and so destroyed first, while the process and the configuration it
// uses still stand. Its callback captures this, so the struct has to stay where it was built.
struct ShownTimeline {
    WidgetTestProcess process{{testing::taskOfL1("t1")}};
    WidgetConfiguration configuration = listConfiguration("l1");
    std::unique_ptr<WidgetTimeline> timeline;

    ShownTimeline() {
        process.account.clock()->setNowMilliseconds(kBeforeMidnight);
        timeline = std::make_unique<WidgetTimeline>(TaskWidgetProvider(process.services),
                                                    [this] { return configuration; });
    }

    // Waits for the read that follows the reads so far, and its entry.
    void waitForRead(int reads) {
        // suspends has to match exactly, so a count already past the wanted read fails too. The
        // renewal may still hold a value from an earlier read, which leaves suspends to tell the
        // second read from the first. A timeout returns from this helper alone; the test runs on.
        ASSERT_TRUE(runtime::runUntil([&] {
            return process.suspends == reads && timeline->renewalMilliseconds().has_value() &&
                   process.services.gate->widgetDatabaseUseCount() == 0;
        })) << "read "
            << reads << " never came";
        runtime::runUntilIdle();
    }
};

TEST(WidgetTimelineTest, ShowsThePlaceholderThenTheReadEntryAndRenewsItAtMidnight) {
    ShownTimeline shown;
    EXPECT_EQ(shown.timeline->entry().snapshot.state, app_logic::WidgetTaskState::appRequired);
    QSignalSpy changes(shown.timeline.get(), &WidgetTimeline::entryChanged);

    shown.timeline->reload();
    shown.waitForRead(1);

    EXPECT_EQ(changes.count(), 1);
    EXPECT_EQ(shown.timeline->entry().snapshot.state, app_logic::WidgetTaskState::ready);
    EXPECT_EQ(shown.timeline->renewalMilliseconds(), kMidnight);
    const auto* shownSnapshot =
        static_cast<const ui::SharedWidgetTaskSnapshot*>(shown.timeline->snapshot().constData());
    // The variant's data is an untyped pointer and the cast above checks nothing, so the type has
    // to match before the pointer is followed below.
    ASSERT_EQ(shown.timeline->snapshot().metaType(),
              QMetaType::fromType<ui::SharedWidgetTaskSnapshot>());
    EXPECT_EQ(**shownSnapshot, shown.timeline->entry().snapshot);

    // The gap is 60,000 ms, so this stops at 59,999, one millisecond short of midnight; the step
    // of 1 below reaches it exactly.
    shown.process.account.clock()->advanceBy(kMidnight - kBeforeMidnight - 1);
    runtime::runUntilIdle();
    EXPECT_EQ(shown.process.suspends, 1) << "not before its renewal";
    shown.process.account.clock()->advanceBy(1);
    shown.waitForRead(2);

    EXPECT_EQ(shown.timeline->entry().date, kMidnight);
    EXPECT_EQ(shown.timeline->renewalMilliseconds(), kMidnight + 86'400'000);
}

TEST(WidgetTimelineTest, TheSessionBusReloadReadsAgainAsTheConfigurationIsThen) {
    ShownTimeline shown;
    // The read finds no list "l9", which gives the reload over the bus a visible change to make:
    // from listDeleted to ready.
    shown.configuration = listConfiguration("l9");
    shown.timeline->reload();
    shown.waitForRead(1);
    ASSERT_EQ(shown.timeline->entry().snapshot.state, app_logic::WidgetTaskState::listDeleted);

    shown.configuration = listConfiguration("l1");
    ASSERT_TRUE(app_composition::testing::postFromAnotherProcess(
        *app_composition::widgetReloadTimelinesNotificationName(
            shown.process.services.database.bundle)));
    shown.waitForRead(2);

    EXPECT_EQ(shown.timeline->entry().snapshot.state, app_logic::WidgetTaskState::ready);
    ASSERT_EQ(shown.timeline->entry().snapshot.tasks.size(), 1U);
    EXPECT_EQ(shown.timeline->entry().snapshot.tasks.front().id.value, "t1");
}

TEST(WidgetTimelineTest, TheApplicationsAccountExitAnnouncementShowsTheUserGone) {
    ShownTimeline shown;
    shown.timeline->reload();
    shown.waitForRead(1);
    ASSERT_EQ(shown.timeline->entry().snapshot.state, app_logic::WidgetTaskState::ready);

    shown.process.signOut();
    // Gives a read started by the sign-out alone the time to show itself, so that the change
    // further down can be put down to the announcement.
    runtime::runUntilIdle();
    EXPECT_EQ(shown.timeline->entry().snapshot.state, app_logic::WidgetTaskState::ready)
        << "read again before the announcement";
    ASSERT_TRUE(app_composition::testing::postFromAnotherProcess(
        *app_composition::accountExitNotificationName(shown.process.services.database.bundle)));

    ASSERT_TRUE(runtime::runUntil([&] {
        return shown.timeline->entry().snapshot.state == app_logic::WidgetTaskState::appRequired;
    }));
    EXPECT_TRUE(shown.timeline->entry().snapshot.tasks.empty());
}

TEST(WidgetTimelineTest, AReadStillRunningWhenTheTimelineGoesChangesNothing) {
    ShownTimeline shown;

    shown.timeline->reload();
    // A use count of 1 proves that the read has the database before the timeline goes; the wait
    // for 0 proves that it lets go without its timeline.
    ASSERT_TRUE(runtime::runUntil(
        [&] { return shown.process.services.gate->widgetDatabaseUseCount() == 1; }));
    shown.timeline.reset();

    ASSERT_TRUE(runtime::runUntil(
        [&] { return shown.process.services.gate->widgetDatabaseUseCount() == 0; }));
    EXPECT_EQ(shown.process.suspends, 1);
}

}  // namespace
}  // namespace quorla::widget
