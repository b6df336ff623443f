/*
 * Drives an AccountDataController through opening, synchronising, lifecycle changes, selection,
 * reads and teardown, with a fake opener, store and lifecycle behind it. The opener's log records
 * each session step as user and action, such as "u.startPush", so most tests clear it and compare
 * what follows. Promises used as gates hold an opening, pass or flush half-way, which lets a test
 * interleave a second call. Fakes are set up before the call under test; afterwards runUntilIdle
 * or runUntil lets background work settle before anything is checked.
 */
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "AppLogic/AccountData/AccountDataController.h"
#include "AppLogic/testing/AccountData/AccountDataFixtures.h"
#include "AppLogic/testing/AccountData/FakeAccountSessionOpener.h"
#include "AppLogic/testing/AccountData/FakeAppLifecycleSource.h"
#include "Runtime/testing/EventLoopDriving.h"

namespace quorla::app_logic {
namespace {

using Log = std::vector<std::string>;
using Phase = AppLifecyclePhase;
using SyncReason = InitialAccountSyncError::Reason;
using local_db::LocalInitialTaskListState;
using runtime::runToCompletion;
using runtime::runUntilIdle;

// Remembers the last workspace per user, as the application's preferences do.
class MemorySelection final : public AccountWorkspaceSelectionPersistence {
public:
    // Keyed by user id, with the workspace id as value; tests read it directly to see what was
    // stored and for whom.
    std::map<std::string, std::string> stored;

    [[nodiscard]] std::optional<domain::WorkspaceId> lastWorkspaceID(
        const domain::UserId& userID) const override {
        const auto found = stored.find(userID.value);
        return found == stored.end() ? std::nullopt
                                     : std::optional(domain::WorkspaceId{found->second});
    }
    void setLastWorkspaceID(const domain::WorkspaceId& workspaceID,
                            const domain::UserId& userID) override {
        stored[userID.value] = workspaceID.value;
    }
};

// Runs the task to its end and returns the reason it threw, or nothing if it ended normally. An
// exception of another type passes through and fails the test.
std::optional<SyncReason> reasonOf(QCoro::Task<void> task) {
    try {
        runToCompletion(std::move(task));
    } catch (const InitialAccountSyncError& error) {
        return error.reason;
    }
    return std::nullopt;
}

class AccountDataControllerTest : public ::testing::Test {
protected:
    void SetUp() override { opener_.store->setTaskList(testing::readyState("u")); }
    // Reads still offloaded would report to this fixture's handlers once it is gone.
    void TearDown() override { runtime::finishOffloadedWork(); }

    std::shared_ptr<AccountDataController> makeController() {
        auto controller = AccountDataController::create(
            lifecycle_, [this] { return currentUser_; }, selection_, opener_.opener());
        // Each published state is appended in order. Tests that build a second controller keep
        // appending to the same list.
        controller->onStateChange = [this](const AccountDataState& state) {
            published_.push_back(state);
        };
        return controller;
    }

    // A task that runs to its end in the background and keeps its outcome.
    struct Outcome {
        bool done = false;
        std::optional<SyncReason> reason;
    };
    // Starts a connect without waiting for it, so that a test can act while it is under way. The
    // spawned lambda holds its own reference to the controller, and the signed-in user is left as
    // it is.
    std::shared_ptr<Outcome> connecting(std::string user, bool wait = false) {
        auto outcome = std::make_shared<Outcome>();
        runtime::spawn([controller = controller_, outcome, user = std::move(user), wait] {
            return track(controller->connect(user, wait), outcome);
        });
        return outcome;
    }
    // Static, with both parameters by value, so the coroutine's frame owns what it uses and does
    // not depend on the fixture.
    static QCoro::Task<void> track(QCoro::Task<void> task, std::shared_ptr<Outcome> outcome) {
        try {
            co_await std::move(task);
        } catch (const InitialAccountSyncError& error) {
            outcome->reason = error.reason;
        }
        // Set last and on both paths, so once done is true the reason is final.
        outcome->done = true;
    }

    void connect(const std::string& user) {
        currentUser_ = user;
        // Passing true makes the call wait for the pass, so a failed pass would throw here.
        runToCompletion(controller_->connect(user, true));
        runUntilIdle();
    }

