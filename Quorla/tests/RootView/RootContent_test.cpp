/*
 * Shows the root content and the root view in a test window over mostly real stores, and checks
 * which screen the model picks and which calls leave it. The stores are brought into a state
 * first, through the update gate, onboarding, the bootstrap result and the account data; show()
 * then builds the model and loads the QML, and the tests compare the screen name with the items on
 * display. Fakes hold back the bootstrap probe, the clock and the personal start, so loading
 * states last until a test releases them. The last test covers the task detail observation on its
 * own.
 */
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <QGuiApplication>
#include <QQuickItem>
#include <QScopeGuard>
#include <QtPlugin>

#include <gtest/gtest.h>

#include "AppComposition/AccountExit/SignOutStore.h"
#include "AppComposition/AccountLinkStore.h"
#include "AppComposition/BootstrapStore.h"
#include "AppComposition/ClientUpdateGateStore.h"
#include "AppComposition/OnboardingStore.h"
#include "AppComposition/testing/AccountDataHarness.h"
#include "AppComposition/testing/ClientUpdateGateHarness.h"
#include "AppComposition/testing/OnboardingStoreHarness.h"
#include "AppComposition/testing/TaskDetailStoreHarness.h"
#include "AppComposition/testing/TaskListStoreHarness.h"
#include "AppLogic/Account/Link/AccountLinkController.h"
#include "AppLogic/Account/SignOut/SignOutController.h"
#include "AppLogic/Navigation/Route.h"
#include "AppLogic/testing/Account/FakeAccountDeletionPorts.h"
#include "AppLogic/testing/Account/FakeAuthenticationAdapter.h"
#include "AppLogic/testing/Account/FakeFederatedAccountAuthPort.h"
#include "AppLogic/testing/Account/FakeSignOutPorts.h"
#include "AppLogic/testing/AccountData/AccountDataFixtures.h"
#include "AppLogic/testing/Bootstrap/FakeBootstrapProbing.h"
#include "AppLogic/testing/ClientUpdate/StoredPolicyRecords.h"
#include "AppLogic/testing/LocalMCP/LocalMCPTestAccount.h"
#include "Quorla/ApplicationLifecycle/ApplicationLifecycle.h"
#include "Quorla/Root/TaskList/RootTaskListHost.h"
#include "Quorla/RootView/LiveRootEffects.h"
#include "Quorla/RootView/RootContentModel.h"
#include "Quorla/RootView/RootScenePresentation.h"
#include "Quorla/RootView/RootScreenIdentifier.h"
#include "Runtime/CancellationError.h"
#include "Runtime/Promise.h"
#include "Runtime/testing/EventLoopDriving.h"
#include "Runtime/testing/FakeClock.h"
#include "UI/Startup/BootstrapLoadingStore.h"
#include "UI/testing/Editors/ViewProbe.h"
#include "UI/testing/Environment/DisplayScopeWindow.h"
#include "UI/testing/Environment/RecordingURLOpener.h"
#include "UI/testing/NoticeFixture.h"

namespace quorla::app {
namespace root_content_test {

using app_logic::BootstrapResult;
using app_logic::BootstrapRetryReason;
using app_logic::BootstrapState;
using app_logic::OnboardingMethod;
using app_logic::OnboardingOperation;
using runtime::runToCompletion;
using runtime::runUntilIdle;

// Identifiers of items in the loaded QML, used to count or find what is on display. Some also
// serve as prefixes: kState with "-title" names the title inside the state view.
const QString kGate = QStringLiteral("app-shell-client-update-gate-screen");
const QString kOnboarding = QStringLiteral("app-shell-onboarding-screen");
const QString kBootstrap = QStringLiteral("app-shell-bootstrap-screen");
const QString kState = QStringLiteral("app-shell-bootstrap-state");
const QString kNoWorkspaces = QStringLiteral("app-shell-no-workspaces");
const QString kTaskList = QStringLiteral("app-shell-task-list-placeholder");

// The root content over real stores: the update gate over its real gate, the onboarding store
// over the real controller, the bootstrap store over a probe the test answers, the account data
// store over the real controller, and the account link store over a settable signed-in user.
class RootContentTest : public ::testing::Test {
protected:
    // The onboarding store is built over the harness during construction, so a test that needs
    // another starting state passes it here through a derived fixture.
    explicit RootContentTest(app_logic::OnboardingState onboardingState = {})
        : onboardingHarness(std::move(onboardingState)) {}

