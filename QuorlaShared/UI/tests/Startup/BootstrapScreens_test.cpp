/*
 * Renders the start-up screen and the client update gate's screen in a real window, over real
 * stores whose network side is faked. A store's change signal feeds its state into the screen's
 * model, the QML shows it, and a click travels back through the model's retry into the store.
 * Tests advance work by answering a waiting probe and running the event loop, and advance the
 * indicator by moving the fake clock. Both screens share one loading period, which ends when a
 * screen leaves its loading content and starts afresh when it returns. Windows must be dropped
 * before the models and stores their QML points to.
 */
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <QQuickItem>
#include <QUrl>
#include <QVariantMap>

#include <gtest/gtest.h>

#include "AppComposition/BootstrapStore.h"
#include "AppComposition/ClientUpdateGateStore.h"
#include "AppComposition/testing/ClientUpdateGateHarness.h"
#include "AppLogic/Config/PublicServiceURLs.h"
#include "AppLogic/testing/Bootstrap/FakeBootstrapProbing.h"
#include "AppLogic/testing/ClientUpdate/StoredPolicyRecords.h"
#include "Runtime/CancellationError.h"
#include "Runtime/testing/EventLoopDriving.h"
#include "Runtime/testing/FakeClock.h"
#include "UI/Startup/BootstrapLoadingStore.h"
#include "UI/Startup/BootstrapScreenModel.h"
#include "UI/Startup/ClientUpdateGateScreenModel.h"
#include "UI/testing/Editors/ViewProbe.h"
#include "UI/testing/Environment/DisplayScopeWindow.h"
#include "UI/testing/Environment/RecordingURLOpener.h"
#include "UI/testing/NoticeFixture.h"

namespace quorla::ui {
namespace bootstrap_screens_test {

using app_logic::BootstrapFailureReason;
using app_logic::BootstrapResult;
using app_logic::BootstrapRetryReason;
using app_logic::BootstrapState;
using app_logic::LaunchAppResult;
using Gate = app_logic::ClientUpdateGateState;
using runtime::runToCompletion;
using runtime::runUntilIdle;

// The policy used for blocked states in both fixtures. Its address is an HTTPS page, so the store
// button can hand it to the opener.
const app_logic::ClientUpdatePolicy kPolicy{.minimumSupportedAppVersion = "2.0.0",
                                            .storeUrl = "https://example.com/store"};

// What both screens share: the window, the loading period (begun at 0 on the fake clock), the
// notices and the link opener the environment hands the screens.
class StartupScreensTest : public ::testing::Test {
protected:
    // The window goes before the loading store that its QML points to, and the loop runs in
    // between so waits cancelled by closing the screen can finish. A derived fixture has already
    // reset the window, which makes the first reset here do nothing.
    ~StartupScreensTest() override {
        scope.reset();
        runUntilIdle();
        loading.reset();
        clock->cancelSleepers();
    }

    // `type` with `model`, in a 400 x 560 window whose environment has the loading store, the
    // opener and the root's `navigation`.
    void showScreen(const QString& type, QObject* model, const QVariant& navigation = {}) {
        // Model, loading store and opener are passed as plain pointers in root properties, so the
        // fixture must keep them alive as long as the window. Without an argument the navigation
        // is an invalid variant, which stands for no support navigation.
        scope->show(
            QStringLiteral("%1 { anchors.fill: parent; model: root.model; "
                           "Env.bootstrapLoading: root.loading; Env.urlOpener: root.opener; "
                           "Env.supportNavigation: root.navigation }")
                .arg(type),
            {{QStringLiteral("model"), QVariant::fromValue(model)},
             {QStringLiteral("loading"), QVariant::fromValue(loading.get())},
             {QStringLiteral("opener"), QVariant::fromValue(&opener)},
             {QStringLiteral("navigation"), navigation}},
            400, 560);
        runUntilIdle();
    }

