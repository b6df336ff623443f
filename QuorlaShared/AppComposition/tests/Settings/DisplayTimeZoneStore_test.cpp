/*
 * Checks how the display time zone is read from a "localtime" link and how a store keeps up with
 * it. A watcher turns a changed link into a notification, the store answers notifications by
 * reading its source again, and it counts refreshes apart from real changes of the identifier. The
 * first tests use a real link in a temporary folder, the later ones a settable source and
 * hand-posted notifications. Posts are delivered through the event loop, so the loop has to run
 * before any count is checked.
 */
#include "AppComposition/Settings/DisplayTimeZoneStore.h"

#include <filesystem>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include <QSignalSpy>
#include <QTemporaryDir>

#include "AppComposition/Settings/SystemDisplayTimeZoneSource.h"
#include "AppComposition/Settings/SystemTimeZoneWatcher.h"
#include "AppComposition/testing/SettableDisplayTimeZoneSource.h"
#include "Runtime/NotificationCenter.h"
#include "Runtime/testing/EventLoopDriving.h"
#include "Runtime/testing/NotificationDraining.h"

namespace quorla::app_composition {
namespace {

using testing::SettableDisplayTimeZoneSource;

// A configuration folder standing in for /etc whose "localtime" is replaced as the system's tools
// do it: a new link renamed over the old one.
class TemporaryConfigurationFolder {
public:
    // Gives the folder a valid link from the start, so a source or watcher made on it finds a zone
    // at once.
    TemporaryConfigurationFolder() { pointLocaltimeAt("Asia/Tokyo"); }