    // Tears down from the view inwards. The window goes first because its QML holds the model and
    // the loading store as plain pointers, then the model, which points at the other stores.
    ~RootContentTest() override {
        scope.reset();
        model.reset();
        runUntilIdle();
        // Bootstrap attempts still waiting at the probe end as cancelled; the loop then runs once
        // more so that they unwind while the bootstrap store exists.
        probe->probes.failWaiting(std::make_exception_ptr(runtime::CancellationError()));
        runUntilIdle();
        loading.reset();
        // Comes after the loading store is gone, and ends the sleeps that are still pending on the
        // fake clock.
        clock->cancelSleepers();
    }

    // The environment runs on the local run's configuration.
    bool localRun = false;

    // The actions count or record their calls in the fixture, which is how a test sees what the
    // model asked for. `localRun` is copied here, so it has to be set before the model is made;
    // `exitResumeFails` is read at each call and may change later.
    void makeModel() {
        RootContentModel::Actions actions{
            .resumeAccountExit = [this]() -> QCoro::Task<void> {
                ++exitResumes;
                if (exitResumeFails) {
                    throw std::runtime_error("exit record unreadable");
                }
                co_return;
            },
            .retryOnboarding = [this]() -> QCoro::Task<std::optional<BootstrapResult>> {
                ++onboardingRetries;
                // No bootstrap result comes from this retry, so a test only sees that it was asked
                // for.
                co_return std::nullopt;
            },
            .startOnboarding = [this](OnboardingMethod method) -> QCoro::Task<void> {
                startedMethods.push_back(method);
                co_return;
            },
            .ensurePersonalWorkspace = [this](std::string userID) -> QCoro::Task<void> {
                personalStarts.push_back(userID);
                // Holds the personal start open until a test resolves the promise, so the state in
                // between can be looked at. The user is recorded before the wait, so a start that
                // has not ended is counted too.
                co_await personalDone.wait();
            },
            .appleSignInAvailable = true,
            .googleSignInNeedsCloudConfiguration = localRun,
        };
        // The stores are passed as plain pointers to fixture members, so the model must not
        // outlive them.
        model = std::make_unique<RootContentModel>(
            RootContentModel::Stores{.updateGate = &updateGate,
                                     .onboarding = &onboarding,
                                     .bootstrap = &bootstrap,
                                     .accountData = &account.store,
                                     .accountLink = &accountLink,
                                     .notices = notices.get(),
                                     .navigator = &navigator},
            std::move(actions));
    }

    // Runs the gate's start to its end with nothing stored, which gives Ready. Most tests need
    // this first, since the gate hides the other screens. A failed ASSERT returns from here only.
    void readyGate() {
        runToCompletion(updateGate.start());
        ASSERT_EQ(updateGate.state(),
                  app_logic::ClientUpdateGateState{app_logic::ClientUpdateGateState::Ready{}});
    }

    // Makes the model only if the test has not, so a test can call makeModel itself and change the
    // model before anything is loaded.
    void show() {
        if (!model) {
            makeModel();
        }
        // setSource with a property map gives RootContent its model while it is being created, so
        // its bindings do not start out without one.
        scope->show(QStringLiteral(
                        "Loader { anchors.fill: parent; Env.bootstrapLoading: root.loading; "
                        "Env.urlOpener: root.opener; Component.onCompleted: setSource("
                        "\"qrc:/qt/qml/Quorla/App/RootContent.qml\", {\"model\": root.model}) }"),
                    {{QStringLiteral("model"), QVariant::fromValue(model.get())},
                     {QStringLiteral("loading"), QVariant::fromValue(loading.get())},
                     {QStringLiteral("opener"), QVariant::fromValue(&opener)}},
                    480, 640);
        runUntilIdle();
    }

    [[nodiscard]] int shown(const QString& identifier) const {
        return ui::testing::shownCount(scope->window(), identifier);
    }

    // A missing item and an item without text both give an empty string, so comparing with a
    // non-empty text also proves that the item exists.
    [[nodiscard]] std::string textOf(const QString& identifier) const {
        QQuickItem* item = scope->item(identifier);
        return item != nullptr ? item->property("text").toString().toStdString() : std::string();
    }

    void click(const QString& identifier) const {
        // Draws a frame first so that the click lands on the current layout; the loop afterwards
        // lets the handlers and the tasks they start run.
        scope->window().renderFrame();
        ui::testing::clickIdentified(scope->window(), identifier);
        runUntilIdle();
    }

    // The view the report names for the chosen screen is the one on screen.
    [[nodiscard]] bool identifiedScreenShown() const {
        const std::string_view identifier = rootScreenIdentifier(model->screen());
        // A string view need not end in a null character, so its length is passed along. Exactly
        // one match is required, so an identifier shown twice fails as well.
        return shown(QString::fromUtf8(identifier.data(),
                                       static_cast<qsizetype>(identifier.size()))) == 1;
    }