    // Counts shown items, so 0 covers an item that exists but is hidden. Use it for absence, and
    // textOf for wording.
    [[nodiscard]] int shown(const QString& identifier) const {
        return testing::shownCount(scope->window(), identifier);
    }

    [[nodiscard]] std::string textOf(const QString& identifier) const {
        QQuickItem* item = scope->item(identifier);
        // A missing item gives an empty string, so a comparison with the expected wording fails
        // with a readable message instead of following a null pointer.
        return item != nullptr ? item->property("text").toString().toStdString() : std::string();
    }

    // Lays the window out first, as a frame on screen would, so the press lands where a user sees
    // the control.
    void click(const QString& identifier) const {
        scope->window().renderFrame();
        testing::clickIdentified(scope->window(), identifier);
        runUntilIdle();
    }

    std::shared_ptr<runtime::FakeClock> clock = std::make_shared<runtime::FakeClock>();
    std::unique_ptr<BootstrapLoadingStore> loading = BootstrapLoadingStore::create(clock);
    testing::NoticeFixture noticeFixture;
    std::unique_ptr<NoticeStore> notices = noticeFixture.makeStore();
    testing::RecordingURLOpener opener;
    std::unique_ptr<testing::DisplayScopeWindow> scope =
        std::make_unique<testing::DisplayScopeWindow>();
};

// The start-up screen over a real bootstrap store, built as the application root builds it for
// the bootstrap: automatic attempts, the store's state passed in, and nothing to do when ready
// but count.
class BootstrapScreenTest : public StartupScreensTest {
protected:
    BootstrapScreenTest() {
        // The signal reports later changes only, so the present state is copied in first. Passing
        // the model as the connection's context ends the connection when the model is destroyed.
        model.setState(bootstrap.state());
        QObject::connect(&bootstrap, &app_composition::BootstrapStore::stateChanged, &model,
                         [this] { model.setState(bootstrap.state()); });
        // The store moves its own state during start, and the signal carries that to the model;
        // the returned state tells the model how this attempt ended. The locale is always English
        // here, so attempts started by a language change show up as extra probes, not as different
        // requests. The lambda is a coroutine that reads its capture after suspending, so the
        // closure must live until it finishes.
        model.setRetry([this](runtime::CancellationToken) -> QCoro::Task<BootstrapState> {
            co_await bootstrap.start(rpc_contract::BootstrapLocale::en);
            co_return bootstrap.state();
        });
        model.setOnReady([this] { ++readies; });
        model.setStartsAutomatically(true);
        model.setNotices(notices.get());
    }

    ~BootstrapScreenTest() override {
        // The model belongs to this class and is destroyed before the base destructor runs, so the
        // window has to go here already. Waiting probes are then failed and the loop run, which
        // ends pending starts while the bootstrap store still exists.
        scope.reset();
        probe->probes.failWaiting(std::make_exception_ptr(runtime::CancellationError()));
        runUntilIdle();
    }

    void showBootstrap(const QVariant& navigation = {}) {
        showScreen(QStringLiteral("BootstrapScreen"), &model, navigation);
    }

    // Snapshots each look; a look in another language starts another attempt, which ends with
    // `result` again before the picture (and once more when the language comes back).
    void snapshotEachLookEndingWith(const QString& name, const BootstrapResult& result) {
        const auto answerWaiting = [this, &result] {
            runUntilIdle();
            // More than one attempt may be waiting after a change of look, so the loop runs until
            // none is left. They all get the same result, which makes the order of answers
            // unimportant.
            while (probe->probes.waiting() > 0) {
                probe->probes.answer(result);
                runUntilIdle();
            }
            ASSERT_EQ(bootstrap.state(), BootstrapState{BootstrapState::Completed{result}});
        };
        scope->snapshotEachLook(name,
                                [&answerWaiting](const testing::ScopeLook&) { answerWaiting(); });
        // The callback runs for the looks themselves, not after the original one is restored. This
        // last call ends the attempt that the return to the first language starts, leaving no
        // probe waiting for the test that goes on.
        answerWaiting();
    }

