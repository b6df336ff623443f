#include <memory>

#include <QAccessible>
#include <QQuickItem>
#include <QSignalSpy>
#include <QVariantMap>

#include <gtest/gtest.h>

#include "Runtime/TaskHandle.h"
#include "Runtime/testing/EventLoopDriving.h"
#include "Runtime/testing/FakeClock.h"
#include "UI/Startup/BootstrapLoadingStore.h"
#include "UI/testing/ComponentChecks.h"
#include "UI/testing/Environment/DisplayScopeWindow.h"

namespace quorla::ui {
namespace bootstrap_loading_test {

using app_logic::BootstrapLoadingDelayState;

const QString kState = QStringLiteral("app-shell-bootstrap-state");
// A view gives its indicator its own identifier plus "-indicator", so the two constants must
// change together with the identifiers set in the QML below.
const QString kIndicator = QStringLiteral("app-shell-bootstrap-state-indicator");

class BootstrapLoadingTest : public ::testing::Test {
protected:
    ~BootstrapLoadingTest() override {
        // The views hold a plain pointer to the store, so the window goes first. Sleepers are
        // cancelled last, which ends waits that a test left pending.
        scope.reset();
        store.reset();
        clock->cancelSleepers();
    }

    // `count` loading views side by side, each shown while the root's `shown<n>` is true.
    void showViews(int count) {
        QString views;
        QVariantMap properties{{QStringLiteral("loading"), QVariant::fromValue(store.get())}};
        for (int index = 0; index < count; ++index) {
            // Each view needs a root property of its own so that one can be hidden alone. With
            // count 2 in the 320 wide window, view 1 gets shown1, x 160 and width 160.
            properties.insert(QStringLiteral("shown%1").arg(index), true);
            views += QStringLiteral(
                         "BootstrapLoadingView { x: %1 * width; width: parent.width / %2; "
                         "height: parent.height; visible: root.shown%1; "
                         "Env.bootstrapLoading: root.loading; title: \"Getting things ready\"; "
                         "message: \"Setting up your first workspace.\"; "
                         "identifier: \"app-shell-bootstrap-state-%1\" }\n")
                         .arg(index)
                         .arg(count);
        }
        scope->show(views, properties, 320, 320);
    }

    // One view 8 inside the window, outlined: before the reveal it draws nothing of its own.
    void showView() {
        // The outline is a sibling with margins of -1, so it measures 306 x 306 around the view
        // and leaves the view's own size at 320 - 2 * 8 = 304.
        scope->show(
            QStringLiteral("BootstrapLoadingView { id: view; anchors.fill: parent; "
                           "anchors.margins: 8; "
                           "visible: root.shown; Env.bootstrapLoading: root.loading; "
                           "title: \"Getting things ready\"; "
                           "message: \"Setting up your first workspace. Just a moment.\"; "
                           "identifier: \"%1\" }\n"
                           "Rectangle { anchors.fill: view; anchors.margins: -1; "
                           "color: \"transparent\"; border.color: Env.theme.border.strong }")
                .arg(kState),
            {{QStringLiteral("loading"), QVariant::fromValue(store.get())},
             {QStringLiteral("shown"), true}},
            320, 320);
    }

    // Counts items under the window's content item. The default fits showView; views made by
    // showViews carry an index, so their tests pass the identifier themselves.
    [[nodiscard]] int indicators(const QString& identifier = kIndicator) const {
        return testing::countIdentified(scope->window().window().contentItem(), identifier);
    }

    // Lets the fade end, so a snapshot shows the indicator as it stays.
    void expectFadedIn(const QString& identifier = kState) const {
        QQuickItem* view = scope->item(identifier);
        ASSERT_NE(view, nullptr);
        EXPECT_TRUE(runtime::runUntil([view] { return view->opacity() == 1.0; }));
    }