    [[nodiscard]] bool loadingFinished() const {
        // The default-constructed state stands for no loading period; a period that is still
        // running compares unequal.
        return loading->state() == app_logic::BootstrapLoadingDelayState{};
    }

    std::shared_ptr<runtime::FakeClock> clock = std::make_shared<runtime::FakeClock>();
    std::unique_ptr<ui::BootstrapLoadingStore> loading = ui::BootstrapLoadingStore::create(clock);
    ui::testing::NoticeFixture noticeFixture;
    std::unique_ptr<ui::NoticeStore> notices = noticeFixture.makeStore();
    ui::testing::RecordingURLOpener opener;

    app_composition::testing::ClientUpdateGateHarness gateHarness;
    app_composition::ClientUpdateGateStore updateGate{gateHarness.gate};
    app_composition::testing::OnboardingStoreHarness onboardingHarness;
    app_composition::OnboardingStore onboarding{onboardingHarness.controller,
                                                onboardingHarness.persistence};
    std::shared_ptr<app_logic::testing::FakeBootstrapProbing> probe =
        std::make_shared<app_logic::testing::FakeBootstrapProbing>();
    app_composition::BootstrapStore bootstrap{probe};
    app_composition::testing::AccountDataHarness account;
    // Signed in as u1 from the start.
    std::shared_ptr<app_logic::testing::FakeAuthenticationAdapter> authentication = [] {
        auto adapter = std::make_shared<app_logic::testing::FakeAuthenticationAdapter>();
        adapter->user =
            app_logic::AuthenticationUser{.uid = "u1", .isAnonymous = false, .providerIDs = {}};
        return adapter;
    }();
    // Shares the adapter with the fixture, so a test can change the signed-in user afterwards. The
    // federated port is not kept, as no test here drives a link attempt.
    app_composition::AccountLinkStore accountLink{
        app_logic::AccountLinkController::create(
            std::make_shared<app_logic::testing::FakeFederatedAccountAuthPort>(),
            [](app_logic::FederatedAccountSession) -> QCoro::Task<void> { co_return; },
            [](const app_logic::AccountLinkState&) {}, [] {}),
        authentication};
    ui::AppNavigator navigator{app_logic::TaskListRoute{}};

    int exitResumes = 0;
    bool exitResumeFails = false;
    int onboardingRetries = 0;
    std::vector<OnboardingMethod> startedMethods;
    std::vector<std::string> personalStarts;
    // Can be resolved once, which ends the personal start waiting in ensurePersonalWorkspace.
    runtime::Promise<> personalDone;

