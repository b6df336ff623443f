// The update store driven from C++ as the update's driver writes it: what QML reads of each
// phase, what notifies, the actions and the size line.
#include "UI/MacUpdate/MacUpdateStore.h"

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include <QSignalSpy>

#include <gtest/gtest.h>

namespace quorla::ui {
namespace mac_update_store_test {

using l10n::AppLocale;
using Phase = MacUpdatePhase;

// A new store has to be readable before anything is written to it: the phase is idle, the fraction
// is null rather than 0, and every flag QML could bind to is false.
TEST(MacUpdateStoreTest, StartsIdleHiddenWithNoCheckAndNoButtons) {
    MacUpdateStore store;
    EXPECT_EQ(store.phase().kind(), MacUpdatePhaseKind::idle);
    EXPECT_EQ(store.phaseKind(), QStringLiteral("idle"));
    EXPECT_TRUE(store.fraction().isNull());
    EXPECT_FALSE(store.isPresented());
    EXPECT_FALSE(store.canCheckForUpdates());
    EXPECT_FALSE(store.hasInstall() || store.hasLater() || store.hasCancel() ||
                 store.hasAcknowledge());
    // Absent actions do nothing, also the check before the controller has set one.
    store.install();
    store.later();
    store.cancel();
    store.acknowledge();
    store.checkForUpdates();
}

TEST(MacUpdateStoreTest, EachPhaseShowsItsCaseFractionAndRelease) {
    struct Case {
        Phase phase;
        const char* kind;
        QVariant fraction;
        QString version;
        bool canInstall;
    };
    // A variant holding nullptr is valid but null, which QML reads as null and not as undefined.
    // The loop compares only isNull().
    const QVariant none = QVariant::fromValue(nullptr);
    const std::vector<Case> cases = {
        {{Phase::Checking{}}, "checking", none, {}, false},
        {{Phase::Available{{"2.1.0", 0, false}}}, "available", none, "2.1.0", false},
        {{Phase::Available{{"2.1.0", 1500000, true}}}, "available", none, "2.1.0", true},
        {{Phase::Downloading{}}, "downloading", none, {}, false},
        {{Phase::Downloading{0.5}}, "downloading", QVariant(0.5), {}, false},
        {{Phase::Extracting{0.25}}, "extracting", QVariant(0.25), {}, false},
        {{Phase::Installing{}}, "installing", none, {}, false},
        {{Phase::Finished{}}, "finished", none, {}, false},
        {{Phase::NoUpdate{}}, "noUpdate", none, {}, false},
        {{Phase::Failed{}}, "failed", none, {}, false},
        {{Phase::Idle{}}, "idle", none, {}, false},
    };
    // One store goes through all rows, so each row also checks that nothing is left of the phase
    // before it: after the available rows, downloading has to read an empty version again.
    MacUpdateStore store;
    for (const Case& row : cases) {
        SCOPED_TRACE(row.kind);
        store.setPhase(row.phase);
        EXPECT_EQ(store.phase(), row.phase);
        EXPECT_EQ(store.phaseKind(), QLatin1String(row.kind));
        // QML reads through the meta-object, so the property has to agree with the C++ getter.
        EXPECT_EQ(store.property("phaseKind").toString(), QLatin1String(row.kind));
        EXPECT_EQ(store.fraction().isNull(), row.fraction.isNull());
        if (!row.fraction.isNull()) {
            EXPECT_DOUBLE_EQ(store.fraction().toDouble(), row.fraction.toDouble());
        }
        EXPECT_EQ(store.releaseVersion(), row.version);
        EXPECT_EQ(store.canInstall(), row.canInstall);
    }
}

TEST(MacUpdateStoreTest, EqualValuesNotifyNothingAndEveryActionAssignmentNotifies) {
    MacUpdateStore store;
    QSignalSpy phases(&store, &MacUpdateStore::phaseChanged);
    QSignalSpy presented(&store, &MacUpdateStore::isPresentedChanged);
    QSignalSpy canCheck(&store, &MacUpdateStore::canCheckForUpdatesChanged);
    QSignalSpy actions(&store, &MacUpdateStore::actionsChanged);

    // Idle is already the starting phase, so this write is silent. Of the five writes three
    // notify: idle to 0.5, 0.5 to 0.75, and downloading to extracting, which keeps the fraction
    // 0.75 but changes the case.
    store.setPhase({Phase::Idle{}});
    store.setPhase({Phase::Downloading{0.5}});
    store.setPhase({Phase::Downloading{0.5}});
    store.setPhase({Phase::Downloading{0.75}});
    store.setPhase({Phase::Extracting{0.75}});
    EXPECT_EQ(phases.count(), 3) << "payload and case both count";
    store.setIsPresented(false);
    store.setIsPresented(true);
    // setProperty answers true because the property can be written, not because its value changed.
    // This write repeats true and stays silent, which leaves two changes: to true and back to
    // false.
    EXPECT_TRUE(store.setProperty("isPresented", true));
    EXPECT_TRUE(store.setProperty("isPresented", false));
    EXPECT_EQ(presented.count(), 2);
    store.setCanCheckForUpdates(false);
    store.setCanCheckForUpdates(true);
    store.setCanCheckForUpdates(true);
    EXPECT_EQ(canCheck.count(), 1);

    // An action assignment is not compared with the one before, so even empty over empty notifies:
    // two cancels, one install and one check make 4.
    store.setCancel({});
    store.setCancel({});
    store.setInstall([] {});
    store.setCheckForUpdates([] {});
    EXPECT_EQ(actions.count(), 4);
    EXPECT_TRUE(store.hasInstall());
    EXPECT_FALSE(store.hasCancel());
}

TEST(MacUpdateStoreTest, EachActionRunsOnceAndMayClearItselfWhileRunning) {
    MacUpdateStore store;
    std::vector<std::string> runs;
    // The action replaces itself while it runs, so the store must keep the running callable alive
    // until it returns; otherwise its captures would be gone before the call ends. The second
    // install() then finds nothing and adds no entry.
    store.setInstall([&] {
        runs.push_back("install");
        store.setInstall({});
    });
    store.setLater([&] { runs.push_back("later"); });
    store.setCancel([&] { runs.push_back("cancel"); });
    store.setAcknowledge([&] { runs.push_back("acknowledge"); });
    store.setCheckForUpdates([&] { runs.push_back("check"); });

    store.install();
    store.install();
    store.later();
    store.cancel();
    store.acknowledge();
    store.checkForUpdates();

    EXPECT_EQ(runs,
              (std::vector<std::string>{"install", "later", "cancel", "acknowledge", "check"}));
    EXPECT_FALSE(store.hasInstall());
}

TEST(MacUpdateStoreTest, TheSizeLineCountsThousandsAndOnlyForAKnownSize) {
    MacUpdateStore store;
    EXPECT_EQ(store.sizeLine(AppLocale::en), QString()) << "idle";
    store.setPhase({Phase::Available{{"2.1.0", 0, false}}});
    EXPECT_EQ(store.sizeLine(AppLocale::en), QString());
    // Units are steps of 1000: 1500000 / 1000 / 1000 = 1.5 MB. Steps of 1024 would give about
    // 1.43.
    store.setPhase({Phase::Available{{"2.1.0", 1500000, true}}});
    EXPECT_EQ(store.sizeLine(AppLocale::en), QStringLiteral("Download size: 1.5 MB"));
    // Only the number is checked here, so the wording around it may change; German writes the
    // decimal sign as a comma.
    EXPECT_TRUE(store.sizeLine(AppLocale::de).contains(QStringLiteral("1,5 MB")));
    EXPECT_TRUE(store.sizeLine(AppLocale::enXA).contains(QStringLiteral("1.5 MB")));

    // The largest signed value is 9223372036854775807 bytes, and PB is the largest unit used,
    // hence 9,223.37 PB. Sizes above it have to read the same as this limit; a plain cast of the
    // largest unsigned value to signed would give -1.
    const auto largest = static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max());
    store.setPhase({Phase::Available{{"9", largest, true}}});
    const QString atTheLimit = store.sizeLine(AppLocale::en);
    EXPECT_EQ(atTheLimit, QStringLiteral("Download size: 9,223.37 PB"));
    store.setPhase({Phase::Available{{"9", std::numeric_limits<std::uint64_t>::max(), true}}});
    EXPECT_EQ(store.sizeLine(AppLocale::en), atTheLimit);
}

}  // namespace mac_update_store_test
}  // namespace quorla::ui