    // Shows the screen and ends its first attempt with `result`.
    void showEndingWith(BootstrapResult result, const QVariant& navigation = {}) {
        showBootstrap(navigation);
        // The count is the total since the fixture was made and does not fall when a probe is
        // answered, so this helper fits only the first showing in a test.
        ASSERT_EQ(probe->probes.count(), 1u);
        probe->probes.answer(std::move(result));
        runUntilIdle();
    }

    std::shared_ptr<app_logic::testing::FakeBootstrapProbing> probe =
        std::make_shared<app_logic::testing::FakeBootstrapProbing>();
    app_composition::BootstrapStore bootstrap{probe};
    BootstrapScreenModel model;
    int readies = 0;
};

// The first indicator counts from the shared period's start at 0: hidden at 400, shown at 1000.
// The offline answer ends that period, so the retry must wait a full 1000 ms again, hidden after
// 999 and shown one later.
TEST_F(BootstrapScreenTest, AnOfflineStartOffersARetryThatWaitsForTheIndicatorAfresh) {
    clock->advanceBy(400);
    showBootstrap();
    ASSERT_EQ(probe->probes.count(), 1u) << "the screen starts an attempt when shown";
    EXPECT_NE(scope->item(QStringLiteral("app-shell-bootstrap-screen")), nullptr);
    EXPECT_EQ(shown(QStringLiteral("app-shell-bootstrap-state-indicator")), 0);
    clock->advanceBy(600);
    EXPECT_EQ(shown(QStringLiteral("app-shell-bootstrap-state-indicator")), 1);

    probe->probes.answer(BootstrapResult::retryable(BootstrapRetryReason::offline));
    runUntilIdle();
    EXPECT_EQ(textOf(QStringLiteral("app-shell-bootstrap-state-title")), "Connect to the internet");
    EXPECT_EQ(textOf(QStringLiteral("app-shell-bootstrap-state-primary-action")), "Try again");
    EXPECT_EQ(textOf(QStringLiteral("app-shell-bootstrap-state-secondary-action")),
              "Contact support");
    EXPECT_EQ(loading->state(), app_logic::BootstrapLoadingDelayState{})
        << "an error state ends the loading period";
    snapshotEachLookEndingWith(QStringLiteral("offline"),
                               BootstrapResult::retryable(BootstrapRetryReason::offline));

    // Taken after the snapshots, because looks in another language make attempts of their own and
    // raise the total by a number this test does not fix.
    const std::size_t probes = probe->probes.count();
    click(QStringLiteral("app-shell-bootstrap-state-primary-action"));

    EXPECT_EQ(probe->probes.count(), probes + 1);
    EXPECT_TRUE(opener.opened.empty());
    // The retry is left unanswered so the screen stays in its loading state while the clock moves
    // towards the new deadline.
    ASSERT_EQ(probe->probes.waiting(), 1u);
    EXPECT_NE(scope->item(QStringLiteral("app-shell-bootstrap-state")), nullptr);
    clock->advanceBy(999);
    EXPECT_EQ(shown(QStringLiteral("app-shell-bootstrap-state-indicator")), 0);
    clock->advanceBy(1);
    EXPECT_EQ(shown(QStringLiteral("app-shell-bootstrap-state-indicator")), 1);

    probe->probes.answer(BootstrapResult::ready("u1"));
    runUntilIdle();
    EXPECT_EQ(readies, 1);
    EXPECT_EQ(shown(QStringLiteral("app-shell-bootstrap-state-primary-action")), 0)
        << "ready shows the loading content, without actions";
}

TEST_F(BootstrapScreenTest, AConfigurationFailureOffersOnlySupportWhoseRefusedMailIsANotice) {
    // Set before the click so the mail link is refused. The opener still records it, which lets
    // the test check both the address tried and the notice that follows.
    opener.accepts = false;
    showEndingWith(BootstrapResult::failed(BootstrapFailureReason::configuration));

    EXPECT_EQ(textOf(QStringLiteral("app-shell-bootstrap-state-title")),
              "Couldn’t get things ready");
    EXPECT_EQ(shown(QStringLiteral("app-shell-bootstrap-state-primary-action")), 0);
    EXPECT_EQ(textOf(QStringLiteral("app-shell-bootstrap-state-secondary-action")),
              "Contact support");
    // The snapshots come before the click, so the support notice is not yet posted when the
    // pictures are taken.
    snapshotEachLookEndingWith(QStringLiteral("error"),
                               BootstrapResult::failed(BootstrapFailureReason::configuration));

    click(QStringLiteral("app-shell-bootstrap-state-secondary-action"));

    const std::string address = app_logic::PublicServiceURLs::supportEmail();
    EXPECT_EQ(opener.opened, std::vector<QUrl>{QUrl(QString::fromStdString("mailto:" + address))});
    ASSERT_TRUE(notices->activeNotice());
    EXPECT_EQ(notices->activeNotice()->accessibilityIdentifier, "app-shell-support-notice");
    EXPECT_EQ(notices->activeNotice()->message,
              "Couldn’t open your email app. Please email " + address + " directly.");
}

// The navigation comes from the window's environment here, not from a call on the model, so this
// covers the path from Env.supportNavigation to the click. Once it takes the request, neither a
// mail link nor a notice may follow.
TEST_F(BootstrapScreenTest, TheEnvironmentsSupportNavigationOpensTheRequestInstead) {
    std::vector<app_logic::RouteSupportSource> navigations;
    const std::optional<SupportNavigationAction> navigation = SupportNavigationAction(
        [&navigations](app_logic::RouteSupportSource source) { navigations.push_back(source); });
    showEndingWith(BootstrapResult::retryable(BootstrapRetryReason::serviceUnavailable),
                   QVariant::fromValue(navigation));

    click(QStringLiteral("app-shell-bootstrap-state-secondary-action"));

    EXPECT_EQ(navigations, std::vector<app_logic::RouteSupportSource>{
                               app_logic::RouteSupportSource::bootstrapError});
    EXPECT_TRUE(opener.opened.empty());
    EXPECT_EQ(notices->activeNotice(), std::nullopt);
}

// A blocked start offers neither a retry nor support, so the primary button is the store link. The
// opener must receive the policy's address exactly once, and the attempts made for the snapshots
// must not open anything.
TEST_F(BootstrapScreenTest, ABlockedStartOffersTheStoreAlone) {
    showEndingWith(BootstrapResult::blocked(kPolicy));

    EXPECT_EQ(textOf(QStringLiteral("app-shell-bootstrap-state-title")), "Update required");
    EXPECT_EQ(shown(QStringLiteral("app-shell-bootstrap-state-secondary-action")), 0);
    snapshotEachLookEndingWith(QStringLiteral("update-required"),
                               BootstrapResult::blocked(kPolicy));
    click(QStringLiteral("app-shell-bootstrap-state-primary-action"));

    EXPECT_EQ(opener.opened, std::vector<QUrl>{QUrl(QStringLiteral("https://example.com/store"))});
}

TEST_F(BootstrapScreenTest, TheScopesLanguageChangeStartsAnotherAttemptAndOnlyItCounts) {
    showBootstrap();
    ASSERT_EQ(probe->probes.count(), 1u);

    // Relies on this entry of kSnapshotLooks having a language other than the one shown first.
    // Reordering the looks could leave the language unchanged, and then no second probe would
    // start.
    scope->setLook(testing::kSnapshotLooks[2]);
    runUntilIdle();
    ASSERT_EQ(probe->probes.count(), 2u);
    // Goes to the first probe, which the language change has overtaken, so readies stays 0. The
    // answer after it belongs to the second attempt.
    probe->probes.answer(BootstrapResult::ready("u1"));
    runUntilIdle();
    EXPECT_EQ(readies, 0);
    probe->probes.answer(BootstrapResult::ready("u1"));
    runUntilIdle();

    EXPECT_EQ(readies, 1);
}

// Hiding the screen and destroying it must both drop a pending ready. The probe is answered only
// afterwards, so the result arrives when the screen has already left.
TEST_F(BootstrapScreenTest, AScreenThatLeavesDuringAnAttemptNeverCallsOnReady) {
    struct Case {
        const char* name;
        bool destroyed;
    };
    for (const Case& row : {Case{"hidden", false}, Case{"destroyed", true}}) {
        SCOPED_TRACE(row.name);
        readies = 0;
        showBootstrap();
        // Checks the waiting probes and not the total, because the second row adds its attempt to
        // the one already answered in the first.
        ASSERT_EQ(probe->probes.waiting(), 1u);

        if (row.destroyed) {
            // The new window is built before the assignment deletes the old one, and the old
            // screen goes with its window. The model survives, as the fixture owns it.
            scope = std::make_unique<testing::DisplayScopeWindow>();
        } else {
            scope->scope()->setVisible(false);
        }
        probe->probes.answer(BootstrapResult::ready("u1"));
        runUntilIdle();

        EXPECT_EQ(readies, 0);
    }
}

// The client update gate's screen over the real gate and its store, built as the application
// root builds it: no support action of its own, a retry that asks for the recovery check.
class ClientUpdateGateScreenTest : public StartupScreensTest {
protected:
    // Wired like the bootstrap fixture: copy the present state, then follow the signal. No support
    // action is set, which is why the screen offers no secondary button, and retries counts how
    // often the screen asks for the recovery check.
    ClientUpdateGateScreenTest() {
        model.setState(gateStore.state());
        QObject::connect(&gateStore, &app_composition::ClientUpdateGateStore::stateChanged, &model,
                         [this] { model.setState(gateStore.state()); });
        model.setRetry([this] {
            ++retries;
            return gateStore.retryRecovery();
        });
    }