    std::unique_ptr<RootContentModel> model;
    // Declared after the model and the stores, so the window would be destroyed before them even
    // without the explicit reset.
    std::unique_ptr<ui::testing::DisplayScopeWindow> scope =
        std::make_unique<ui::testing::DisplayScopeWindow>();
};

TEST_F(RootContentTest, TheGateCoversEverythingUntilReadyThenTheStackShowsOnboarding) {
    // Onboarding is already due while the gate is still closed, so the first checks show the gate
    // winning over it.
    onboarding.begin(true);
    show();
    ASSERT_EQ(model->screenName(), QStringLiteral("gate"));
    EXPECT_EQ(shown(kGate), 1);
    EXPECT_EQ(shown(kOnboarding), 0);
    EXPECT_TRUE(identifiedScreenShown());
    EXPECT_FALSE(loadingFinished()) << "the gate does not end the start-up loading";

    // The window stays open while the gate becomes ready, so the change of screen has to come from
    // the model's notifications and not from a fresh load.
    readyGate();
    runUntilIdle();
    EXPECT_EQ(shown(kGate), 0);
    EXPECT_EQ(shown(kOnboarding), 1);
    EXPECT_TRUE(identifiedScreenShown());
    EXPECT_TRUE(loadingFinished());
    EXPECT_EQ(probe->probes.count(), 0u) << "onboarding starts no bootstrap";
    scope->snapshotEachLook(QStringLiteral("root-onboarding"));
}

TEST_F(RootContentTest, AStoredPolicyAboveThisVersionBlocksOnTheGate) {
    // Has to be stored before the gate starts, as the start is what turns the record into the
    // blocked state.
    gateHarness.secureStore->values[app_logic::testing::kStoredPolicyKey] =
        app_logic::testing::kStoredPolicyRecord;
    runToCompletion(updateGate.start());
    ASSERT_TRUE(updateGate.state().isBlocked());
    // With the bootstrap and the account data both ready for u1, the gate is the only thing left
    // that can keep the task list away.
    bootstrap.accept(BootstrapResult::ready("u1"));
    account.connect("u1", app_logic::testing::readyState("u1"));
    show();

    EXPECT_EQ(shown(kGate), 1);
    EXPECT_EQ(shown(kTaskList), 0);
    EXPECT_EQ(textOf(QStringLiteral("app-shell-client-update-gate-state-title")),
              "Update required");
    scope->snapshotEachLook(QStringLiteral("root-gate"));
}

TEST_F(RootContentTest, OnboardingWinsOverAReadyTaskList) {
    readyGate();
    bootstrap.accept(BootstrapResult::ready("u1"));
    account.connect("u1", app_logic::testing::readyState("u1"));
    // All that the task list needs is in place by now, so this test isolates the order between the
    // two screens: onboarding comes first.
    onboarding.begin(true);
    show();

    EXPECT_EQ(shown(kOnboarding), 1);
    EXPECT_EQ(shown(kTaskList), 0);
}

TEST_F(RootContentTest, OnboardingsLoginAndStartGoToTheEnvironment) {
    readyGate();
    onboarding.begin(true);
    show();
    ASSERT_EQ(shown(kOnboarding), 1);

    // Set on the model but checked on the onboarding store, which shows that the model passes the
    // value on and keeps no copy of its own.
    model->setLoginPresented(true);
    runUntilIdle();
    EXPECT_TRUE(onboarding.state().loginPresented);
    // The sheet may need several frames to appear, so each turn draws one before counting. The
    // click further down would otherwise have no button to hit.
    ASSERT_TRUE(runtime::runUntil([this] {
        scope->window().renderFrame();
        return shown(QStringLiteral("app-shell-auth-google")) == 1;
    }));
    click(QStringLiteral("app-shell-auth-google"));
    ASSERT_EQ(startedMethods.size(), 1u);
    EXPECT_EQ(startedMethods[0],
              OnboardingMethod::federated(app_logic::FederatedAuthProvider::google));
    // `localRun` is false here, so the note about the cloud configuration has to be absent; the
    // next test covers the opposite case.
    EXPECT_EQ(shown(QStringLiteral("app-shell-onboarding-login-cloud-configuration")), 0);
}

TEST_F(RootContentTest, OnTheLocalRunTheLoginSheetSaysGooglesSignInNeedsTheCloudConfiguration) {
    // Set before show(), because that makes the model and the model's actions copy the flag.
    localRun = true;
    readyGate();
    onboarding.begin(true);
    show();

    model->setLoginPresented(true);

    EXPECT_TRUE(runtime::runUntil([this] {
        scope->window().renderFrame();
        return shown(QStringLiteral("app-shell-onboarding-login-cloud-configuration")) == 1;
    }));
}

// Onboarding whose anonymous start ended offline.
class RootContentFailedStartTest : public RootContentTest {
protected:
    // Seeds onboarding as started but not completed, with a failed operation that holds both the
    // method and the bootstrap result. The screen takes its offline text from that result.
    RootContentFailedStartTest()
        : RootContentTest(app_logic::OnboardingState{
              .hasStarted = true,
              .isCompleted = false,
              .loginPresented = false,
              .operation = {OnboardingOperation::Failed{
                  OnboardingMethod::anonymous(),
                  BootstrapResult::retryable(BootstrapRetryReason::offline)}}}) {}
};

TEST_F(RootContentFailedStartTest, AFailedAnonymousStartShowsItsFailureAndWaitsForTheUser) {
    readyGate();
    show();

    ASSERT_EQ(model->screenName(), QStringLiteral("onboardingFailedStart"));
    // The failure has a screen of its own built from the bootstrap state view, so the onboarding
    // view must not be there next to it.
    EXPECT_EQ(shown(kOnboarding), 0);
    EXPECT_EQ(textOf(QStringLiteral("app-shell-bootstrap-state-title")), "Connect to the internet");
    EXPECT_EQ(onboardingRetries, 0) << "no automatic start";
    EXPECT_EQ(probe->probes.count(), 0u);
    EXPECT_TRUE(loadingFinished());
    scope->snapshotEachLook(QStringLiteral("root-onboarding-failed-start"));

    // The count goes from 0 to 1 only through this click, so the retry is the user's alone.
    click(QStringLiteral("app-shell-bootstrap-state-primary-action"));
    EXPECT_EQ(onboardingRetries, 1);
}

TEST_F(RootContentTest, BootstrapStartsByItselfAfterTheExitRecoveryAndShowsItsOutcome) {
    readyGate();
    show();

    ASSERT_EQ(shown(kBootstrap), 1);
    EXPECT_TRUE(identifiedScreenShown());
    // No test code calls runBootstrap here, so the exit recovery and the probe that follows it
    // both come from the screen appearing.
    EXPECT_EQ(exitResumes, 1);
    ASSERT_EQ(probe->probes.count(), 1u);
    EXPECT_EQ(std::get<0>(probe->probes.calls()[0]), rpc_contract::BootstrapLocale::en);
    EXPECT_FALSE(loadingFinished()) << "the loading bootstrap screen keeps the loading period";
    // The loading store runs on the fake clock, so the time the indicator waits for passes at
    // once.
    clock->advanceBy(1000);
    EXPECT_EQ(shown(kState + QStringLiteral("-indicator")), 1);

    const BootstrapResult offline = BootstrapResult::retryable(BootstrapRetryReason::offline);
    probe->probes.answer(offline);
    runUntilIdle();
    EXPECT_EQ(textOf(kState + QStringLiteral("-title")), "Connect to the internet");
    EXPECT_EQ(model->screenName(), QStringLiteral("bootstrap"));
    // Each language runs the automatic attempt again, which ends offline again.
    const auto answerWaiting = [this, &offline] {
        // Runs the loop first so that a freshly started attempt reaches the probe, then answers
        // until none is waiting. Each answer can let another attempt through, hence the loop.
        runUntilIdle();
        while (probe->probes.waiting() > 0) {
            probe->probes.answer(offline);
            runUntilIdle();
        }
    };
    // The callback answers before each picture; without it a look would be caught in the loading
    // state of its new attempt.
    scope->snapshotEachLook(QStringLiteral("root-bootstrap-offline"),
                            [&answerWaiting](const auto&) { answerWaiting(); });
    // Attempts begun at the end of the snapshots still need an answer before the two counts can be
    // compared.
    answerWaiting();
    // One exit recovery per probe call: an attempt that skipped the recovery, or one that
    // recovered but did not go on to probe, would make the counts differ.
    EXPECT_EQ(exitResumes, static_cast<int>(probe->probes.count()))
        << "every attempt first finishes an interrupted exit";
}

TEST_F(RootContentTest, RunBootstrapCallsNothingWhileOnboardingShowsAndReportsAnExitItCannotEnd) {
    // No window is loaded, so the only attempts are those the test starts itself.
    makeModel();
    model->setLocale(l10n::AppLocale::enXA);

    runtime::CancellationSource cancelled;
    // Cancelled before the call, so runBootstrap has to look at the token before it does anything.
    // It hands back the unchanged Loading state and does not throw.
    cancelled.cancel();
    EXPECT_EQ(runToCompletion(model->runBootstrap(cancelled.token())),
              BootstrapState{BootstrapState::Loading{}});
    onboarding.begin(true);
    // Without a token this time, so onboarding is the only reason to stop. The zero counts below
    // cover both calls.
    EXPECT_EQ(runToCompletion(model->runBootstrap()), BootstrapState{BootstrapState::Loading{}});
    EXPECT_EQ(exitResumes, 0);
    EXPECT_EQ(probe->probes.count(), 0u);
}

TEST_F(RootContentTest, AnExitThatCannotBeFinishedIsAConfigurationFailure) {
    makeModel();
    // The resume action now throws inside its coroutine. runBootstrap turns that into a completed
    // configuration failure and stops before the probe, so no bootstrap runs on top of an
    // unfinished exit.
    exitResumeFails = true;
    EXPECT_EQ(runToCompletion(model->runBootstrap()),
              BootstrapState{BootstrapState::Completed{
                  BootstrapResult::failed(app_logic::BootstrapFailureReason::configuration)}});
    EXPECT_EQ(probe->probes.count(), 0u);

    // The same model is used again, which shows that an earlier failure does not block the next
    // attempt.
    exitResumeFails = false;
    model->setLocale(l10n::AppLocale::enXA);
    // Queued before the run, so the probe call returns without the test having to step the loop.
    probe->probes.answer(BootstrapResult::ready("u1"));
    EXPECT_EQ(runToCompletion(model->runBootstrap()),
              BootstrapState{BootstrapState::Completed{BootstrapResult::ready("u1")}});
    ASSERT_EQ(probe->probes.count(), 1u);
    EXPECT_EQ(std::get<0>(probe->probes.calls()[0]), rpc_contract::BootstrapLocale::en)
        << "the pseudo-language bootstraps in English";
}

TEST_F(RootContentTest, OfflineAccountDataOffersRetryAndSupport) {
    readyGate();
    bootstrap.accept(BootstrapResult::ready("u1"));
    *account.opener.syncFailure = app_logic::InitialAccountSyncError::Reason::offline;
    // connect throws and still leaves the account data in its failed state; that state, not the
    // exception, is what the screen shows.
    EXPECT_ANY_THROW(runToCompletion(account.controller->connect("u1", true)));
    runUntilIdle();
    show();

    ASSERT_EQ(model->screenName(), QStringLiteral("offline"));
    EXPECT_TRUE(identifiedScreenShown());
    EXPECT_EQ(textOf(kState + QStringLiteral("-title")), "Connect to the internet");
    EXPECT_EQ(textOf(kState + QStringLiteral("-primary-action")), "Try again");
    EXPECT_EQ(textOf(kState + QStringLiteral("-secondary-action")), "Contact support");
    EXPECT_TRUE(loadingFinished());
    scope->snapshotEachLook(QStringLiteral("root-offline"));

    // The route is compared as a whole, so the source, the kind and the empty context reference
    // all have to match, not just the type.
    click(kState + QStringLiteral("-secondary-action"));
    ASSERT_EQ(navigator.state().path.size(), 1u);
    const app_logic::Route support{
        app_logic::SupportRoute{.source = app_logic::RouteSupportSource::taskListError,
                                .kind = app_logic::SupportRequestKind::problem,
                                .contextReference = std::nullopt}};
    EXPECT_EQ(navigator.state().path[0], support);
}

TEST_F(RootContentTest, FailedAccountDataShowsTheErrorStateAndItsRetryAsksTheController) {
    readyGate();
    bootstrap.accept(BootstrapResult::ready("u1"));
    *account.opener.syncFailure = app_logic::InitialAccountSyncError::Reason::syncFailed;
    // The setup matches the offline test except for the reason, which alone decides between the
    // "offline" and the "error" screen.
    EXPECT_ANY_THROW(runToCompletion(account.controller->connect("u1", true)));
    runUntilIdle();
    show();

    ASSERT_EQ(model->screenName(), QStringLiteral("error"));
    EXPECT_EQ(textOf(kState + QStringLiteral("-title")), "Couldn’t get things ready");
    scope->snapshotEachLook(QStringLiteral("root-error"));

    // Drops what the failed connect may have logged, so any entry found after the click comes from
    // the retry.
    account.opener.log->clear();
    click(kState + QStringLiteral("-primary-action"));
    runUntilIdle();
    EXPECT_FALSE(account.opener.log->empty()) << "the retry reached the account data";
}

TEST_F(RootContentTest, NoWorkspacesOffersPersonalUseOnceAtATime) {
    readyGate();
    bootstrap.accept(BootstrapResult::ready("u1"));
    account.connect("u1", app_logic::testing::noWorkspacesState("u1"));
    show();

    ASSERT_EQ(shown(kNoWorkspaces), 1);
    EXPECT_TRUE(identifiedScreenShown());
    EXPECT_EQ(textOf(kNoWorkspaces + QStringLiteral("-title")),
              "You haven’t joined any workspaces");
    EXPECT_EQ(textOf(kNoWorkspaces + QStringLiteral("-start")), "Start personal use");
    EXPECT_TRUE(loadingFinished());
    scope->snapshotEachLook(QStringLiteral("root-no-workspaces"));

    click(kNoWorkspaces + QStringLiteral("-start"));
    // The first start still waits on `personalDone`, so this second click has to be ignored: the
    // record holds u1 once, not twice.
    click(kNoWorkspaces + QStringLiteral("-start"));
    EXPECT_EQ(personalStarts, std::vector<std::string>{"u1"});
    EXPECT_FALSE(scope->item(kNoWorkspaces + QStringLiteral("-start"))->isEnabled());
    // Ending the start gives the button back, so the block lasts only as long as the start is
    // running.
    personalDone.resolve();
    runUntilIdle();
    EXPECT_TRUE(scope->item(kNoWorkspaces + QStringLiteral("-start"))->isEnabled());
}

TEST_F(RootContentTest, NoWorkspacesOfAnotherSignedInUserShowsLoading) {
    readyGate();
    bootstrap.accept(BootstrapResult::ready("u1"));
    account.connect("u1", app_logic::testing::noWorkspacesState("u1"));
    authentication->user =
        app_logic::AuthenticationUser{.uid = "u2", .isAnonymous = false, .providerIDs = {}};
    // Built after the adapter changed, so this store sees u2 while the bootstrap and the account
    // data still belong to u1. The fixture's own store was made under u1, which is why the first
    // look still shows the no-workspaces screen.
    app_composition::AccountLinkStore other{accountLink.controller(), authentication};
    show();
    ASSERT_EQ(shown(kNoWorkspaces), 1);

    model->setAccountLink(&other);
    runUntilIdle();
    // Offering a personal start here would act on the data of a user who is no longer the
    // signed-in one, so the model falls back to loading.
    EXPECT_EQ(shown(kNoWorkspaces), 0);
    EXPECT_EQ(model->screenName(), QStringLiteral("loading"));
    EXPECT_EQ(shown(kBootstrap), 1);
}

TEST_F(RootContentTest, TheBootstrappedUsersReadyDataShowsTheTaskListAnotherUsersTheLoading) {
    readyGate();
    bootstrap.accept(BootstrapResult::ready("u1"));
    // The state names u2 although the bootstrap accepted u1. The data is ready but for the wrong
    // user, so the screen stays on loading and the loading period goes on.
    account.connect("u1", app_logic::testing::readyState("u2"));
    show();
    EXPECT_EQ(model->screenName(), QStringLiteral("loading"));
    EXPECT_FALSE(loadingFinished());

    // Once the bootstrap names u2 as well, the two agree and the task list appears without the
    // account data changing.
    bootstrap.accept(BootstrapResult::ready("u2"));
    runUntilIdle();
    ASSERT_EQ(shown(kTaskList), 1);
    EXPECT_TRUE(loadingFinished());
    scope->snapshotEachLook(QStringLiteral("root-task-list"));
}

TEST_F(RootContentTest, ATaskListHostShowsItsScreenInPlaceOfTheTitle) {
    readyGate();
    bootstrap.accept(BootstrapResult::ready("u1"));
    account.connect("u1", app_logic::testing::readyState("u1"));
    app_composition::testing::TaskListStoreHarness harness(account.controller);
    const std::unique_ptr<app_composition::TaskListStore> store = harness.makeStore();
    // Shares no ownership: the pointer is made from an empty one and only refers to the harness's
    // clock, so the harness has to outlive the host that uses it. It also hides the fixture's
    // clock of the same name in this test.
    const std::shared_ptr<runtime::Clock> clock(std::shared_ptr<void>(), &harness.clock);
    RootTaskListHost host({.stores = {.taskList = store.get(),
                                      .accountData = &account.store,
                                      .navigator = &navigator,
                                      .notices = notices.get()},
                           .wallClock = clock,
                           .monotonicClock = clock,
                           .route = navigator.state().taskList,
                           .onInviteMembers = {},
                           .publicAssetsBaseURL = std::nullopt,
                           .lifecycle = nullptr});
    // Made explicitly so that the host can be set before show() loads the view.
    makeModel();
    model->setTaskList(&host);
    show();

    EXPECT_EQ(shown(QStringLiteral("app-shell-task-list-screen")), 1);
    EXPECT_EQ(shown(kTaskList), 0);
    EXPECT_TRUE(loadingFinished());

    // Checks that the placeholder comes back, and takes the host off the model before this local
    // is destroyed, as the model lives on in the fixture.
    model->setTaskList(nullptr);
    runUntilIdle();
    EXPECT_EQ(shown(QStringLiteral("app-shell-task-list-screen")), 0);
    EXPECT_EQ(shown(kTaskList), 1);
    // Ends the sleeps still pending on the harness's clock before the harness goes away.
    harness.clock.cancelSleepers();
}

}  // namespace root_content_test
}  // namespace quorla::app