    std::shared_ptr<runtime::FakeClock> clock = std::make_shared<runtime::FakeClock>();
    std::unique_ptr<BootstrapLoadingStore> store = BootstrapLoadingStore::create(clock);
    std::unique_ptr<testing::DisplayScopeWindow> scope =
        std::make_unique<testing::DisplayScopeWindow>();
};

// The period began at 0 when the fixture made the store, so the view shown at 500 waits only the
// remaining 500: nothing at 999, the indicator at 1000.
TEST_F(BootstrapLoadingTest, AViewShownAt500RevealsOnceLoadingHasLasted1000Milliseconds) {
    clock->advanceBy(500);
    showView();
    runtime::runUntilIdle();

    clock->advanceBy(499);
    EXPECT_EQ(indicators(), 0);
    QQuickItem* standIn = scope->item(kState);
    ASSERT_NE(standIn, nullptr);
    EXPECT_EQ(standIn->size(), QSizeF(304, 304)) << "fills the view";
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(standIn);
    ASSERT_NE(accessible, nullptr);
    EXPECT_EQ(accessible->text(QAccessible::Name), QStringLiteral("Getting things ready"));
    scope->snapshotEachLook(QStringLiteral("before-reveal"));

    clock->advanceBy(1);
    EXPECT_TRUE(store->isVisible());
    EXPECT_EQ(indicators(), 1);
    EXPECT_EQ(scope->item(kState)->property("variant").toString(), QStringLiteral("loading"));
    expectFadedIn();
    scope->snapshotEachLook(QStringLiteral("after-reveal"));
}

// The period is finished at 900 and the clock then runs to 1900, past the old deadline of 1000.
// The state must equal a default one, with no start and not visible, and no sleeper may remain.
TEST_F(BootstrapLoadingTest, AFinishBeforeTheDeadlineKeepsTheIndicatorHiddenWhenTheWaitWakes) {
    showView();
    runtime::runUntilIdle();
    clock->advanceBy(900);
    store->finish();

    clock->advanceBy(1000);

    EXPECT_EQ(store->state(), BootstrapLoadingDelayState{});
    EXPECT_EQ(indicators(), 0);
    EXPECT_EQ(clock->sleeperCount(), 0u);
}

// No time passes after the view is shown at 3000, so the reveal cannot come from a new wait. The
// state keeps its start at 0.
TEST_F(BootstrapLoadingTest, AViewFirstShownAfterTheDeadlineRevealsAtOnce) {
    clock->advanceBy(3000);
    showView();

    runtime::runUntilIdle();

    EXPECT_EQ(indicators(), 1);
    EXPECT_EQ(store->state(), (BootstrapLoadingDelayState{0.0, true}));
}

// Each view has its own wait, hence two sleepers with the same deadline. The first to wake changes
// the store; the second finds it visible already, so each signal fires once while both indicators
// appear.
TEST_F(BootstrapLoadingTest, TwoViewsRevealTogetherAndTheSecondRevealNotifiesNothing) {
    showViews(2);
    runtime::runUntilIdle();
    ASSERT_EQ(clock->sleeperCount(), 2u);
    QSignalSpy stateChanges(store.get(), &BootstrapLoadingStore::stateChanged);
    QSignalSpy visibleChanges(store.get(), &BootstrapLoadingStore::isVisibleChanged);

    clock->advanceBy(1000);

    EXPECT_EQ(indicators(QStringLiteral("app-shell-bootstrap-state-0-indicator")), 1);
    EXPECT_EQ(indicators(QStringLiteral("app-shell-bootstrap-state-1-indicator")), 1);
    EXPECT_EQ(stateChanges.count(), 1);
    EXPECT_EQ(visibleChanges.count(), 1);
}

// Hiding cancels the view's wait but leaves the period running from 0. The second showing happens
// at 400 + 200 = 600, so the indicator is due 400 later, at 1000, and not at 1600.
TEST_F(BootstrapLoadingTest, AHiddenViewStopsWaitingAndTheNextShownViewContinuesThePeriod) {
    showView();
    runtime::runUntilIdle();
    ASSERT_EQ(clock->sleeperCount(), 1u);

    clock->advanceBy(400);
    scope->window().root()->setProperty("shown", false);
    runtime::runUntilIdle();
    EXPECT_EQ(clock->sleeperCount(), 0u) << "its wait was cancelled";
    EXPECT_EQ(store->state(), (BootstrapLoadingDelayState{0.0, false}));

    clock->advanceBy(200);
    scope->window().root()->setProperty("shown", true);
    clock->advanceBy(399);
    EXPECT_EQ(indicators(), 0);
    clock->advanceBy(1);
    EXPECT_EQ(indicators(), 1) << "revealed 1000 ms after the first start, not after the second";
}

TEST_F(BootstrapLoadingTest, AViewWithoutAStoreNeverReveals) {
    scope->show(QStringLiteral("BootstrapLoadingView { anchors.fill: parent; title: \"Loading\"; "
                               "message: \"\"; identifier: \"%1\" }")
                    .arg(kState),
                {}, 320, 320);
    runtime::runUntilIdle();

    clock->advanceBy(5000);

    EXPECT_EQ(indicators(), 0);
    EXPECT_NE(scope->item(kState), nullptr);
    EXPECT_EQ(clock->sleeperCount(), 0u);
}

// A second start must not move the start time, and a second finish must not notify. Only the
// finish and the start after it count, giving two state changes and a new start at 200; visibility
// never changes.
TEST_F(BootstrapLoadingTest, StartAndFinishNotifyOnlyOnARealChange) {
    EXPECT_EQ(store->state(), (BootstrapLoadingDelayState{0.0, false})) << "started when made";
    QSignalSpy stateChanges(store.get(), &BootstrapLoadingStore::stateChanged);
    QSignalSpy visibleChanges(store.get(), &BootstrapLoadingStore::isVisibleChanged);

    clock->advanceBy(200);
    store->start();
    EXPECT_EQ(stateChanges.count(), 0) << "a running period goes on";
    store->finish();
    store->finish();
    EXPECT_EQ(stateChanges.count(), 1);
    store->start();

    EXPECT_EQ(store->state(), (BootstrapLoadingDelayState{200.0, false}));
    EXPECT_EQ(stateChanges.count(), 2);
    EXPECT_EQ(visibleChanges.count(), 0);
}

// The second wait begins at 500 with no period running and opens one itself. At 1000 the first
// wait ends without a reveal, because its period is over; the second reveals at 1500 with the
// start still at 500.
TEST_F(BootstrapLoadingTest, AWaitOfAFinishedPeriodNeverRevealsTheNextOne) {
    auto first = runtime::spawn(
        [this](runtime::CancellationToken token) { return store->waitAndReveal(token); });
    runtime::runUntilIdle();
    clock->advanceBy(500);
    store->finish();
    auto second = runtime::spawn(
        [this](runtime::CancellationToken token) { return store->waitAndReveal(token); });
    runtime::runUntilIdle();

    clock->advanceBy(500);
    EXPECT_TRUE(first.isFinished());
    EXPECT_FALSE(store->isVisible()) << "the first wait's deadline is not the running period's";

    clock->advanceBy(500);
    EXPECT_TRUE(second.isFinished());
    EXPECT_EQ(store->state(), (BootstrapLoadingDelayState{500.0, true}));
}

TEST_F(BootstrapLoadingTest, ACancelledWaitChangesNothingAndAWaitOutlivingItsStoreEndsQuietly) {
    auto cancelled = runtime::spawn(
        [this](runtime::CancellationToken token) { return store->waitAndReveal(token); });
    runtime::runUntilIdle();
    cancelled.cancel();
    runtime::runUntilIdle();
    EXPECT_TRUE(cancelled.isFinished());

    auto orphaned = runtime::spawn(
        [this](runtime::CancellationToken token) { return store->waitAndReveal(token); });
    runtime::runUntilIdle();
    EXPECT_EQ(store->state(), (BootstrapLoadingDelayState{0.0, false}));
    // The window is dropped before the store it points to. The orphaned wait still sleeps on the
    // clock, which the fixture keeps alive, so advancing to 1000 wakes it with its store gone and
    // it must finish without touching it.
    scope.reset();
    store.reset();
    clock->advanceBy(1000);

    EXPECT_TRUE(orphaned.isFinished());
}

}  // namespace bootstrap_loading_test
}  // namespace quorla::ui