    void pointLocaltimeAt(const std::string& zone) const {
        const std::filesystem::path staged = path() / ".localtime.new";
        // The link only has to carry the zone's name in its path; creating it does not need the
        // target to exist. It would fail if the staged name were taken, but the rename below frees
        // that name for the next call.
        std::filesystem::create_symlink("/usr/share/zoneinfo/" + zone, staged);
        // A rename replaces the old link in one step, so a reader finds either the old zone or the
        // new one and never a missing file. It replaces the link itself and leaves its target
        // alone.
        std::filesystem::rename(staged, path() / "localtime");
    }
    [[nodiscard]] std::filesystem::path path() const { return folder_.path().toStdString(); }

private:
    // Removes the folder with its links when the object goes, so it has to outlive the sources and
    // watchers that use the path.
    QTemporaryDir folder_;
};

TEST(SystemDisplayTimeZoneSourceTest, ReadsTheLinkAfreshAndLetsTzWin) {
    const TemporaryConfigurationFolder etc;
    const SystemDisplayTimeZoneSource source(std::nullopt, etc.path());
    EXPECT_EQ(source.current(), "Asia/Tokyo");

    etc.pointLocaltimeAt("Europe/Berlin");

    // The source object was made before the link moved, so this answer can't come from a value
    // kept at construction.
    EXPECT_EQ(source.current(), "Europe/Berlin");
    // The first argument takes the place of the TZ setting and wins although the link now names
    // "Europe/Berlin".
    EXPECT_EQ(SystemDisplayTimeZoneSource("America/New_York", etc.path()).current(),
              "America/New_York");
}

TEST(DisplayTimeZoneStoreTest, FollowsTheLinkThroughTheWatcher) {
    const TemporaryConfigurationFolder etc;
    runtime::NotificationCenter center;
    const SystemDisplayTimeZoneSource source(std::nullopt, etc.path());
    // Declared before the store and after the centre it posts to, so it is gone before the centre
    // is.
    const SystemTimeZoneWatcher watcher(source, center);
    // The store gets its own copy of the source. Both copies read the same link, so the watcher
    // and the store agree on the zone.
    DisplayTimeZoneStore store(std::make_shared<SystemDisplayTimeZoneSource>(source), center);
    QSignalSpy identifierChanges(&store, &DisplayTimeZoneStore::identifierChanged);
    EXPECT_EQ(store.identifierText(), "Asia/Tokyo");

    etc.pointLocaltimeAt("Europe/Berlin");

    ASSERT_TRUE(runtime::runUntil([&store] { return store.identifierText() == "Europe/Berlin"; }));
    EXPECT_EQ(store.identifier(), "Europe/Berlin");
    // The first read, when the store was built, does not count as a refresh; only the replacement
    // does.
    EXPECT_EQ(store.refreshGeneration(), 1);
    EXPECT_EQ(identifierChanges.count(), 1);

    // A replacement naming the same zone posts nothing; only the next real change counts.
    etc.pointLocaltimeAt("Europe/Berlin");
    etc.pointLocaltimeAt("Asia/Tokyo");

    ASSERT_TRUE(runtime::runUntil([&store] { return store.identifierText() == "Asia/Tokyo"; }));
    // Delivers whatever is still queued before counting, so an extra post caused by the same-zone
    // replacement would show up as a third refresh.
    ASSERT_TRUE(runtime::deliverPostedNotifications(center));
    EXPECT_EQ(store.refreshGeneration(), 2);
    EXPECT_EQ(identifierChanges.count(), 2);
}

TEST(DisplayTimeZoneStoreTest, BecomingActiveRefreshesEvenWithoutAChange) {
    runtime::NotificationCenter center;
    const auto source = std::make_shared<SettableDisplayTimeZoneSource>("Europe/Berlin");
    DisplayTimeZoneStore store(source, center);
    // The two spies separate a refresh from a change: becoming active raises the generation even
    // if the zone read is the same, while identifierChanged needs a different zone.
    QSignalSpy identifierChanges(&store, &DisplayTimeZoneStore::identifierChanged);
    QSignalSpy refreshes(&store, &DisplayTimeZoneStore::refreshGenerationChanged);

    center.post(runtime::kApplicationDidBecomeActiveNotification);

    ASSERT_TRUE(runtime::runUntil([&store] { return store.refreshGeneration() == 1; }));
    EXPECT_EQ(store.identifierText(), "Europe/Berlin");
    EXPECT_EQ(identifierChanges.count(), 0);
    EXPECT_EQ(refreshes.count(), 1);

    // Setting the source tells the store nothing by itself; the new zone is picked up by the
    // refresh that the next post causes.
    source->set("Asia/Tokyo");
    center.post(runtime::kApplicationDidBecomeActiveNotification);

    ASSERT_TRUE(runtime::runUntil([&store] { return store.refreshGeneration() == 2; }));
    EXPECT_EQ(store.identifierText(), "Asia/Tokyo");
    EXPECT_EQ(identifierChanges.count(), 1);
}

TEST(DisplayTimeZoneStoreTest, TwoStoresOnOneCentreBothReactToBothNotifications) {
    runtime::NotificationCenter center;
    const auto source = std::make_shared<SettableDisplayTimeZoneSource>("UTC");
    DisplayTimeZoneStore first(source, center);
    DisplayTimeZoneStore second(source, center);

    // The zone stays "UTC", so the generations count notifications and not changes: two posts give
    // each store 2, and neither store uses up a post meant for the other.
    center.post(runtime::kSystemTimeZoneDidChangeNotification);
    center.post(runtime::kApplicationDidBecomeActiveNotification);

    ASSERT_TRUE(runtime::deliverPostedNotifications(center));
    EXPECT_EQ(first.refreshGeneration(), 2);
    EXPECT_EQ(second.refreshGeneration(), 2);
}

TEST(DisplayTimeZoneStoreTest, ADestroyedStoreIsReachedByNoPost) {
    runtime::NotificationCenter center;
    const auto source = std::make_shared<SettableDisplayTimeZoneSource>("UTC");
    auto store = std::make_unique<DisplayTimeZoneStore>(source, center);
    // The baseline is the single read made at construction. The test keeps its own hold on the
    // source so that reads can still be counted once the store is gone.
    ASSERT_EQ(source->reads(), 1);

    // One post queued while the store lives, one after it is gone.
    center.post(runtime::kSystemTimeZoneDidChangeNotification);
    // Destroyed before the loop has run, so the first post is still waiting for a receiver that no
    // longer exists.
    store.reset();
    center.post(runtime::kApplicationDidBecomeActiveNotification);

    ASSERT_TRUE(runtime::deliverPostedNotifications(center));
    // Handling either post would have read the source again and made this 2.
    EXPECT_EQ(source->reads(), 1);
}

}  // namespace
}  // namespace quorla::app_composition