namespace quorla::app {
namespace root_content_test {

// The root view over the content and its effects, as the window shows it.
TEST_F(RootContentTest, TheRootViewStartsTheEffectsAndIsDisabledWhileSigningOut) {
    // Onboarding is due from the start, so it should be on display as soon as the effects have
    // made the gate ready.
    onboarding.begin(true);
    makeModel();
    // Starts as inactive, so that the phase the view reports can replace it.
    ApplicationLifecycle lifecycle(app_logic::AppLifecyclePhase::inactive);
    LiveRootEffects effects(LiveRootEffects::Inputs{.updateGate = &updateGate,
                                                    .lifecycle = &lifecycle,
                                                    .navigator = &navigator,
                                                    .analytics = nullptr,
                                                    .ensureAccountStarted = nullptr,
                                                    .prepareDeletion = nullptr,
                                                    .observeAnnouncements = nullptr});
    const auto auth = std::make_shared<app_logic::testing::FakeSignOutAuthPort>();
    const auto push = std::make_shared<app_logic::testing::FakeSignOutPushRegistrationPort>();
    const auto local = std::make_shared<app_logic::testing::FakeAccountDeletionLocalPurgePort>();
    // The ports are fakes that answer only when told to, which lets the test stop in the middle of
    // a sign-out.
    app_composition::SignOutStore signOut(
        app_logic::SignOutController::create(auth, push, local, {}, [] {}));
    effects.setSignOut(&signOut);
    QObject environment;
    // The window goes before the effects and stores it points at, also when an assertion ends
    // the test early.
    const auto closeWindow = qScopeGuard([this] { scope.reset(); });
    scope->show(QStringLiteral("Loader { anchors.fill: parent; Env.bootstrapLoading: root.loading; "
                               "Component.onCompleted: setSource("
                               "\"qrc:/qt/qml/Quorla/App/RootView.qml\", {\"environment\": "
                               "root.environment, \"content\": root.model, \"effects\": "
                               "root.effects}) }"),
                {{QStringLiteral("model"), QVariant::fromValue(model.get())},
                 {QStringLiteral("effects"), QVariant::fromValue(&effects)},
                 {QStringLiteral("environment"), QVariant::fromValue(&environment)},
                 {QStringLiteral("loading"), QVariant::fromValue(loading.get())}},
                480, 640);
    runUntilIdle();

    // Compared with the application's actual state, since that depends on the platform the test
    // runs on and is not set here.
    EXPECT_EQ(lifecycle.currentPhase(),
              LiveRootEffects::phaseOf(QGuiApplication::applicationState()))
        << "the appearance reports the window's state";
    // The test does not start the gate itself, so Ready can only come from the effects.
    EXPECT_TRUE(
        std::holds_alternative<app_logic::ClientUpdateGateState::Ready>(updateGate.state().value))
        << "the appearance started the gate";
    EXPECT_EQ(shown(kOnboarding), 1);
    QQuickItem* content = scope->item(QStringLiteral("app-shell-root-content"));
    ASSERT_NE(content, nullptr);
    EXPECT_TRUE(content->isEnabled());

    // Begins the sign-out and leaves it suspended at a port, so the content can be seen disabled
    // while it is under way.
    auto signingOut = signOut.signOut();
    runUntilIdle();
    EXPECT_FALSE(content->isEnabled());
    local->preparations.answer();
    push->unregistrations.answer();
    local->purges.answer();
    // The last step fails, so the content has to be enabled again after a failed sign-out too;
    // otherwise the user would be left with a window that takes no input.
    auth->signOuts.fail(std::runtime_error("the sign-out failed"));
    runToCompletion(std::move(signingOut));
    EXPECT_TRUE(content->isEnabled());
}

}  // namespace root_content_test
}  // namespace quorla::app

