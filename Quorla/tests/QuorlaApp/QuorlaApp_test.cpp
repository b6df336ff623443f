/*
 * Drives the app's start through a scripted recipe and checks its state, its messages and when it
 * may be tried again. A start runs when the app becomes active: the folders and the cloud
 * configuration come first, then the stored sign-in if the recipe reads it, then the environment,
 * its analytics and its start. The script promises each sign-in and environment, so a test can
 * hold the start at that step, change the scene phase or fail it. Counters in the script show
 * which steps ran and how often.
 */
#include "Quorla/QuorlaApp/QuorlaApp.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "AppComposition/Analytics/ProductAnalyticsRelay.h"
#include "AppComposition/Analytics/ProductAnalyticsStore.h"
#include "AppLogic/Config/RuntimeConfig.h"
#include "AppLogic/testing/Analytics/ScriptedAnalyticsPorts.h"
#include "Quorla/AppEnvironment/AppEnvironment.h"
#include "Quorla/QuorlaApp/KeyringWait.h"
#include "Quorla/QuorlaApp/LaunchAnalytics.h"
#include "Quorla/QuorlaApp/StartupFolders.h"
#include "Quorla/testing/EnvironmentHarness.h"
#include "Runtime/Promise.h"
#include "Runtime/testing/EventLoopDriving.h"
#include "Secrets/KeychainStoreError.h"
#include "Secrets/SecretServiceBackend.h"

namespace quorla::app {
namespace {

// A recipe whose environments are promised one per call, settled by the test.
struct ScriptedLaunch {
    // Makes real environments for the tests to resolve the promises with.
    testing::EnvironmentHarness harness{};
    // The two throwing flags are read when the step runs, unlike `readsSignIn`, which recipe()
    // reads when it is called.
    bool firebaseThrows = false;
    int firebaseCalls = 0;
    bool analyticsThrows = false;
    int analyticsCalls = 0;
    // The index is the number of the call: environments[1] exists once the app has asked a second
    // time. Tests wait for the size before they use an entry.
    std::vector<runtime::Promise<std::shared_ptr<AppEnvironment>>> environments{};
    int failures = 0;
    // The environments handed to the start step, in order, which tells one that was built from one
    // that was put to use.
    std::vector<std::shared_ptr<AppEnvironment>> started{};
    // With it, the stored sign-in is read first, one promise per read.
    bool readsSignIn = false;
    std::vector<runtime::Promise<bool>> signIns{};