    // The window must go before this class's model, which is destroyed ahead of the base
    // destructor; leaving it to the base would let the QML outlive the model it points to.
    ~ClientUpdateGateScreenTest() override { scope.reset(); }

    // Starts the gate over an unreadable record and fails its re-check with `code`.
    void startIntoRecoveryFailed(const std::string& code) {
        harness.secureStore->values[app_logic::testing::kStoredPolicyKey] = "{";
        // The start cannot be run to completion at once, because it waits for the launch probe
        // while the gate is recovering. The task is kept, the loop brings it to the probe, the
        // answer fails the check, and only then can it finish.
        auto starting = gateStore.start();
        runUntilIdle();
        ASSERT_EQ(gateStore.state(), Gate{Gate::Recovering{}});
        harness.probe->launches.answer(LaunchAppResult::failed(code));
        runToCompletion(std::move(starting));
        ASSERT_EQ(gateStore.state(), Gate{Gate::RecoveryFailed{code}});
    }

    void showGate() { showScreen(QStringLiteral("ClientUpdateGateScreen"), &model); }

    app_composition::testing::ClientUpdateGateHarness harness;
    app_composition::ClientUpdateGateStore gateStore{harness.gate};
    ClientUpdateGateScreenModel model;
    int retries = 0;
};

// The harness is used as made, so the start ends without an answer from the launch probe. A ready
// gate must leave no screen shown in the window.
TEST_F(ClientUpdateGateScreenTest, AReadyGateShowsNothing) {
    runToCompletion(gateStore.start());
    ASSERT_EQ(gateStore.state(), Gate{Gate::Ready{}});

    showGate();

    EXPECT_EQ(shown(QStringLiteral("app-shell-client-update-gate-screen")), 0);
}

TEST_F(ClientUpdateGateScreenTest, AnOfflineRecoveryFailureOffersTryAgainAloneAndRetries) {
    startIntoRecoveryFailed("OFFLINE");
    showGate();

    EXPECT_EQ(textOf(QStringLiteral("app-shell-client-update-gate-state-title")),
              "Connect to the internet");
    EXPECT_EQ(textOf(QStringLiteral("app-shell-client-update-gate-state-primary-action")),
              "Try again");
    EXPECT_EQ(shown(QStringLiteral("app-shell-client-update-gate-state-secondary-action")), 0)
        << "neither a support action nor a support navigation";
    scope->snapshotEachLook(QStringLiteral("gate-offline"));

    // Moves far past 1000 ms while the failure is shown. If the first loading period were still
    // running, the indicator would appear at once after the click; instead it needs its own 1000
    // ms.
    clock->advanceBy(5000);
    click(QStringLiteral("app-shell-client-update-gate-state-primary-action"));
    EXPECT_EQ(retries, 1);
    ASSERT_EQ(gateStore.state(), Gate{Gate::Recovering{}});
    clock->advanceBy(999);
    EXPECT_EQ(shown(QStringLiteral("app-shell-client-update-gate-state-indicator")), 0)
        << "the failure ended the loading period";
    clock->advanceBy(1);
    EXPECT_EQ(shown(QStringLiteral("app-shell-client-update-gate-state-indicator")), 1);

    // The supported answer completes the retried check, and the store's signal takes the gate's
    // screen away without another call from the test.
    harness.probe->launches.answer(LaunchAppResult::supported());
    runUntilIdle();
    EXPECT_EQ(shown(QStringLiteral("app-shell-client-update-gate-screen")), 0);
}

// Compared with the OFFLINE case, the title changes to the general error text while Try again is
// still offered.
TEST_F(ClientUpdateGateScreenTest, AFailureWithoutACodeShowsTheErrorTexts) {
    startIntoRecoveryFailed("");
    showGate();

    EXPECT_EQ(textOf(QStringLiteral("app-shell-client-update-gate-state-title")),
              "Couldn’t get things ready");
    EXPECT_EQ(shown(QStringLiteral("app-shell-client-update-gate-state-primary-action")), 1);
}

// The gate store is not started, so its state stays Checking. The screen appears at 300 and the
// indicator at 300 + 699 + 1 = 1000, since the wait counts from the period's start and not from
// the showing.
TEST_F(ClientUpdateGateScreenTest, CheckingWaitsForTheSharedPeriodAndRecoveringAfterBlockedAfresh) {
    clock->advanceBy(300);
    showGate();
    ASSERT_EQ(model.state(), Gate{Gate::Checking{}});
    clock->advanceBy(699);
    EXPECT_EQ(shown(QStringLiteral("app-shell-client-update-gate-state-indicator")), 0);
    clock->advanceBy(1);
    EXPECT_EQ(shown(QStringLiteral("app-shell-client-update-gate-state-indicator")), 1)
        << "1000 ms after the start of the process's loading period";

    // A blocked gate stays blocked for the process: the recovery after it is the host's state.
    model.setState(Gate{Gate::Blocked{kPolicy}});
    runUntilIdle();
    EXPECT_EQ(textOf(QStringLiteral("app-shell-client-update-gate-state-title")),
              "Update required");
    // By now the clock stands at 5000. Blocked shows no loading content and has ended the period,
    // so recovering starts a new one here and the indicator is due at 6000: absent at 5999, shown
    // one later.
    clock->advanceBy(4000);
    model.setState(Gate{Gate::Recovering{}});
    runUntilIdle();
    clock->advanceBy(999);
    EXPECT_EQ(shown(QStringLiteral("app-shell-client-update-gate-state-indicator")), 0);
    clock->advanceBy(1);
    EXPECT_EQ(shown(QStringLiteral("app-shell-client-update-gate-state-indicator")), 1);
}

}  // namespace bootstrap_screens_test
}  // namespace quorla::ui