    testing::FakeAccountSessionOpener opener_;
    std::shared_ptr<testing::FakeAppLifecycleSource> lifecycle_ =
        std::make_shared<testing::FakeAppLifecycleSource>();
    std::shared_ptr<MemorySelection> selection_ = std::make_shared<MemorySelection>();
    std::optional<std::string> currentUser_ = "u";
    std::vector<AccountDataState> published_;
    // Declared last because makeController reads the opener, lifecycle and selection, and the
    // callbacks it installs use currentUser_ and published_. All of them must be constructed
    // first.
    std::shared_ptr<AccountDataController> controller_ = makeController();
};

TEST_F(AccountDataControllerTest, ConnectOpensPublishesAndSynchronises) {
    connect("u");

    EXPECT_TRUE(controller_->hasOpenAccount());
    EXPECT_EQ(controller_->state(),
              (AccountDataState{.local = testing::readyState("u"), .syncFailure = std::nullopt}));
    // The session is activated and its push started before the pass begins.
    EXPECT_EQ(*opener_.log, (Log{"u.activate", "u.startPush", "u.synchronize"}));
    // The first publication is the loading state, before any local read has come back.
    EXPECT_EQ(published_.front().local, LocalInitialTaskListState::loading());
}

TEST_F(AccountDataControllerTest, ConcurrentConnectsOfOneUserShareOneOpening) {
    runtime::Promise<> gate;
    // Holds the opening inside the opener, so the second connect arrives while the first is
    // unfinished.
    opener_.openGate = gate;

    const auto first = connecting("u");
    const auto second = connecting("u");
    runUntilIdle();
    gate.resolve();
    ASSERT_TRUE(runtime::runUntil([&] { return first->done && second->done; }));

    // One entry for two connects: the second joined the opening in progress, and both end without
    // an error.
    EXPECT_EQ(opener_.openedUsers, Log{"u"});
    EXPECT_EQ(first->reason, std::nullopt);
    EXPECT_EQ(second->reason, std::nullopt);
}

TEST_F(AccountDataControllerTest, ConnectingAnotherUserStopsAnOpeningInTheOpener) {
    runtime::Promise<> gate;
    opener_.openGate = gate;
    const auto first = connecting("a");
    runUntilIdle();

    const auto second = connecting("b");
    // The second user must get through while the first opening is still held.
    ASSERT_TRUE(runtime::runUntil([&] { return second->done; }));
    gate.resolve();
    ASSERT_TRUE(runtime::runUntil([&] { return first->done; }));
    runUntilIdle();

    EXPECT_EQ(first->reason, SyncReason::stopped);
    EXPECT_EQ(second->reason, std::nullopt);
    // The session for "a" arrives too late: it is never activated, only stopped and closed. That
    // cleanup comes after "b" is running and must not touch its session.
    EXPECT_EQ(*opener_.log, (Log{"b.activate", "b.startPush", "b.synchronize", "a.stopPush",
                                 "a.stopSync", "a.close"}));
    EXPECT_TRUE(controller_->hasOpenAccount());
}

TEST_F(AccountDataControllerTest, AFailingOpenerIsALocalDatabaseFailure) {
    opener_.failOpening = true;

    // Whatever the opener throws reaches the caller as localDatabase, and the published state
    // shows the general failure.
    EXPECT_EQ(reasonOf(controller_->connect("u", true)), SyncReason::localDatabase);

    EXPECT_EQ(controller_->state().syncFailure, AccountDataSyncFailure::failed);
    EXPECT_FALSE(controller_->hasOpenAccount());
}

// The order is hook, check of the user id, opener. An empty id is refused even though the caller
// does not wait for the pass.
TEST_F(AccountDataControllerTest, RefusesAnEmptyUserAfterTheHookBeforeOpening) {
    bool hookRan = false;
    controller_->beforeConnect = [&hookRan](std::string) -> QCoro::Task<void> {
        hookRan = true;
        co_return;
    };

    EXPECT_EQ(reasonOf(controller_->connect("", false)), SyncReason::localDatabase);

    EXPECT_TRUE(hookRan);
    EXPECT_TRUE(opener_.openedUsers.empty());
}

TEST_F(AccountDataControllerTest, AnEarlierReadFinishingLaterIsNotPublished) {
    connect("u");
    opener_.store->holdReads(true);
    // Reads are numbered from zero, so the count so far is the number of the next one. With a base
    // of 3, the earlier refresh is read 3 and the later one read 4.
    const auto base = opener_.store->readsStarted();
    auto earlier = controller_->refreshLocalState();
    ASSERT_TRUE(runtime::runUntil([&] { return opener_.store->readsStarted() == base + 1; }));
    opener_.store->setTaskList(testing::readyState("u", "w2"));
    auto later = controller_->refreshLocalState();
    ASSERT_TRUE(runtime::runUntil([&] { return opener_.store->readsStarted() == base + 2; }));

    // Released in reverse order: the newer read finishes and is published first.
    opener_.store->release(base + 1);
    EXPECT_TRUE(runToCompletion(std::move(later)));
    const auto laterToken = controller_->localProjectionReadGeneration();
    opener_.store->release(base);
    EXPECT_TRUE(runToCompletion(std::move(earlier)));

    // The earlier read still completes with true, but its result is dropped. The published
    // generation stays at the later read's, so a publication of the old one would show here as
    // well.
    EXPECT_EQ(controller_->state().local, testing::readyState("u", "w2"));
    EXPECT_EQ(controller_->publishedLocalProjectionReadGeneration(), laterToken);
}

// An empty local database before the first successful pass may only mean that nothing has arrived
// yet, so it is shown as loading. After a pass succeeds, having no workspaces is a real answer and
// is published as such.
TEST_F(AccountDataControllerTest, NoWorkspacesShowsAsLoadingUntilAPassSucceeded) {
    opener_.store->setTaskList(testing::noWorkspacesState("u"));
    runtime::Promise<> passGate;
    *opener_.syncGate = passGate;
    currentUser_ = "u";
    const auto outcome = connecting("u", true);
    runUntilIdle();

    EXPECT_EQ(controller_->state().local, LocalInitialTaskListState::loading());
    passGate.resolve();
    runUntilIdle();
    ASSERT_TRUE(runtime::runUntil([&] { return outcome->done; }));
    EXPECT_EQ(controller_->state().local, testing::noWorkspacesState("u"));
}

TEST_F(AccountDataControllerTest, SessionCallbacksReachThePublishedFailureOfTheirOpeningOnly) {
    connect("u");
    const auto callbacks = opener_.callbacks.back();

    runToCompletion(callbacks.syncFailed(InitialAccountSyncError{.reason = SyncReason::offline}));
    runUntilIdle();
    EXPECT_EQ(controller_->state().syncFailure, AccountDataSyncFailure::offline);
    // A stopped pass is no failure to show, so the offline failure from before stays in place.
    runToCompletion(callbacks.syncFailed(InitialAccountSyncError{.reason = SyncReason::stopped}));
    runUntilIdle();
    EXPECT_EQ(controller_->state().syncFailure, AccountDataSyncFailure::offline);
    // A push failure replaces the shown sync failure; invalidResponse maps to the general failed.
    runToCompletion(callbacks.pushFailed(PushWorkerError::invalidResponse));
    runUntilIdle();
    EXPECT_EQ(controller_->state().syncFailure, AccountDataSyncFailure::failed);

    runToCompletion(controller_->disconnect());
    // Callbacks kept from the closed opening must publish nothing, so the count may not grow.
    const auto publications = published_.size();
    runToCompletion(callbacks.pushFailed(PushWorkerError::invalidResponse));
    runToCompletion(callbacks.permanentlyRejected());
    runUntilIdle();
    EXPECT_EQ(published_.size(), publications);
}

// A failed pass does not close the account: the caller gets the exception, the state shows the
// failure, and the local data stays open.
TEST_F(AccountDataControllerTest, AFailedPassIsThrownAndPublished) {
    *opener_.syncFailure = SyncReason::offline;

    EXPECT_EQ(reasonOf(controller_->connect("u", true)), SyncReason::offline);

    EXPECT_EQ(controller_->state().syncFailure, AccountDataSyncFailure::offline);
    EXPECT_TRUE(controller_->hasOpenAccount());
}

// After a general failure retry runs a full pass; after being offline an ordinary one is enough.
// Either way, success clears the published failure.
TEST_F(AccountDataControllerTest, RetryRunsAFullPassOnlyAfterFailed) {
    for (const auto failure : {SyncReason::syncFailed, SyncReason::offline}) {
        SCOPED_TRACE(domain::toRawValue(failure));
        *opener_.syncFailure = failure;
        currentUser_ = "u";
        // In the second round the account is still open, so this connect only has a new pass to
        // run, and it fails with the new reason.
        EXPECT_EQ(reasonOf(controller_->connect("u", true)), failure);
        *opener_.syncFailure = std::nullopt;
        opener_.log->clear();

        runToCompletion(controller_->retry());

        EXPECT_EQ(*opener_.log,
                  Log{failure == SyncReason::offline ? "u.synchronize" : "u.fullSync"});
        EXPECT_EQ(controller_->state().syncFailure, std::nullopt);
    }
}

// Having no workspaces counts as an answer once the pass succeeded, so the preparation ends
// normally. If the pass fails instead, its reason is thrown.
TEST_F(AccountDataControllerTest, PrepareInitialAccountWaitsForTheUsersLocalState) {
    currentUser_ = "u";
    opener_.store->setTaskList(testing::noWorkspacesState("u"));
    EXPECT_NO_THROW(runToCompletion(controller_->prepareInitialAccount("u")));

    runToCompletion(controller_->disconnect());
    *opener_.syncFailure = SyncReason::syncFailed;
    EXPECT_EQ(reasonOf(controller_->prepareInitialAccount("u")), SyncReason::syncFailed);
}

TEST_F(AccountDataControllerTest, ActionGatewaysNeedAnOpenSessionWithActions) {
    bool called = false;
    // Stands in for a gateway call and records whether it ran. Without usable actions it must not
    // be entered at all.
    const auto body = [&called](ListActions) -> QCoro::Task<AccountActionResult<int>> {
        called = true;
        co_return 1;
    };
    EXPECT_EQ(runToCompletion(controller_->performListAction<int>(body)).error().code(),
              "LOCAL_DATABASE_UNAVAILABLE");

    opener_.withActions = false;
    connect("u");
    EXPECT_EQ(runToCompletion(controller_->performListAction<int>(body)).error().code(),
              "LOCAL_DATABASE_UNAVAILABLE");
    EXPECT_FALSE(called);

    opener_.withActions = true;
    // The account is reopened so that the new session is built with actions.
    runToCompletion(controller_->disconnect());
    connect("u");
    EXPECT_EQ(runToCompletion(controller_->performListAction<int>(body)), 1);
    EXPECT_TRUE(called);
}

// Going to the background stops sync, flushes pending push work and stops push last, so that the
// flush still has its worker. Passing through inactive does not wake anything; only active
// restarts push and runs a pass.
TEST_F(AccountDataControllerTest, BackgroundStopsSyncAndFlushesThenStopsPushUnlessActiveAgain) {
    connect("u");
    opener_.log->clear();

    runToCompletion(controller_->receive(Phase::background));
    runUntilIdle();
    EXPECT_FALSE(controller_->isActive());
    EXPECT_EQ(*opener_.log, (Log{"u.stopSync", "u.flushPush", "u.stopPush"}));

    opener_.log->clear();
    runToCompletion(controller_->receive(Phase::inactive));
    EXPECT_FALSE(controller_->isActive());
    runToCompletion(controller_->receive(Phase::active));
    runUntilIdle();
    EXPECT_EQ(*opener_.log, (Log{"u.startPush", "u.synchronize"}));
}

TEST_F(AccountDataControllerTest, FlushPushFlushesTheOpenAccountOnlyAndLeavesItRunning) {
    // With no account open this is a quiet no-op.
    runToCompletion(controller_->flushPush());
    EXPECT_TRUE(opener_.log->empty()) << "no account is open";

    connect("u");
    opener_.log->clear();
    runToCompletion(controller_->flushPush());

    EXPECT_EQ(*opener_.log, (Log{"u.flushPush"}));
    EXPECT_TRUE(controller_->hasOpenAccount());
}

TEST_F(AccountDataControllerTest, ABackgroundFlushEndingAfterReactivationKeepsPushRunning) {
    connect("u");
    // Keeps the background flush unfinished while the app becomes active again.
    runtime::Promise<> gate;
    *opener_.flushGate = gate;
    opener_.log->clear();

    runToCompletion(controller_->receive(Phase::background));
    runUntilIdle();
    // Remembered so that the wait below can tell a read made by the new pass from earlier ones.
    const auto reads = controller_->publishedLocalProjectionReadGeneration();
    runToCompletion(controller_->receive(Phase::active));
    gate.resolve();
    // The pass re-reads the local state once it ends.
    ASSERT_TRUE(runtime::runUntil(
        [&] { return controller_->publishedLocalProjectionReadGeneration() > reads; }));
    runUntilIdle();

    // No "u.stopPush" at the end: once the flush finishes, the controller has to look again at
    // whether it is still inactive, or it would stop the push just restarted.
    EXPECT_EQ(*opener_.log, (Log{"u.stopSync", "u.flushPush", "u.startPush", "u.synchronize"}));
}

TEST_F(AccountDataControllerTest, BackgroundWidgetRefreshStopsSyncAndPush) {
    connect("u");
    opener_.log->clear();

    runToCompletion(controller_->prepareForBackgroundWidgetRefresh());

    EXPECT_FALSE(controller_->isActive());
    // Unlike going to the background, this path does not flush. It is checked without draining the
    // loop, so both stops must be done when the call ends.
    EXPECT_EQ(*opener_.log, (Log{"u.stopSync", "u.stopPush"}));
    EXPECT_TRUE(controller_->hasOpenAccount());
}

// Both openings are for the same user, so telling them apart by user id would not be enough: a
// rejection from the first must not start a pass in the second.
TEST_F(AccountDataControllerTest, APermanentRejectionStartsAFullPassOfItsOpeningOnly) {
    connect("u");
    const auto first = opener_.callbacks.back();
    runToCompletion(controller_->disconnect());
    connect("u");
    opener_.log->clear();

    runToCompletion(first.permanentlyRejected());
    runUntilIdle();
    EXPECT_EQ(*opener_.log, Log{});

    runToCompletion(opener_.callbacks.back().permanentlyRejected());
    runUntilIdle();
    EXPECT_EQ(*opener_.log, (Log{"u.fullSync"}));
}

TEST_F(AccountDataControllerTest, AStoppedPassWaitsForTheUsersDataOnlyInTheBackground) {
    // The same stopped pass ends the preparation with an error while the app is active, but in the
    // background it waits for local data to turn up.
    for (const auto phase : {Phase::active, Phase::background}) {
        SCOPED_TRACE(phase == Phase::active ? "active" : "background");
        opener_.store->setTaskList(LocalInitialTaskListState::loading());
        *opener_.syncFailure = std::nullopt;
        lifecycle_->setPhase(Phase::active);
        // A new controller for each round, so neither an open account nor a published failure
        // carries over.
        controller_ = makeController();
        connect("u");
        // The controller is not following the lifecycle, so it still runs passes.
        lifecycle_->setPhase(phase);
        *opener_.syncFailure = SyncReason::stopped;

        // Taken before the preparation starts, so a higher generation proves that its failed pass
        // has re-read the state.
        const auto reads = controller_->publishedLocalProjectionReadGeneration();
        auto outcome = std::make_shared<Outcome>();
        runtime::spawn([controller = controller_, outcome] {
            return track(controller->prepareInitialAccount("u"), outcome);
        });
        // The failed pass re-reads the local state before it ends or waits.
        ASSERT_TRUE(runtime::runUntil(
            [&] { return controller_->publishedLocalProjectionReadGeneration() > reads; }));
        runUntilIdle();
        EXPECT_EQ(outcome->done, phase == Phase::active);
        if (phase == Phase::active) {
            EXPECT_EQ(outcome->reason, SyncReason::stopped);
            continue;
        }
        // The data arrives without another pass. The change notification ends the wait, and the
        // preparation succeeds although its pass was stopped.
        opener_.store->setTaskList(testing::readyState("u"));
        opener_.store->notifyChange();
        ASSERT_TRUE(runtime::runUntil([&] { return outcome->done; }));
        EXPECT_EQ(outcome->reason, std::nullopt);
    }
}

TEST_F(AccountDataControllerTest, DisconnectDuringAnOpeningStopsItAndClosesItsSession) {
    runtime::Promise<> gate;
    opener_.openGate = gate;
    const auto outcome = connecting("u");
    runUntilIdle();

    runToCompletion(controller_->disconnect());
    gate.resolve();
    ASSERT_TRUE(runtime::runUntil([&] { return outcome->done; }));

    EXPECT_EQ(outcome->reason, SyncReason::stopped);
    // The session that arrives after the disconnect is never activated; it goes straight to
    // stopping and closing, so the database is not left open.
    EXPECT_EQ(*opener_.log, (Log{"u.stopPush", "u.stopSync", "u.close"}));
    EXPECT_EQ(controller_->state(), AccountDataState{});
}

// After disconnectForPurge the user stays blocked, which keeps a reconnect from reopening data
// that is being purged. Becoming active does not reopen it either.
TEST_F(AccountDataControllerTest, APurgedUserIsRefusedUntilTheExitCompletes) {
    connect("u");
    runToCompletion(controller_->disconnectForPurge("u"));

    EXPECT_EQ(reasonOf(controller_->connect("u", false)), SyncReason::stopped);
    runToCompletion(controller_->receive(Phase::active));
    EXPECT_FALSE(controller_->hasOpenAccount());
    // Neither the exit of another user nor a completed sign-out lifts the block; only
    // completeAccountExit for "u" does.
    controller_->completeAccountExit("other");
    controller_->completeSignOut();
    EXPECT_EQ(reasonOf(controller_->connect("u", false)), SyncReason::stopped);

    controller_->completeAccountExit("u");
    EXPECT_EQ(reasonOf(controller_->connect("u", false)), std::nullopt);
    EXPECT_TRUE(controller_->hasOpenAccount());
}

TEST_F(AccountDataControllerTest, WorkspacesForPurgeListEachWorkspaceOnce) {
    connect("u");
    // One cleanup is for w1, which the user's local data also holds, and one for w9, known only
    // from the cleanup. The result has w1 once, then w9.
    opener_.store->setPendingCleanups(std::vector<local_db::PendingWorkspaceArtifactCleanupRecord>{
        {.userId = {"u"}, .workspaceId = {"w9"}}, {.userId = {"u"}, .workspaceId = {"w1"}}});

    EXPECT_EQ(runToCompletion(controller_->workspaceIdsForPurge("u")),
              (std::vector<domain::WorkspaceId>{{"w1"}, {"w9"}}));
    // Asking for a user whose account is not the open one throws and does not return an empty
    // list, which could be taken for nothing to purge.
    EXPECT_THROW(runToCompletion(controller_->workspaceIdsForPurge("other")),
                 InitialAccountSyncError);
}

TEST_F(AccountDataControllerTest, StopEndsAWaitingPreparationWithStopped) {
    // Loading data and a background phase together leave the preparation waiting, with nothing to
    // end it but stop.
    opener_.store->setTaskList(LocalInitialTaskListState::loading());
    lifecycle_->setPhase(Phase::background);
    controller_ = makeController();
    auto outcome = std::make_shared<Outcome>();
    runtime::spawn([controller = controller_, outcome] {
        return track(controller->prepareInitialAccount("u"), outcome);
    });
    ASSERT_TRUE(runtime::runUntil(
        [&] { return controller_->publishedLocalProjectionReadGeneration() > 0; }));
    runUntilIdle();
    EXPECT_FALSE(outcome->done);

    runToCompletion(controller_->stop());
    ASSERT_TRUE(runtime::runUntil([&] { return outcome->done; }));

    EXPECT_EQ(outcome->reason, SyncReason::stopped);
    EXPECT_FALSE(controller_->hasOpenAccount());
}

TEST_F(AccountDataControllerTest, SelectingAWorkspaceStoresItAndRereads) {
    connect("u");
    // A list is selected first so that the check below can show it being dropped: a list of the
    // old workspace has no meaning in the new one.
    runToCompletion(controller_->selectList(domain::ListId{"l1"}));
    const auto requests = opener_.store->requests().size();

    runToCompletion(controller_->selectWorkspace(domain::WorkspaceId{"w2"}));

    EXPECT_EQ(selection_->stored, (std::map<std::string, std::string>{{"u", "w2"}}));
    const auto last = opener_.store->requests().back();
    EXPECT_EQ(last.workspaceId, "w2");
    EXPECT_EQ(last.listId, std::nullopt);
    EXPECT_GT(opener_.store->requests().size(), requests);

    const auto before = opener_.store->requests().size();
    runToCompletion(controller_->selectWorkspace(domain::WorkspaceId{"w2"}));
    // Selecting the workspace that is already selected causes no further read.
    EXPECT_EQ(opener_.store->requests().size(), before);
}

TEST_F(AccountDataControllerTest, SelectWorkspaceWhenReadyWaitsForTheWorkspaceToArrive) {
    // Without an open account there is nothing to wait for, so the answer is false at once.
    EXPECT_FALSE(runToCompletion(controller_->selectWorkspaceWhenReady({"w2"})));
    connect("u");
    auto waiting = controller_->selectWorkspaceWhenReady({"w2"});
    runUntilIdle();
    ASSERT_TRUE(runtime::runUntil([&] { return opener_.store->readsStarted() > 0; }));

    auto arrived = testing::readyState("u", "w2");
    opener_.store->setTaskList(arrived);
    // The wait ends on this notification. The workspace is now in the local state, so it is
    // selected and also stored for the user.
    opener_.store->notifyChange();

    EXPECT_TRUE(runToCompletion(std::move(waiting)));
    EXPECT_EQ(selection_->stored.at("u"), "w2");
}

// Whatever ends the wait early, the caller gets false and nothing is stored.
TEST_F(AccountDataControllerTest, SelectWorkspaceWhenReadyEndsWithoutSelecting) {
    struct Case {
        const char* name;
        std::function<void()> end;
    };
    // The sign-out and the read failure first change what the next look will find and then notify
    // a change; the disconnect needs no notification.
    const Case cases[] = {
        {"disconnect", [this] { runToCompletion(controller_->disconnect()); }},
        {"sign-out",
         [this] {
             currentUser_.reset();
             opener_.store->notifyChange();
         }},
        {"read failure",
         [this] {
             opener_.store->setTaskList(
                 std::unexpected(local_db::LocalRepositoryReadError::databaseUnavailable));
             opener_.store->notifyChange();
         }},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        // Undoes what the previous row left behind, such as a cleared user or a failing store.
        opener_.store->setTaskList(LocalInitialTaskListState::loading());
        currentUser_ = "u";
        controller_ = makeController();
        connect("u");
        auto waiting = controller_->selectWorkspaceWhenReady({"w2"});
        runUntilIdle();

        test.end();

        EXPECT_FALSE(runToCompletion(std::move(waiting)));
        EXPECT_TRUE(selection_->stored.empty());
    }
}

TEST_F(AccountDataControllerTest, ASelectionIsStoredForTheAccountElseTheSignedInUser) {
    connect("u");
    // The signed-in user now differs from the open account. The open account wins, so the
    // selection goes to "u" and not to "v".
    currentUser_ = "v";
    runToCompletion(controller_->selectWorkspace(domain::WorkspaceId{"w2"}));
    EXPECT_EQ(selection_->stored, (std::map<std::string, std::string>{{"u", "w2"}}));

    runToCompletion(controller_->disconnect());
    // With no account open, the signed-in user "v" is used instead.
    runToCompletion(controller_->selectWorkspace(domain::WorkspaceId{"w3"}));
    EXPECT_EQ(selection_->stored.at("v"), "w3");

    currentUser_.reset();
    runToCompletion(controller_->selectWorkspace(domain::WorkspaceId{"w4"}));
    // With neither an account nor a user, nothing is stored: the entries for "u" and "v" are still
    // the only two.
    EXPECT_EQ(selection_->stored.size(), 2U);
}

// Each query needs a different amount of context: the workspace list needs an open account,
// attachments name their own workspace, and tasks and counts need a ready local state.
TEST_F(AccountDataControllerTest, LiveQueriesNeedWhatTheyReadOver) {
    EXPECT_FALSE(controller_->observeWorkspaces());
    opener_.store->setTaskList(LocalInitialTaskListState::loading());
    connect("u");

    EXPECT_TRUE(controller_->observeWorkspaces());
    EXPECT_TRUE(controller_->observeWorkspaceAttachments({"w1"}));
    EXPECT_FALSE(controller_->observeTask({"t"}));
    EXPECT_FALSE(controller_->observeWorkspaceTaskCount());
    // Answered only for the open account's own user.
    EXPECT_FALSE(controller_->observeUserCreatedTaskExists({"other"}));
    EXPECT_TRUE(controller_->observeUserCreatedTaskExists({"u"}));

    opener_.store->setTaskList(testing::readyState("u"));
    EXPECT_TRUE(runToCompletion(controller_->refreshLocalState()));
    EXPECT_TRUE(controller_->observeTask({"t"}));
    EXPECT_TRUE(controller_->observeVisibleListTasks({"l1"}, std::nullopt, false));
    // Even in a ready state, a list outside the shown one is refused.
    EXPECT_FALSE(controller_->observeVisibleListTasks({"l2"}, std::nullopt, false));
}

TEST_F(AccountDataControllerTest, ListTasksAreReadOnlyForTheShownWorkspacesList) {
    // Covers two cases with one code: no open account, and a list that is not in the shown
    // workspace.
    const auto notAvailable = [](const auto& result) {
        return !result && result.error().code() == "ACCOUNT_LIST_NOT_AVAILABLE";
    };
    EXPECT_TRUE(notAvailable(runToCompletion(controller_->readListTasks({"l1"}))));
    connect("u");

    EXPECT_TRUE(runToCompletion(controller_->readListTasks({"l1"})).has_value());
    EXPECT_TRUE(notAvailable(runToCompletion(controller_->readListTasks({"l2"}))));
    opener_.store->setTaskList(std::unexpected(local_db::LocalRepositoryReadError::queryFailed));
    // A failing query keeps its own code, so callers can tell it from a list that is not
    // available.
    EXPECT_EQ(runToCompletion(controller_->readListTasks({"l1"})).error().code(),
              "LOCAL_QUERY_FAILED");
}

TEST_F(AccountDataControllerTest, AWorkspaceContextIsAnsweredOnlyForTheUsersWorkspace) {
    EXPECT_EQ(runToCompletion(controller_->readWorkspaceContext({"w1"})), std::nullopt);
    connect("u");

    EXPECT_TRUE(runToCompletion(controller_->readWorkspaceContext({"w1"})).has_value());
    EXPECT_EQ(runToCompletion(controller_->readWorkspaceContext({"w2"})), std::nullopt);
    // The account is still open here, but without a signed-in user nothing is answered any more.
    currentUser_ = std::nullopt;
    EXPECT_EQ(runToCompletion(controller_->readWorkspaceContext({"w1"})), std::nullopt);
}

TEST_F(AccountDataControllerTest, ATaskQueryWithoutAReadyStateIsInert) {
    std::vector<AccountTaskQueryState> reports;

    const auto subscription = controller_->observeTaskSearch(
        "milk", std::nullopt,
        [&reports](const AccountTaskQueryState& state) { reports.push_back(state); });

    // Exactly one error report, made before the call returns. The subscription is still a real
    // object, so callers can unsubscribe without a special case.
    EXPECT_EQ(reports, std::vector<AccountTaskQueryState>{{AccountTaskQueryState::Error{}}});
    subscription->unsubscribe();
}

// A second start must neither open the account again nor subscribe to the lifecycle twice.
TEST_F(AccountDataControllerTest, StartFollowsTheLifecycleOnceAndConnectsTheSignedInUser) {
    runToCompletion(controller_->start());
    runToCompletion(controller_->start());
    // A successful connect logs three steps: activate, startPush and synchronize.
    ASSERT_TRUE(runtime::runUntil([&] { return opener_.log->size() >= 3; }));

    EXPECT_EQ(opener_.openedUsers, Log{"u"});
    EXPECT_EQ(lifecycle_->streamCount(), 1U);
    // Here the phase reaches the controller through its own lifecycle stream, where other tests
    // call receive directly.
    lifecycle_->setPhase(Phase::background);
    ASSERT_TRUE(runtime::runUntil([&] { return !controller_->isActive(); }));

    runToCompletion(controller_->stop());
    runUntilIdle();
    // Stopping gives up the lifecycle stream as well as closing the account.
    EXPECT_EQ(lifecycle_->streamCount(), 0U);
    EXPECT_FALSE(controller_->hasOpenAccount());
}

}  // namespace
}  // namespace quorla::app_logic