    // The steps capture this object, so it has to outlive the app; the tests declare the launch
    // before the app for that reason. Without `readsSignIn` the sign-in step is an empty function,
    // and the start goes straight on to the environment.
    AppLaunchComposition recipe() {
        return {
            .configureFirebase =
                [this] {
                    ++firebaseCalls;
                    if (firebaseThrows) {
                        throw std::runtime_error("configuration");
                    }
                },
            .prepareForeground = []() -> QCoro::Task<void> { co_return; },
            .readSignedInUser = !readsSignIn ? std::function<QCoro::Task<bool>()>()
                                             : [this]() -> QCoro::Task<bool> {
                signIns.emplace_back();
                // Copied out of the vector before waiting, because a later emplace_back may move
                // the elements and leave a reference dangling. The copy shares its outcome with
                // the entry that the test settles.
                const auto promised = signIns.back();
                co_return co_await promised.wait();
            },
            .makeEnvironment = [this]() -> QCoro::Task<std::shared_ptr<AppEnvironment>> {
                environments.emplace_back();
                // A copy for the same reason as in the sign-in step.
                const auto promised = environments.back();
                co_return co_await promised.wait();
            },
            .makeAnalytics =
                [this](const std::shared_ptr<AppEnvironment>& environment) {
                    // Counted before the throw, so a failed attempt shows in the count as well.
                    ++analyticsCalls;
                    if (analyticsThrows) {
                        throw std::runtime_error("secure store");
                    }
                    // A real analytics store over a recording sink from the test helpers, in place
                    // of the network sink.
                    return makeLaunchAnalytics(
                        environment,
                        std::make_shared<app_logic::testing::RecordingAnalyticsSink>());
                },
            .startEnvironment =
                [this](std::shared_ptr<AppEnvironment> environment) -> QCoro::Task<void> {
                started.push_back(std::move(environment));
                co_return;
            },
            .reportFailure = [this](std::exception_ptr) { ++failures; },
        };
    }
};

TEST(QuorlaAppTest, BuildsNothingUntilActiveThenRunsWithTheEnvironmentBuilt) {
    ScriptedLaunch launch;
    QuorlaApp app(launch.recipe());

    // An inactive app stays in "loading", the same state it shows while it builds, so the empty
    // list of environments is what proves that nothing began.
    app.setScenePhase(Qt::ApplicationInactive);
    runtime::runUntilIdle();
    EXPECT_TRUE(launch.environments.empty());
    EXPECT_EQ(app.state(), "loading");

    app.setScenePhase(Qt::ApplicationActive);
    // The promise to resolve exists only after the recipe has been asked for an environment.
    ASSERT_TRUE(runtime::runUntil([&] { return launch.environments.size() == 1; }));
    const auto environment = launch.harness.make();
    launch.environments[0].resolve(environment);
    ASSERT_TRUE(runtime::runUntil([&] { return app.state() == "running"; }));

    EXPECT_EQ(app.environment(), environment);
    // Compares the whole list, so a second start of the same environment would fail too.
    EXPECT_EQ(launch.started, std::vector{environment});
    EXPECT_EQ(launch.firebaseCalls, 1);
    ASSERT_NE(app.productAnalytics(), nullptr);
    EXPECT_EQ(app_composition::ProductAnalyticsRelay::shared()->target(), app.productAnalytics())
        << "what was built before the analytics reports to it through the relay";
}

TEST(QuorlaAppTest, GoingInactiveWhileBuildingDropsThatEnvironmentAndTheNextActivationBuildsAgain) {
    ScriptedLaunch launch;
    QuorlaApp app(launch.recipe());
    app.setScenePhase(Qt::ApplicationActive);
    ASSERT_TRUE(runtime::runUntil([&] { return launch.environments.size() == 1; }));

    // The environment is asked for but not yet delivered when the app leaves the foreground.
    app.setScenePhase(Qt::ApplicationInactive);
    // Delivered too late: the waiting launch gets its environment but must neither keep nor start
    // it.
    launch.environments[0].resolve(launch.harness.make());
    runtime::runUntilIdle();
    EXPECT_EQ(app.state(), "loading");
    EXPECT_EQ(app.environment(), nullptr);
    EXPECT_TRUE(launch.started.empty());

    app.setScenePhase(Qt::ApplicationActive);
    // The new activation asks the recipe again instead of taking up the first promise, which is
    // already settled.
    ASSERT_TRUE(runtime::runUntil([&] { return launch.environments.size() == 2; }));
    const auto second = launch.harness.make();
    launch.environments[1].resolve(second);
    ASSERT_TRUE(runtime::runUntil([&] { return app.state() == "running"; }));
    EXPECT_EQ(app.environment(), second);
    // The first environment was never started, not even after the second activation.
    EXPECT_EQ(launch.started, std::vector{second});
}

// Each block fails another step with a new launch and app, then goes inactive and active again.
// That cycle starts a new build when the app is still loading, as in the test above, but must do
// nothing after a failure.
TEST(QuorlaAppTest, AFailedStepShowsFailedForGoodAndIsNeverRetried) {
    {
        SCOPED_TRACE("cloud configuration");
        ScriptedLaunch launch{.firebaseThrows = true};
        QuorlaApp app(launch.recipe());
        int changes = 0;
        // Counts from before the first activation, so the one change expected is from "loading" to
        // "failed"; the later phase changes add none.
        QObject::connect(&app, &QuorlaApp::stateChanged, [&] { ++changes; });

        app.setScenePhase(Qt::ApplicationActive);
        ASSERT_TRUE(runtime::runUntil([&] { return app.state() == "failed"; }));
        app.setScenePhase(Qt::ApplicationInactive);
        app.setScenePhase(Qt::ApplicationActive);
        runtime::runUntilIdle();

        // The cloud configuration comes before the environment, so its failure leaves the recipe
        // unasked.
        EXPECT_TRUE(launch.environments.empty());
        EXPECT_EQ(launch.failures, 1);
        EXPECT_EQ(changes, 1);
        EXPECT_EQ(app.stateTitle(l10n::AppLocale::en), "Couldn’t get things ready");
    }
    {
        SCOPED_TRACE("environment");
        ScriptedLaunch launch;
        QuorlaApp app(launch.recipe());
        app.setScenePhase(Qt::ApplicationActive);
        ASSERT_TRUE(runtime::runUntil([&] { return launch.environments.size() == 1; }));

        // The promise itself fails, as when building the environment throws.
        launch.environments[0].fail(
            std::make_exception_ptr(app_logic::RuntimeConfigError::invalidServerBaseURL));
        ASSERT_TRUE(runtime::runUntil([&] { return app.state() == "failed"; }));
        app.setScenePhase(Qt::ApplicationInactive);
        app.setScenePhase(Qt::ApplicationActive);
        runtime::runUntilIdle();

        // Still the one request of the first activation: the second one asked for nothing.
        EXPECT_EQ(launch.environments.size(), 1U);
        EXPECT_EQ(launch.failures, 1);
    }
    {
        SCOPED_TRACE("analytics");
        ScriptedLaunch launch{.analyticsThrows = true};
        QuorlaApp app(launch.recipe());
        app.setScenePhase(Qt::ApplicationActive);
        ASSERT_TRUE(runtime::runUntil([&] { return launch.environments.size() == 1; }));

        // The environment is delivered this time, so the failure comes after it, in the analytics
        // step.
        launch.environments[0].resolve(launch.harness.make());
        ASSERT_TRUE(runtime::runUntil([&] { return app.state() == "failed"; }));
        app.setScenePhase(Qt::ApplicationInactive);
        app.setScenePhase(Qt::ApplicationActive);
        runtime::runUntilIdle();

        EXPECT_EQ(app.environment(), nullptr) << "the environment is dropped";
        EXPECT_EQ(app.productAnalytics(), nullptr);
        // The analytics are made before the environment is started, so a failure there leaves
        // nothing running.
        EXPECT_TRUE(launch.started.empty());
        EXPECT_EQ(launch.analyticsCalls, 1);
        EXPECT_EQ(launch.environments.size(), 1U);
        EXPECT_EQ(launch.failures, 1);
    }
}

TEST(QuorlaAppTest, AFolderThatCannotBeWrittenFailsTheFirstRunAndNamesTheFolder) {
    ScriptedLaunch launch;
    AppLaunchComposition recipe = launch.recipe();
    // A failure found before the app existed is handed over in the recipe. The app holds it until
    // the first activation instead of showing it at once.
    recipe.startupFailure =
        std::make_exception_ptr(StartupFolderError("/home/a/.config/q", "Read-only file system"));
    QuorlaApp app(std::move(recipe));
    // Checked right after construction and before any activation.
    EXPECT_EQ(launch.firebaseCalls, 0) << "nothing is configured over folders it cannot write";
    // Still empty: the details appear with the "failed" state, not while the failure is merely
    // known.
    EXPECT_EQ(app.stateDetails(l10n::AppLocale::en), "");

    app.setScenePhase(Qt::ApplicationActive);
    ASSERT_TRUE(runtime::runUntil([&] { return app.state() == "failed"; }));

    EXPECT_TRUE(launch.environments.empty());
    // The failure known in advance is reported through the same callback as one met during the
    // start, and once.
    EXPECT_EQ(launch.failures, 1);
    EXPECT_EQ(app.stateDetails(l10n::AppLocale::en),
              "Quorla can’t write to the folder /home/a/.config/q: Read-only file system");
}

// Takes one app through three tries: the failure handed over at the start, a retry that finds
// another folder, and a retry that succeeds.
TEST(QuorlaAppTest, AFolderFailureSaysSoAndIsTriedAgainOnceTheFolderIsMended) {
    ScriptedLaunch launch;
    AppLaunchComposition recipe = launch.recipe();
    recipe.startupFailure =
        std::make_exception_ptr(StartupFolderError("/home/a/.config/q", "Read-only file system"));
    // The person mends the folders one by one: the first check finds another still unwritable.
    std::vector<std::string> stillFailing{"/home/a/.local/share/q"};
    int checks = 0;
    // Works on locals by reference; they are declared before the app and so outlive it.
    recipe.prepareFolders = [&] {
        ++checks;
        if (!stillFailing.empty()) {
            const std::string folder = stillFailing.back();
            // Taken off the list before the throw, so this folder counts as mended at the next
            // check.
            stillFailing.pop_back();
            throw StartupFolderError(folder, "Permission denied");
        }
    };
    QuorlaApp app(std::move(recipe));
    app.setScenePhase(Qt::ApplicationActive);
    ASSERT_TRUE(runtime::runUntil([&] { return app.state() == "failed"; }));
    const std::string folderMessage =
        "Quorla can’t write to one of its folders. Make that folder writable, then click Try "
        "again.";
    EXPECT_EQ(app.stateMessage(l10n::AppLocale::en), QString::fromStdString(folderMessage))
        << "the folder, not the connection";
    EXPECT_TRUE(app.canRetry());
    EXPECT_EQ(checks, 0) << "the start's own check is not made twice";

    app.retry();
    ASSERT_TRUE(runtime::runUntil([&] { return app.state() == "failed"; }));
    // The retry checks the folders afresh, and the details now name the second folder rather than
    // the one from the start.
    EXPECT_EQ(checks, 1);
    EXPECT_EQ(app.stateDetails(l10n::AppLocale::en),
              "Quorla can’t write to the folder /home/a/.local/share/q: Permission denied");
    EXPECT_EQ(app.stateMessage(l10n::AppLocale::en), QString::fromStdString(folderMessage));
    EXPECT_TRUE(app.canRetry());
    EXPECT_EQ(launch.firebaseCalls, 0) << "nothing is configured over a folder still unwritable";
    EXPECT_TRUE(launch.environments.empty());

    app.retry();
    ASSERT_TRUE(runtime::runUntil([&] { return launch.environments.size() == 1; }));
    EXPECT_EQ(checks, 2);
    // The first time the cloud configuration is made: neither failed try got that far.
    EXPECT_EQ(launch.firebaseCalls, 1);
    EXPECT_EQ(app.state(), "loading");
    launch.environments[0].resolve(launch.harness.make());
    ASSERT_TRUE(runtime::runUntil([&] { return app.state() == "running"; }));
    // A retry is offered after a failure and no longer once the app runs.
    EXPECT_FALSE(app.canRetry());
    // One for the failure handed over and one for the first retry; the second retry adds none.
    EXPECT_EQ(launch.failures, 2);
}

TEST(QuorlaAppTest, TheStoredSignInIsReadFirstAndTellsTheLoadingViewWhetherThisIsAFirstStart) {
    struct Case {
        const char* name;
        bool returning;
        const char* message;
    };
    const Case cases[] = {
        {"a returning user", true, "Just a moment."},
        {"a first start", false, "Setting up your first workspace. Just a moment."},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.name);
        // Set before recipe() is called, because that is when the sign-in step is put in or left
        // out.
        ScriptedLaunch launch{.readsSignIn = true};
        QuorlaApp app(launch.recipe());
        app.setScenePhase(Qt::ApplicationActive);
        ASSERT_TRUE(runtime::runUntil([&] { return launch.signIns.size() == 1; }));
        // Gives an environment begun too early the chance to show itself before the check.
        runtime::runUntilIdle();
        EXPECT_TRUE(launch.environments.empty()) << "nothing is built before the sign-in is read";
        EXPECT_EQ(app.stateMessage(l10n::AppLocale::en), "Just a moment.")
            << "nobody is told of a first workspace before it is known";

        launch.signIns[0].resolve(row.returning);
        ASSERT_TRUE(runtime::runUntil([&] { return launch.environments.size() == 1; }));
        // The read answers whether someone is signed in, so `false` means a first start. Until the
        // answer came, the message was the neutral one that a returning user keeps.
        EXPECT_EQ(app.firstStart(), !row.returning);
        EXPECT_EQ(app.stateMessage(l10n::AppLocale::en), row.message);

        // The start runs to its end, so that no launch is left waiting when the app goes.
        launch.environments[0].resolve(launch.harness.make());
        ASSERT_TRUE(runtime::runUntil([&] { return app.state() == "running"; }));
    }
}

TEST(QuorlaAppTest, AKeyringFailureIsToldAsOneAndOnlyALockedKeyringMayBeTriedAgain) {
    struct Case {
        const char* name;
        std::exception_ptr failure;
        const char* message;
        bool retryable;
    };
    // The first two rows share a message but not the retry: a dismissed unlock prompt can be shown
    // again, while a wait given up calls for a new start of the app. The last row shows that an
    // unrelated error from the same step gets the general connection message and no retry.
    const Case cases[] = {
        {"its unlock prompt dismissed",
         std::make_exception_ptr(
             secrets::KeychainStoreError::unexpectedStatus(secrets::kSecretServiceStatusLocked)),
         "Your sign-in is kept in the keyring, which Quorla couldn’t open.", true},
        {"the wait for it given up", std::make_exception_ptr(KeyringUnansweredError()),
         "Your sign-in is kept in the keyring, which Quorla couldn’t open.", false},
        {"another failure", std::make_exception_ptr(std::runtime_error("the network")),
         "Check your connection and try again. If it keeps happening, let us know from Contact "
         "us.",
         false},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.name);
        ScriptedLaunch launch{.readsSignIn = true};
        QuorlaApp app(launch.recipe());
        app.setScenePhase(Qt::ApplicationActive);
        ASSERT_TRUE(runtime::runUntil([&] { return launch.signIns.size() == 1; }));

        // Fails the first step that waits, so what follows tells how the app treats an unreadable
        // sign-in, as opposed to one read as `false`.
        launch.signIns[0].fail(row.failure);
        ASSERT_TRUE(runtime::runUntil([&] { return app.state() == "failed"; }));
        EXPECT_EQ(app.stateMessage(l10n::AppLocale::en), row.message);
        EXPECT_EQ(app.canRetry(), row.retryable);
        EXPECT_TRUE(launch.environments.empty()) << "no account is made over a failed read";

        // Called in every row, since retry() has to do nothing by itself when canRetry() is false.
        app.retry();
        if (!row.retryable) {
            runtime::runUntilIdle();
            EXPECT_EQ(app.state(), "failed");
            // No second read was asked for, so the refused retry did not touch the keyring.
            EXPECT_EQ(launch.signIns.size(), 1U);
            continue;
        }
        // Both hold before the loop runs again: the retry clears the old failure at once rather
        // than when the new read ends.
        EXPECT_EQ(app.state(), "loading");
        EXPECT_EQ(app.stateDetails(l10n::AppLocale::en), "");
        ASSERT_TRUE(runtime::runUntil([&] { return launch.signIns.size() == 2; }))
            << "trying again reads the sign-in again";
        // The second read is a new promise. The failed first one stays settled, so waiting on it
        // again could not succeed.
        launch.signIns[1].resolve(true);
        ASSERT_TRUE(runtime::runUntil([&] { return launch.environments.size() == 1; }));
        launch.environments[0].resolve(launch.harness.make());
        ASSERT_TRUE(runtime::runUntil([&] { return app.state() == "running"; }));
        EXPECT_FALSE(app.canRetry());
        // Counts the locked keyring alone; the retry that reached "running" reports nothing.
        EXPECT_EQ(launch.failures, 1);
    }
}

}  // namespace
}  // namespace quorla::app
