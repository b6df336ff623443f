#include <memory>
#include <string>
#include <utility>

#include <gtest/gtest.h>

#include <QDBusConnection>

#include "AppComposition/Widget/DBusWidgetTimelineCenter.h"
#include "AppComposition/Widget/SessionBusNotifications.h"
#include "AppComposition/Widget/WidgetDatabaseNotifications.h"
#include "AppComposition/Widget/WidgetDatabaseObservation.h"
#include "AppComposition/testing/Widget/OtherProcessPost.h"
#include "Runtime/testing/EventLoopDriving.h"

namespace quorla::integration {
namespace widget_database_signal_test {

using app_composition::SessionBusNotificationReceiver;
using app_composition::WidgetDatabaseObservation;
namespace WidgetDatabaseNotifications = app_composition::WidgetDatabaseNotifications;

runtime::BundleInfo bundleNaming(std::string group) {
    return {.values = {{std::string(runtime::kAppGroupInfoKey), std::move(group)}}};
}

// The signals travel over the session bus this test process was started with (dbus-run-session):
// a post leaves through the daemon and comes back to every observer of its name.
class WidgetDatabaseSignalTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(QDBusConnection::sessionBus().isConnected()); }
};

TEST_F(WidgetDatabaseSignalTest, APostReachesTheObservationsOfItsGroupUntilTheyEnd) {
    int ours = 0;
    int theirs = 0;
    auto observed =
        WidgetDatabaseObservation::create([&ours] { ++ours; }, bundleNaming("group.quorla.tests"));
    const auto other =
        WidgetDatabaseObservation::create([&theirs] { ++theirs; }, bundleNaming("group.other"));
    ASSERT_NE(observed, nullptr);
    ASSERT_NE(other, nullptr);

    WidgetDatabaseNotifications::post(bundleNaming("group.quorla.tests"));
    ASSERT_TRUE(runtime::runUntil([&ours] { return ours == 1; }));
    // Posts of one sender arrive in order, so once the later one is in, the earlier went nowhere
    // else.
    WidgetDatabaseNotifications::post(bundleNaming("group.other"));
    ASSERT_TRUE(runtime::runUntil([&theirs] { return theirs == 1; }));
    EXPECT_EQ(ours, 1);

    observed.reset();
    WidgetDatabaseNotifications::post(bundleNaming("group.quorla.tests"));
    WidgetDatabaseNotifications::post(bundleNaming("group.other"));
    ASSERT_TRUE(runtime::runUntil([&theirs] { return theirs == 2; }));
    EXPECT_EQ(ours, 1);
}

TEST_F(WidgetDatabaseSignalTest, WithoutAUsableGroupNothingIsPostedOrObserved) {
    int strays = 0;
    int markers = 0;
    // What an empty or unexpanded group would name, if it named anything.
    const auto empty =
        SessionBusNotificationReceiver::listen(".widget.database-changed", [&strays] { ++strays; });
    const auto unexpanded = SessionBusNotificationReceiver::listen(
        "$(APP_GROUP).widget.database-changed", [&strays] { ++strays; });
    const auto marker = SessionBusNotificationReceiver::listen(
        "group.quorla.tests.widget.database-changed", [&markers] { ++markers; });
    ASSERT_NE(empty, nullptr);
    ASSERT_NE(unexpanded, nullptr);
    ASSERT_NE(marker, nullptr);

    for (const std::string group : {"", "$(APP_GROUP)"}) {
        SCOPED_TRACE(group);
        EXPECT_EQ(WidgetDatabaseObservation::create([] {}, bundleNaming(group)), nullptr);
        WidgetDatabaseNotifications::post(bundleNaming(group));
    }
    WidgetDatabaseNotifications::post(bundleNaming("group.quorla.tests"));

    ASSERT_TRUE(runtime::runUntil([&markers] { return markers == 1; }));
    EXPECT_EQ(strays, 0);
}

TEST_F(WidgetDatabaseSignalTest, TheTimelineReloadTravelsTheSameWayUnderItsOwnName) {
    int reloads = 0;
    int changes = 0;
    const auto reload = SessionBusNotificationReceiver::listen(
        "group.quorla.tests.widget.reload-timelines", [&reloads] { ++reloads; });
    const auto changed = WidgetDatabaseObservation::create([&changes] { ++changes; },
                                                           bundleNaming("group.quorla.tests"));
    ASSERT_NE(reload, nullptr);
    ASSERT_NE(changed, nullptr);

    app_composition::DBusWidgetTimelineCenter(bundleNaming("")).reloadAllTimelines();
    app_composition::DBusWidgetTimelineCenter(bundleNaming("group.quorla.tests"))
        .reloadAllTimelines();
    WidgetDatabaseNotifications::post(bundleNaming("group.quorla.tests"));

    ASSERT_TRUE(runtime::runUntil([&] { return changes == 1 && reloads >= 1; }));
    EXPECT_EQ(reloads, 1) << "the reload without a group reached the group's receiver";
}

TEST_F(WidgetDatabaseSignalTest, AReceiverOfOtherProcessesHearsNoPostOfItsOwnProcess) {
    constexpr char kName[] = "group.quorla.tests.widget.reload-timelines";
    int anyProcess = 0;
    int otherProcesses = 0;
    const auto any = SessionBusNotificationReceiver::listen(kName, [&anyProcess] { ++anyProcess; });
    const auto others = SessionBusNotificationReceiver::listen(
        kName, [&otherProcesses] { ++otherProcesses; },
        app_composition::SessionBusSenders::otherProcesses);
    ASSERT_NE(any, nullptr);
    ASSERT_NE(others, nullptr);

    // The bus delivers each post to the two receivers in turn, each on a loop turn of its own, so
    // every wait is for both counts; the posts arrive in order, so once the second has reached both
    // receivers the first has too, and a post of our own heard by `others` would show in its count.
    app_composition::postOnSessionBus(kName, app_composition::SessionBusDelivery::queued);
    ASSERT_TRUE(runtime::runUntil([&anyProcess] { return anyProcess == 1; }));

    ASSERT_TRUE(app_composition::testing::postFromAnotherProcess(kName));
    ASSERT_TRUE(runtime::runUntil([&] { return anyProcess == 2 && otherProcesses >= 1; }));
    EXPECT_EQ(otherProcesses, 1) << "a receiver of other processes heard a post of its own";
    EXPECT_EQ(anyProcess, 2);
}

}  // namespace widget_database_signal_test
}  // namespace quorla::integration