namespace quorla::app {
namespace root_task_detail_observation_test {

TEST(RootTaskDetailObservationTest, EachShowingOfTheDetailTellsThePresentationOnce) {
    app_composition::testing::TaskDetailStoreHarness harness(
        {app_logic::testing::listOf("l1", "a")}, {app_logic::testing::testTask("t1")});
    const std::shared_ptr<app_composition::TaskDetailStore> store = harness.makeStore();
    RootScenePresentation presentation;
    std::vector<const app_composition::TaskDetailStore*> shown;
    // Keeps the address from each call, so the record shows both how often the hook ran and for
    // which store.
    presentation.onTaskDetail = [&shown](app_composition::TaskDetailStore& detail) {
        shown.push_back(&detail);
    };
    // Declared after the presentation and the store, so the window that points at them is
    // destroyed first.
    ui::testing::DisplayScopeWindow scope;
    // The observation sits in a loader inside the host item, so hiding the host hides the
    // observation too, without unloading it.
    scope.show(QStringLiteral("Item { objectName: \"host\"; anchors.fill: parent\n"
                              "  Loader { Component.onCompleted: setSource("
                              "\"qrc:/qt/qml/Quorla/App/RootTaskDetailObservation.qml\", "
                              "{\"presentation\": root.presentation, \"store\": root.detail}) } }"),
               {{QStringLiteral("presentation"), QVariant::fromValue(&presentation)},
                {QStringLiteral("detail"), QVariant::fromValue<QObject*>(store.get())}});
    runtime::runUntilIdle();
    EXPECT_EQ(shown, std::vector<const app_composition::TaskDetailStore*>{store.get()});

    QQuickItem* host = scope.item(QStringLiteral("host"));
    ASSERT_NE(host, nullptr);
    // Hiding must not count: the record stays at one entry here and grows to two only when the
    // host is visible again.
    host->setVisible(false);
    runtime::runUntilIdle();
    EXPECT_EQ(shown.size(), 1u);
    host->setVisible(true);
    runtime::runUntilIdle();
    EXPECT_EQ(shown.size(), 2u) << "shown again";

    // The environment's own hook does nothing.
    presentation.onTaskDetail = [](app_composition::TaskDetailStore&) {};
    presentation.taskDetailShown(store.get());
    // Passes an object that is not a detail store, which the call has to accept without failing.
    // The recording hook was replaced just before, so the count stays at 2 for both calls.
    presentation.taskDetailShown(&presentation);
    EXPECT_EQ(shown.size(), 2u);
}

}  // namespace root_task_detail_observation_test
}  // namespace quorla::app
